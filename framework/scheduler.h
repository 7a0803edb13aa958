// Time in ticks and the cooperative yield.
//
// Long loops call YieldToScheduler() on every pass. It costs a counter check
// and a flag's read; once the pump's interval has passed since its last turn
// (a few milliseconds) the next yield runs the installed event pump, however
// seldom the loop yields (the GUI layer installs one that processes pending
// events except user input), so progress shows and windows repaint while no
// click can close a window in the middle of a loop.
//
// The events a yield delivers may repaint, resize or change any window. So a
// loop that yields walks only what no event can change (an index into data
// that is replaced only between events, or a copy of its own), and drawing
// never yields: while a YieldHold lives (a canvas paints or draws its
// highlights), YieldToScheduler runs no pump. Every other yield that may
// run the pump runs inside a job (framework/job.h); one outside any job is
// reported (SetYieldOutsideJobReporter).
#pragma once

#include <cstdint>
#include <functional>

namespace rb {

// Ticks of 1/60 second from a monotonic clock (replaceable in tests).
int64_t Ticks();
// Microseconds from the same clock.
int64_t Microseconds();
// Replaces the clock; an empty function restores the real one. The source
// gives microseconds. The event pump's interval starts afresh, and every
// yield reads the source to learn whether the pump's turn has come: the
// turn alarm plays no part in the turns. (The scheduler's own tests reach
// its turn alarm through framework/schedulertesting.h.)
void SetClockSource(std::function<int64_t()> microseconds);

// The cooperative yield of long loops.
void YieldToScheduler();
// Installs the event pump that YieldToScheduler runs at the first yield once
// `intervalMs` milliseconds have passed since its last turn; an empty
// function removes it. An interval of 0 runs it at every 1024th yield
// instead, whatever the time: tests pace a pump of their own by yields.
void SetEventPump(std::function<void()> pump, int intervalMs = 20);

// Installs what the first yield of a job runs, once the outermost job has
// begun, however far off the pump's next turn is (intervalMs may not have
// passed since the last): the event pump shows there that the job holds the
// windows (busypointer.h).
// An empty function runs nothing.
void SetAtAJobsFirstYield(std::function<void()> then);

// True while a yield runs its event pump: what happens now happens inside a
// long loop that will go on afterwards.
bool InsideYield();

// True while a job (framework/job.h) or a yield runs: code up the stack may
// still read any window, so none is freed and none is left to the user
// beside a sheet (Window::ShowModalWithin).
bool JobOrYieldRuns();

// Runs `then` once no yield runs: at once when none does, else when the
// outermost yield's events have been delivered.
void WhenNoYieldRuns(std::function<void()> then);

// Delivers events as a yield's pump does, so that what they do is done inside
// the long loop that asked (a window closed by them is freed only after it).
void DeliverEventsAsAYield(const std::function<void()>& deliver);

// The check of the rule that every yield that may deliver events runs
// inside a job (Job): a yield with a pump installed, outside a hold and
// outside the pump, while no job runs, calls the reporter with the address
// the yield returns to, on every such call, not only on those that run the
// pump. Debug builds report each such place once on stderr; an empty
// function reports nothing. Gives back the reporter it replaces.
std::function<void(const void* caller)> SetYieldOutsideJobReporter(std::function<void(const void* caller)> reporter);

// While one lives, a yield outside a job is not reported: for the few tests
// of the yield itself.
class YieldOutsideJobAllowed {
 public:
  YieldOutsideJobAllowed();
  ~YieldOutsideJobAllowed();
  YieldOutsideJobAllowed(const YieldOutsideJobAllowed&) = delete;
  YieldOutsideJobAllowed& operator=(const YieldOutsideJobAllowed&) = delete;
};

// While one lives, YieldToScheduler runs no pump: the events wait for the
// next yield outside it, or for the event loop.
class YieldHold {
 public:
  YieldHold();
  ~YieldHold();
  YieldHold(const YieldHold&) = delete;
  YieldHold& operator=(const YieldHold&) = delete;
};

}  // namespace rb
