#include "support/endprocesses.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "support/reapedchild.h"

namespace runapart {

namespace {

// How long processes have to end once asked with SIGTERM (an X run's guard
// takes up to 20 seconds to end its run), and then once killed.
constexpr std::chrono::seconds kEndBound{30};

}  // namespace

std::string Described(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/cmdline");
  std::string line((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  while (!line.empty() && line.back() == '\0') line.pop_back();
  std::replace(line.begin(), line.end(), '\0', ' ');
  if (line.size() > 120) line = line.substr(0, 117) + "...";
  return std::to_string(pid) + " " + line;
}

bool ReapUntilNoneIsLeft(Clock::time_point deadline) {
  return testsupport::ReapUntil(deadline, [](bool noneLeft) { return noneLeft; });
}

bool EndEveryProcess() {
  if (testsupport::EndEveryProcessUnderThis(kEndBound, kEndBound)) return true;
  for (const pid_t pid : testsupport::ProcessesUnderThis())
    std::fprintf(stderr, "runapart: this process of the run did not end: %s\n", Described(pid).c_str());
  return false;
}

}  // namespace runapart
