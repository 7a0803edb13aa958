#include "support/ownnamespaces.h"

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <fstream>

#include "support/failedcall.h"

namespace testsupport {

namespace {

bool WriteTo(const char* path, const std::string& text) {
  std::ofstream file(path);
  return static_cast<bool>(file << text << std::flush);
}

}  // namespace

std::string EnterOwnNamespaces(int flags) {
  const uid_t user = ::geteuid();
  const gid_t group = ::getegid();
  if (::unshare(flags | (user != 0 ? CLONE_NEWUSER : 0)) != 0) return Failed("unshare");
  if (user != 0 && !(WriteTo("/proc/self/setgroups", "deny") &&
                     WriteTo("/proc/self/uid_map", std::to_string(user) + " " + std::to_string(user) + " 1") &&
                     WriteTo("/proc/self/gid_map", std::to_string(group) + " " + std::to_string(group) + " 1")))
    return Failed("mapping the user to himself in his user namespace");
  if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return Failed("making / private");
  return "";
}

}  // namespace testsupport
