// The guard of a test's run at an X server of its own
// (testsupport::RanUnderAnXServer):
//   xrunguard FOLDER COMMAND [ARGUMENT...]
// runs COMMAND (xvfb-run, its server and the test) in a process group of its
// own and, however the run ends, ends that group whole and removes FOLDER,
// the run's temporary folder: when COMMAND ends, when the test program asks
// (SIGTERM to this guard), and when the test program dies. A test runner
// that ends a program at its timeout kills it and every process under it at
// once (ctest does), which would kill the server before it removes its lock
// file and socket: the group is therefore started and watched from a process
// outside the test program's tree, which this guard, the test program's
// child, waits for and exits as COMMAND did (128 + the signal that ended it).
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "reapedchild.h"

namespace {

namespace fs = std::filesystem;

// How long the group has to end once asked with SIGTERM (a server removes
// its lock file and socket then) before it is killed with SIGKILL.
constexpr std::chrono::seconds kEndBound{10};

// Waits until `deadline` for the process group `leader` to end, reaping
// every child of the watch meanwhile: the watch is the run's subreaper, so
// each process of the run becomes its child once its own parent has ended.
// The leader's wait status goes to `status`. Answers whether the group has
// ended.
bool ReapUntilTheGroupEnds(pid_t leader, bool& reaped, int& status, std::chrono::steady_clock::time_point deadline) {
  return testsupport::ReapUntil(
      deadline, [leader](bool) { return ::kill(-leader, 0) != 0 && errno == ESRCH; },
      [&](pid_t child, int ended) {
        if (child != leader) return;
        reaped = true;
        status = ended;
      });
}

// Ends the process group `leader`, whose leader is this process's child:
// asked with SIGTERM, so that an X server removes its lock file and socket
// and xvfb-run its folder, then waited for up to kEndBound, and killed with
// SIGKILL only when it has not ended by then.
void EndGroup(pid_t leader, bool& reaped, int& status) {
  ::kill(-leader, SIGTERM);
  if (ReapUntilTheGroupEnds(leader, reaped, status, std::chrono::steady_clock::now() + kEndBound)) return;
  ::kill(-leader, SIGKILL);
  ReapUntilTheGroupEnds(leader, reaped, status, std::chrono::steady_clock::now() + kEndBound);
}

// Outside the test program's tree: runs the command, waits for its end or
// for `link` to close (the guard asked, or died with the test program), then
// ends its group, removes `folder` and sends the command's wait status over
// `link`.
int Watch(int link, const char* folder, char** command) {
  // Out of the test program's session: a Ctrl+C at its terminal ends the
  // guard, and the run with it, rather than this watch before its work.
  ::setsid();
  const pid_t run = testsupport::StartReapedChild(command, true);
  if (run < 0) return 1;
  int status = 0;
  bool reaped = false;
  while (!reaped) {
    pollfd asked{link, POLLIN, 0};
    const int ready = ::poll(&asked, 1, 100);
    if (::waitpid(run, &status, WNOHANG) == run) reaped = true;
    if (ready > 0) break;  // the guard asks to end the run (it sends nothing else), or died
  }
  EndGroup(run, reaped, status);
  std::error_code ec;
  fs::remove_all(folder, ec);
  if (!reaped) status = W_EXITCODE(1, 0);
  ::send(link, &status, sizeof status, MSG_NOSIGNAL);
  return 0;
}

int guardLink = -1;

// The test program asks to end the run: the watch reads the link's end.
void AskToEnd(int) { ::shutdown(guardLink, SHUT_WR); }

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: xrunguard FOLDER COMMAND [ARGUMENT...]\n");
    return 2;
  }
  int link[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, link) != 0) return 1;
  const pid_t first = ::fork();
  if (first < 0) return 1;
  if (first == 0) {
    // The watch runs in a child of this one's child, which ends at once: it
    // is then no process under the test program.
    if (::fork() != 0) ::_exit(0);
    ::close(link[0]);
    ::_exit(Watch(link[1], argv[1], argv + 2));
  }
  ::waitpid(first, nullptr, 0);
  ::close(link[1]);
  guardLink = link[0];
  struct sigaction ask = {};
  ask.sa_handler = AskToEnd;
  ::sigaction(SIGTERM, &ask, nullptr);
  int status = 0;
  size_t got = 0;
  while (got < sizeof status) {
    const ssize_t n = ::recv(link[0], reinterpret_cast<char*>(&status) + got, sizeof status - got, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += size_t(n);
  }
  if (got < sizeof status) {
    std::fprintf(stderr, "xrunguard: the watch of the run ended without its status\n");
    return 1;
  }
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
