// A process that reaps every process its run leaves (a subreaper), for the
// programs and children that stand between a test run and what it starts
// (runapart's reaper, xrunguard's watch, a test's child process): starting
// the command, reaping what ends, and ending whatever is left under it.
#pragma once

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace testsupport {

// Makes this process the reaper of every process under it and starts
// `command` as its child, in a process group of its own when `ownGroup`.
// SIGCHLD stays blocked here, so that a wait never misses an end; the child
// gets it back. A signal sent to the child as soon as it is there acts on it
// as on the command: every signal is blocked across the fork, and the child
// puts each that this process handles back at its default (as its exec
// would, which comes later) before it takes them again, so that none is
// taken by this process's handler in the child. Answers the child, or -1
// when none could be made.
inline pid_t StartReapedChild(char** command, bool ownGroup) {
  ::prctl(PR_SET_CHILD_SUBREAPER, 1);
  sigset_t every;
  sigset_t before;
  ::sigfillset(&every);
  ::sigprocmask(SIG_BLOCK, &every, &before);
  const pid_t child = ::fork();
  if (child != 0) {
    sigset_t childEnded = before;
    ::sigaddset(&childEnded, SIGCHLD);
    ::sigprocmask(SIG_SETMASK, &childEnded, nullptr);
    if (child > 0 && ownGroup) ::setpgid(child, child);
    return child;
  }
  for (int signal = 1; signal < NSIG; ++signal) {
    struct sigaction action = {};
    if (::sigaction(signal, nullptr, &action) == 0 && action.sa_handler != SIG_DFL && action.sa_handler != SIG_IGN)
      ::signal(signal, SIG_DFL);
  }
  ::sigdelset(&before, SIGCHLD);
  ::sigprocmask(SIG_SETMASK, &before, nullptr);
  if (ownGroup) ::setpgid(0, 0);
  ::execvp(command[0], command);
  std::perror(command[0]);
  ::_exit(127);
}

// Reaps every child that has ended, telling each to `reaped` with its wait
// status, until `done` holds or `deadline` comes; woken by each end
// (SIGCHLD, which must be blocked here: StartReapedChild blocks it), never
// by the clock. `done` is given whether no child is left: a subreaper is the
// parent of every process under it once that process's own parent has
// ended, so none is left under it then. Answers whether `done` held.
inline bool ReapUntil(std::chrono::steady_clock::time_point deadline, const std::function<bool(bool noneLeft)>& done,
                      const std::function<void(pid_t, int)>& reaped = {}) {
  sigset_t childEnded;
  ::sigemptyset(&childEnded);
  ::sigaddset(&childEnded, SIGCHLD);
  for (;;) {
    pid_t child = 0;
    int status = 0;
    while ((child = ::waitpid(-1, &status, WNOHANG)) > 0)
      if (reaped) reaped(child, status);
    if (done(child < 0 && errno == ECHILD)) return true;
    const auto left = deadline - std::chrono::steady_clock::now();
    if (left <= std::chrono::steady_clock::duration::zero()) return false;
    const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
    const timespec wait{static_cast<time_t>(nanoseconds / 1000000000), static_cast<long>(nanoseconds % 1000000000)};
    ::sigtimedwait(&childEnded, nullptr, &wait);
  }
}

// The processes under this one, read from /proc: those whose parent is this
// one or one of them.
inline std::vector<pid_t> ProcessesUnderThis() {
  namespace fs = std::filesystem;
  std::map<pid_t, std::vector<pid_t>> children;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator("/proc", ec)) {
    const std::string name = entry.path().filename();
    if (name.empty() || !std::all_of(name.begin(), name.end(), ::isdigit)) continue;
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    if (!std::getline(stat, line)) continue;
    // pid (comm) state ppid ...: the command's name may hold spaces and ')'.
    const size_t close = line.rfind(')');
    if (close == std::string::npos) continue;
    char state = 0;
    pid_t parent = 0;
    if (std::sscanf(line.c_str() + close + 1, " %c %d", &state, &parent) != 2) continue;
    children[parent].push_back(std::stoi(name));
  }
  std::vector<pid_t> under;
  std::vector<pid_t> next = {::getpid()};
  while (!next.empty()) {
    const pid_t parent = next.back();
    next.pop_back();
    for (const pid_t child : children[parent]) {
      under.push_back(child);
      next.push_back(child);
    }
  }
  return under;
}

// In a subreaper (SIGCHLD blocked): kills every process under it, each
// round also those started since the last, and reaps them, until none is
// left or `deadline` comes. Answers whether none is left.
inline bool KillEveryProcessUnderThis(std::chrono::steady_clock::time_point deadline) {
  for (;;) {
    for (const pid_t pid : ProcessesUnderThis()) ::kill(pid, SIGKILL);
    const auto round = std::min(deadline, std::chrono::steady_clock::now() + std::chrono::milliseconds(100));
    if (ReapUntil(round, [](bool noneLeft) { return noneLeft; })) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
  }
}

// In a subreaper (SIGCHLD blocked): ends every process under it, asked with
// SIGTERM once each (an X server removes its lock file and socket then, a
// keeper of a child ends what is under it), waited for up to `asked`, then
// killed, those started since too, waited for up to `killed`. A process that
// one of them starts as it ends (its clean-up) is part of that ending, and
// is not asked. Answers whether none is left.
inline bool EndEveryProcessUnderThis(std::chrono::steady_clock::duration asked,
                                     std::chrono::steady_clock::duration killed) {
  for (const pid_t pid : ProcessesUnderThis()) ::kill(pid, SIGTERM);
  return ReapUntil(std::chrono::steady_clock::now() + asked, [](bool noneLeft) { return noneLeft; }) ||
         KillEveryProcessUnderThis(std::chrono::steady_clock::now() + killed);
}

}  // namespace testsupport
