// When a yield runs the event pump: at the first yield once the pump's
// interval has passed since its last turn, however seldom the job yields (a
// print yields once a page), on a test's clock and on the real one alike;
// never before it. The turn alarm that tells the yields goes off as the
// interval has passed, not later. A pump installed with no interval runs at
// every 1024th yield, whatever the clock: tests pace a pump of their own by
// yields.
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "framework/job.h"
#include "framework/scheduler.h"
#include "framework/schedulertesting.h"
#include "support/eventwait.h"

namespace {

// A pump that counts its turns and notes the time each was decided on,
// installed for as long as it lives; `events` stand for the events each
// turn delivers.
class CountedPump {
 public:
  explicit CountedPump(int intervalMs, std::function<void()> events = {}) {
    rb::SetEventPump(
        [this, events = std::move(events)] {
          if (events) events();
          turnsAt.push_back(rb::PumpTurnTime());
        },
        intervalMs);
  }
  ~CountedPump() { rb::SetEventPump(nullptr); }
  CountedPump(const CountedPump&) = delete;
  CountedPump& operator=(const CountedPump&) = delete;
  int Turns() const { return static_cast<int>(turnsAt.size()); }
  std::vector<int64_t> turnsAt;
};

// A clock the test moves by hand, in microseconds.
class HandClock {
 public:
  HandClock() {
    rb::SetClockSource([this] { return now; });
  }
  ~HandClock() { rb::SetClockSource({}); }
  HandClock(const HandClock&) = delete;
  HandClock& operator=(const HandClock&) = delete;
  int64_t now = 1'000'000'000;
};

// A steady clock, from 0, that moves only as the turn alarm sleeps on it:
// the time it shows once the alarm has gone off is the moment the alarm
// slept until, however late the alarm's thread ran.
class SleepMovedClock {
 public:
  SleepMovedClock() {
    now_ = 0;
    rb::SetSteadyClock(&kClock);
  }
  ~SleepMovedClock() { rb::SetSteadyClock(nullptr); }
  SleepMovedClock(const SleepMovedClock&) = delete;
  SleepMovedClock& operator=(const SleepMovedClock&) = delete;
  static int64_t Now() { return now_.load(); }

 private:
  static void SleepFor(int64_t microseconds) { now_ += microseconds; }
  static inline std::atomic<int64_t> now_{0};
  static constexpr rb::SteadyClock kClock{Now, SleepFor};
};

// Waits until the turn alarm has gone off; false after 20 s without it.
bool TurnAlarmGoesOff() {
  return TurnUntil(rb::PumpTurnDue, 20'000, [] { std::this_thread::yield(); });
}

TEST(Scheduler, AYieldOnceTheIntervalHasPassedRunsThePumpHoweverFewTheYieldsAre) {
  HandClock clock;
  CountedPump pump(20);
  const rb::Job job(nullptr);
  const struct Step {
    const char* name;
    int64_t advanceUs;
    int turns;  // after the step's one yield
  } steps[] = {
      {"the first yield on a new clock", 0, 1},
      {"a yield at once after the turn", 0, 1},
      {"a yield a microsecond short of the interval", 19'999, 1},
      {"a yield as the interval has passed", 1, 2},
      {"a yield a minute later", 60'000'000, 3},
      {"the next yield at once", 0, 3},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    clock.now += step.advanceUs;
    rb::YieldToScheduler();
    EXPECT_EQ(pump.Turns(), step.turns);
  }
}

// The pump is told the time its turn was decided on, however long its
// events take (here 5 ms of the test's clock each turn), and the interval
// to the next turn counts from that time: the time a check of the turns
// reads is the yield's, never one read anew in the pump.
TEST(Scheduler, ThePumpIsToldTheTimeItsTurnWasDecidedOn) {
  HandClock clock;
  CountedPump pump(20, [&clock] { clock.now += 5'000; });
  const rb::Job job(nullptr);
  const int64_t start = clock.now;
  rb::YieldToScheduler();
  clock.now = start + 20'000;
  rb::YieldToScheduler();
  EXPECT_EQ(pump.turnsAt, (std::vector<int64_t>{start, start + 20'000}));
}

// The turn alarm goes off as the interval has passed since the pump was
// installed and since each turn, never later: a print yields once a page,
// and an alarm ten times late would show its progress, repaint the windows
// and take Escape only every 200 ms. The yield at the alarm runs the pump on
// the time the alarm slept until.
TEST(Scheduler, TheTurnAlarmGoesOffAsThePumpsIntervalHasPassed) {
  constexpr int64_t kIntervalUs = 20'000;
  const SleepMovedClock clock;
  CountedPump pump(kIntervalUs / 1000);
  const rb::Job job(nullptr);
  for (int turn = 1; turn <= 2; ++turn) {
    SCOPED_TRACE(turn == 1 ? "the alarm set as the pump is installed" : "the alarm set by a turn");
    ASSERT_TRUE(TurnAlarmGoesOff());
    EXPECT_EQ(clock.Now(), turn * kIntervalUs);
    rb::YieldToScheduler();
    ASSERT_EQ(pump.Turns(), turn);
    EXPECT_EQ(pump.turnsAt.back(), turn * kIntervalUs);
  }
}

// On the real clock: a job that yields once in more than the interval (as a
// print of slow pages does) has its pump's turns within a few yields, far
// fewer than the 1024 of a count, and no two turns decided on times closer
// than the interval.
TEST(Scheduler, AJobThatYieldsSeldomHasItsTurnsOnTheRealClock) {
  constexpr int64_t kIntervalUs = 20'000;
  CountedPump pump(kIntervalUs / 1000);
  const rb::Job job(nullptr);
  int yields = 0;
  const int64_t until = rb::Microseconds() + 20'000'000;
  while (pump.Turns() < 3 && rb::Microseconds() < until) {
    rb::YieldToScheduler();
    ++yields;
    // A page that lasts until the pump's turn has come.
    while (!rb::PumpTurnDue() && rb::Microseconds() < until) std::this_thread::yield();
  }
  EXPECT_GE(pump.Turns(), 3) << "in " << yields << " yields";
  EXPECT_LT(yields, 1024);
  for (size_t k = 1; k < pump.turnsAt.size(); ++k) EXPECT_GE(pump.turnsAt[k] - pump.turnsAt[k - 1], kIntervalUs);
}

// A pump with no interval runs at every 1024th yield, on the real clock and
// on a test's, which then no longer decides the turns.
TEST(Scheduler, APumpWithNoIntervalRunsAtEvery1024thYield) {
  for (const bool handClock : {false, true}) {
    SCOPED_TRACE(handClock ? "on a test's clock" : "on the real clock");
    std::optional<HandClock> clock;
    if (handClock) clock.emplace();
    CountedPump pump(0);
    const rb::Job job(nullptr);
    for (int i = 0; i < 1023; ++i) rb::YieldToScheduler();
    EXPECT_EQ(pump.Turns(), 0);
    rb::YieldToScheduler();
    EXPECT_EQ(pump.Turns(), 1);
    for (int i = 0; i < 1023; ++i) rb::YieldToScheduler();
    EXPECT_EQ(pump.Turns(), 1);
    rb::YieldToScheduler();
    EXPECT_EQ(pump.Turns(), 2);
  }
}

}  // namespace
