#include "scheduler.h"

#include <execinfo.h>

#include <chrono>
#include <cstdio>
#include <limits>
#include <set>
#include <utility>
#include <vector>

#include "framework/job.h"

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
  bool running = false;
  int holds = 0;
};

Pump& pumpState() {
  static Pump state;
  return state;
}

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
  using namespace std::chrono;
  return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

int64_t Ticks() { return Microseconds() * 60 / 1000000; }

void SetClockSource(std::function<int64_t()> microseconds) {
  clockSource() = std::move(microseconds);
  // The pump's last turn was read from the clock replaced: the next yield
  // that counts to a turn runs it, whichever way the new clock stands.
  pumpState().lastRunUs = std::numeric_limits<int64_t>::min() / 2;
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
  // Reading the clock costs more than the loops' own work per pass: look at it
  // only every 1024 calls.
  if ((++state.counter & 1023u) != 0) return;
  int64_t now = Microseconds();
  if (now - state.lastRunUs < state.intervalUs) return;
  state.lastRunUs = now;
  // A pump that throws must not leave every later yield without one.
  YieldRunning running;
  state.pump();
}

void SetEventPump(std::function<void()> pump, int intervalMs) {
  Pump& state = pumpState();
  state.pump = std::move(pump);
  state.intervalUs = static_cast<int64_t>(intervalMs) * 1000;
  state.counter = 0;
}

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
