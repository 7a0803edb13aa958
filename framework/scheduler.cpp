#include "framework/scheduler.h"

#include <execinfo.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <limits>
#include <set>
#include <thread>
#include <utility>
#include <vector>

#include "framework/job.h"
#include "framework/schedulertesting.h"

namespace rb {
namespace {

std::function<int64_t()>& clockSource() {
  static std::function<int64_t()> source;
  return source;
}

struct Pump {
  std::function<void()> pump;
  std::function<void()> atAJobsFirstYield;
  // Whether the jobs running now have yielded yet.
  bool jobsYielded = false;
  int64_t intervalUs = 20000;
  int64_t lastRunUs = 0;
  unsigned counter = 0;
  // A test's clock stands for the real one: every yield reads it.
  bool clockReplaced = false;
  bool running = false;
  int holds = 0;
};

Pump& pumpState() {
  static Pump state;
  return state;
}

int64_t RealSteadyMicroseconds() {
  using namespace std::chrono;
  return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

void RealSleepFor(int64_t microseconds) { std::this_thread::sleep_for(std::chrono::microseconds(microseconds)); }

constexpr SteadyClock kRealSteadyClock{RealSteadyMicroseconds, RealSleepFor};

// Read by the turn alarm's thread too.
std::atomic<const SteadyClock*> steadyClock{&kRealSteadyClock};

int64_t SteadyMicroseconds() { return steadyClock.load()->microseconds(); }

// The alarm that tells a yield the pump's turn has come. Reading the clock
// costs more than the work of a pass of the hottest loops (the site search
// yields at every base it compares), so a yield does not read it at every
// call: a thread of its own sleeps until the interval since the pump's last
// turn has passed and then raises a flag, which a yield reads as cheaply
// as a counter. So a job that yields seldom (a print, once a page) has its
// turn at its first yield past the interval, however few its yields are.
// The thread holds no lock (it sleeps and waits on atomics), so a process
// forked meanwhile never finds one taken; there the thread is missing and
// the yields fall back on their count. It reads and sleeps on the steady
// clock, which a test replaces to see when it goes off.
namespace turnalarm {

constexpr int64_t kNever = std::numeric_limits<int64_t>::max();
constexpr int64_t kDue = std::numeric_limits<int64_t>::min();

// When the pump's next turn comes, on the steady clock; kDue once it has
// come (until the turn sets the next), kNever while none is awaited. One
// word, so that a turn and the alarm going off never cross.
std::atomic<int64_t> turnAt{kNever};

[[noreturn]] void Watch() {
  for (;;) {
    const SteadyClock* clock = steadyClock.load();
    int64_t at = turnAt.load();
    if (at == kDue || at == kNever) {
      turnAt.wait(at);  // until a turn, or a pump with an interval, sets the next
      continue;
    }
    const int64_t now = clock->microseconds();
    // Once a clock has been installed meanwhile (a test's), the moment read
    // may be on the other clock than the time: both are read again.
    if (steadyClock.load() != clock) continue;
    if (now < at) {
      // A turn meanwhile moves the moment on: it is read again on waking.
      clock->sleepFor(at - now);
      continue;
    }
    turnAt.compare_exchange_strong(at, kDue);
  }
}

// The next turn comes intervalUs from now (0: none is awaited).
void SetGoing(int64_t intervalUs) {
  static bool started = false;
  if (intervalUs > 0 && !started) {
    started = true;
    std::thread(Watch).detach();
  }
  turnAt.store(intervalUs > 0 ? SteadyMicroseconds() + intervalUs : kNever);
  turnAt.notify_one();
}

bool Due() { return turnAt.load(std::memory_order_relaxed) == kDue; }

}  // namespace turnalarm

#ifndef NDEBUG
// Each place that yields outside a job, once, with the code it returns to.
void ReportOnStandardError(const void* caller) {
  static std::set<const void*> reported;
  if (!reported.insert(caller).second) return;
  std::fputs("Orvane: a yield outside any job (rb::Job), returning to ", stderr);
  void* frame = const_cast<void*>(caller);
  backtrace_symbols_fd(&frame, 1, fileno(stderr));
}
#endif

struct YieldCheck {
#ifndef NDEBUG
  std::function<void(const void*)> reporter = ReportOnStandardError;
#else
  std::function<void(const void*)> reporter;
#endif
  int allowances = 0;
};

YieldCheck& yieldCheck() {
  static YieldCheck check;
  return check;
}

std::vector<std::function<void()>>& waitingForTheYield() {
  static std::vector<std::function<void()>> waiting;
  return waiting;
}

// Marks the events delivered meanwhile as a yield's; when the outermost
// yield ends, what waits for it runs.
class YieldRunning {
 public:
  YieldRunning() : outer_(pumpState().running) { pumpState().running = true; }
  ~YieldRunning() {
    pumpState().running = outer_;
    if (outer_) return;
    // What waits may yield again: it runs from a list of its own.
    std::vector<std::function<void()>> waiting;
    waiting.swap(waitingForTheYield());
    for (const std::function<void()>& then : waiting) then();
  }
  YieldRunning(const YieldRunning&) = delete;
  YieldRunning& operator=(const YieldRunning&) = delete;

 private:
  bool outer_;
};

}  // namespace

int64_t Microseconds() {
  if (clockSource()) return clockSource()();
  return SteadyMicroseconds();
}

int64_t Ticks() { return Microseconds() * 60 / 1000000; }

void SetClockSource(std::function<int64_t()> microseconds) {
  clockSource() = std::move(microseconds);
  pumpState().clockReplaced = bool(clockSource());
  // The pump's last turn was read from the clock replaced: the next yield
  // that reads the clock runs it, whichever way the new clock stands.
  pumpState().lastRunUs = std::numeric_limits<int64_t>::min() / 2;
}

void SetSteadyClock(const SteadyClock* clock) {
  steadyClock.store(clock != nullptr ? clock : &kRealSteadyClock);
  Pump& state = pumpState();
  // As for a test's clock: the last turn and the alarm were read from the
  // clock replaced.
  state.lastRunUs = std::numeric_limits<int64_t>::min() / 2;
  turnalarm::SetGoing(state.pump ? state.intervalUs : 0);
}

void YieldToScheduler() {
  Pump& state = pumpState();
  if (!state.pump || state.running || state.holds > 0) return;
  const YieldCheck& check = yieldCheck();
  if (check.reporter && check.allowances == 0 && Job::Depth() == 0) check.reporter(__builtin_return_address(0));
  if (!state.jobsYielded && state.atAJobsFirstYield && Job::Depth() > 0) {
    state.jobsYielded = true;
    Job::WhenNoneRuns([] { pumpState().jobsYielded = false; });
    state.atAJobsFirstYield();
  }
  // The clock is read once the turn alarm has gone off or a test's clock
  // stands for the real one (for a pump with an interval), and at every
  // 1024th call.
  if ((++state.counter & 1023u) != 0 && !turnalarm::Due() && !(state.clockReplaced && state.intervalUs > 0)) return;
  const int64_t now = Microseconds();
  if (now - state.lastRunUs < state.intervalUs) return;
  state.lastRunUs = now;
  turnalarm::SetGoing(state.intervalUs);
  // A pump that throws must not leave every later yield without one.
  YieldRunning running;
  state.pump();
}

void SetEventPump(std::function<void()> pump, int intervalMs) {
  Pump& state = pumpState();
  state.pump = std::move(pump);
  state.intervalUs = static_cast<int64_t>(intervalMs) * 1000;
  state.counter = 0;
  turnalarm::SetGoing(state.pump ? state.intervalUs : 0);
}

bool PumpTurnDue() { return turnalarm::Due(); }

int64_t PumpTurnTime() { return pumpState().lastRunUs; }

void SetAtAJobsFirstYield(std::function<void()> then) { pumpState().atAJobsFirstYield = std::move(then); }

bool InsideYield() { return pumpState().running; }

bool JobOrYieldRuns() { return Job::Depth() > 0 || InsideYield(); }

void DeliverEventsAsAYield(const std::function<void()>& deliver) {
  YieldRunning running;
  deliver();
}

void WhenNoYieldRuns(std::function<void()> then) {
  if (!pumpState().running) {
    then();
    return;
  }
  waitingForTheYield().push_back(std::move(then));
}

std::function<void(const void* caller)> SetYieldOutsideJobReporter(std::function<void(const void* caller)> reporter) {
  std::swap(yieldCheck().reporter, reporter);
  return reporter;
}

YieldOutsideJobAllowed::YieldOutsideJobAllowed() { ++yieldCheck().allowances; }

YieldOutsideJobAllowed::~YieldOutsideJobAllowed() { --yieldCheck().allowances; }

YieldHold::YieldHold() { ++pumpState().holds; }

YieldHold::~YieldHold() { --pumpState().holds; }

}  // namespace rb
