// What the scheduler's own tests see of its turns and replace under them:
// the steady clock the turn alarm reads and sleeps on, whether the alarm
// has gone off, and the time a turn was decided on. The program uses none
// of it (framework/scheduler.h).
#pragma once

#include <cstdint>

namespace rb {

// The steady clock under the scheduler: what Microseconds reads while no
// test's clock stands for it, and what the turn alarm reads and sleeps on.
struct SteadyClock {
  int64_t (*microseconds)();
  void (*sleepFor)(int64_t microseconds);
};
// Replaces the steady clock; nullptr restores the real one. A test gives one
// that moves only as the alarm sleeps on it, so the moment the alarm goes off
// is the one it slept until, however loaded the machine: the yields use the
// alarm as they do on the real clock. The pump's interval starts afresh.
void SetSteadyClock(const SteadyClock* clock);

// True once the interval of the pump installed has passed on the steady
// clock since its last turn: the next yield runs it.
bool PumpTurnDue();
// The time (Microseconds) the yield read when it gave the pump its last
// turn: inside the pump, the time its turn was decided on.
int64_t PumpTurnTime();

}  // namespace rb
