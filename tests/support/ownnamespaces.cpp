/*
 * Moves the calling process into new namespaces through unshare and reports a failure as text.
 * EnterOwnNamespaces first takes a user namespace when the process is not root, then the requested
 * ones, then cuts mount propagation and raises the loopback interface. A failure midway leaves the
 * process in the namespaces it has already entered.
 */
#include "support/ownnamespaces.h"

#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <fstream>

#include "support/failedcall.h"

namespace testsupport {

namespace {

bool WriteTo(const char* path, const std::string& text) {
  // The flush brings out a write that the kernel refuses, which would otherwise stay unnoticed in
  // the stream's buffer.
  std::ofstream file(path);
  return static_cast<bool>(file << text << std::flush);
}

// Brings the loopback interface of a network namespace of its own up, as it
// is outside, for a test that talks to 127.0.0.1.
std::string LoopbackUp() {
  const int s = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (s < 0) return Failed("socket");
  ifreq request{};
  std::strcpy(request.ifr_name, "lo");
  std::string why;
  if (::ioctl(s, SIOCGIFFLAGS, &request) != 0) {
    why = Failed("reading the flags of lo");
  } else {
    request.ifr_flags |= IFF_UP;
    if (::ioctl(s, SIOCSIFFLAGS, &request) != 0) why = Failed("bringing lo up");
  }
  ::close(s);
  return why;
}

}  // namespace

std::string EnterOwnUserNamespace() {
  // Read before unshare: in a new user namespace without mappings these calls give the overflow
  // ids.
  const uid_t user = ::geteuid();
  const gid_t group = ::getegid();
  if (::unshare(CLONE_NEWUSER) != 0) return Failed("unshare");
  // Without privileges outside, the kernel accepts gid_map only after setgroups is denied, so this
  // order matters.
  if (!(WriteTo("/proc/self/setgroups", "deny") &&
        WriteTo("/proc/self/uid_map", std::to_string(user) + " " + std::to_string(user) + " 1") &&
        WriteTo("/proc/self/gid_map", std::to_string(group) + " " + std::to_string(group) + " 1")))
    return Failed("mapping the user to himself in his user namespace");
  return "";
}

std::string EnterOwnNamespaces(int flags) {
  // The new user namespace gives the process the capabilities that the unshare and mount below
  // need.
  if (::geteuid() != 0)
    if (std::string refused = EnterOwnUserNamespace(); !refused.empty()) return refused;
  if (::unshare(flags) != 0) return Failed("unshare");
  if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return Failed("making / private");
  return (flags & CLONE_NEWNET) != 0 ? LoopbackUp() : "";
}

}  // namespace testsupport
