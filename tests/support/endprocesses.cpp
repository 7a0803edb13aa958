#include "support/endprocesses.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <set>

namespace runapart {

namespace fs = std::filesystem;

namespace {

// How long processes have to end once asked with SIGTERM (an X run's guard
// takes up to 20 seconds to end its run), and then once killed.
constexpr std::chrono::seconds kEndBound{30};

}  // namespace

std::vector<pid_t> ProcessesUnderThis() {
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

std::string Described(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/cmdline");
  std::string line((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  while (!line.empty() && line.back() == '\0') line.pop_back();
  std::replace(line.begin(), line.end(), '\0', ' ');
  if (line.size() > 120) line = line.substr(0, 117) + "...";
  return std::to_string(pid) + " " + line;
}

bool ReapUntilNoneIsLeft(Clock::time_point deadline) {
  sigset_t childEnded;
  ::sigemptyset(&childEnded);
  ::sigaddset(&childEnded, SIGCHLD);
  for (;;) {
    pid_t child = 0;
    while ((child = ::waitpid(-1, nullptr, WNOHANG)) > 0) {
    }
    if (child < 0 && errno == ECHILD) return true;
    const auto left = deadline - Clock::now();
    if (left <= Clock::duration::zero()) return false;
    // Woken at each end, and each second to kill processes started since
    // (`EndEveryProcess`).
    const auto nanoseconds =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::min<Clock::duration>(left, std::chrono::seconds(1)))
            .count();
    const timespec wait{static_cast<time_t>(nanoseconds / 1000000000), static_cast<long>(nanoseconds % 1000000000)};
    ::sigtimedwait(&childEnded, nullptr, &wait);
  }
}

// SIGTERM first, once to each process there, so that X servers remove their
// lock files and sockets and the guards of X runs end their runs, waited for
// up to kEndBound; a process that one of them starts as it ends (a trap's
// clean-up, which makes what the run is told) is part of that ending, and is
// not asked. Then SIGKILL, each second also to the processes started since.
bool EndEveryProcess() {
  for (const int signal : {SIGTERM, SIGKILL}) {
    const auto deadline = Clock::now() + kEndBound;
    std::set<pid_t> sent;
    for (bool first = true;; first = false) {
      for (const pid_t pid : ProcessesUnderThis())
        if ((first || signal == SIGKILL) && sent.insert(pid).second) ::kill(pid, signal);
      if (ReapUntilNoneIsLeft(std::min(deadline, Clock::now() + std::chrono::seconds(1)))) return true;
      if (Clock::now() >= deadline) break;
    }
  }
  for (const pid_t pid : ProcessesUnderThis())
    std::fprintf(stderr, "runapart: this process of the run did not end: %s\n", Described(pid).c_str());
  return false;
}

}  // namespace runapart
