// A clock for the program that gains a second at every reading, so that a
// progress window shows at the first change of its bar however quick the
// job. It runs on from the real clock, never behind it: the event pump,
// which reads it too, is never held back by a clock gone backwards.
#pragma once

#include <chrono>
#include <cstdint>

#include "framework/scheduler.h"

namespace testsupport {

class RunningClock {
 public:
  RunningClock() {
    rb::SetClockSource([this] {
      gained_ += 1000000;
      using namespace std::chrono;
      return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count() + gained_;
    });
  }
  ~RunningClock() { rb::SetClockSource({}); }
  RunningClock(const RunningClock&) = delete;
  RunningClock& operator=(const RunningClock&) = delete;

 private:
  int64_t gained_ = 0;
};

}  // namespace testsupport
