// The time a test program has: ctest ends a program at its entry's timeout,
// killing it with every process under it, so that nothing it started
// removes what it made. The entry tells the program a time of its own a
// good while under that (ORVANE_TEST_SECONDS, counted from the program's
// start), and the harness's bounds of a child run (an X server's, a child
// process's) end within it: the harness, not ctest, ends a hung run and
// cleans up, and the tests after it fail at once rather than start another.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdlib>

namespace testsupport {

// Read as the program starts (before main).
inline const std::chrono::steady_clock::time_point kProgramStart = std::chrono::steady_clock::now();

// `bound`, or the time the program has left when that is less (none once it
// has run out); `bound` itself when the program was given no time.
inline std::chrono::milliseconds WithinTheProgramsTime(std::chrono::milliseconds bound) {
  const char* seconds = std::getenv("ORVANE_TEST_SECONDS");
  if (seconds == nullptr) return bound;
  const auto end = kProgramStart + std::chrono::seconds(std::atoi(seconds));
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
  return std::clamp(left, std::chrono::milliseconds(0), bound);
}

}  // namespace testsupport
