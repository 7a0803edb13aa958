// The check of yields outside jobs: every yield that may deliver events
// (a pump installed, no hold, not inside the pump) while no job runs is
// reported, each call and not only those that run the pump; a yield in a
// job, under a hold, inside the pump, with no pump or under the tests'
// allowance is not.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <utility>

#include "framework/job.h"
#include "framework/scheduler.h"

namespace {

// Counts the reports while it lives, in place of the tests' own reporter.
class CountedReports {
 public:
  CountedReports()
      : previous_(rb::SetYieldOutsideJobReporter([this](const void* caller) {
          ++count_;
          callerKnown_ = callerKnown_ && caller != nullptr;
        })) {}
  ~CountedReports() { rb::SetYieldOutsideJobReporter(std::move(previous_)); }
  CountedReports(const CountedReports&) = delete;
  CountedReports& operator=(const CountedReports&) = delete;

  int Count() const { return count_; }
  bool CallerKnown() const { return callerKnown_; }

 private:
  int count_ = 0;
  bool callerKnown_ = true;
  std::function<void(const void*)> previous_;
};

constexpr int kYields = 3000;  // the pump runs at two of them

void YieldOften() {
  for (int i = 0; i < kYields; ++i) rb::YieldToScheduler();
}

struct Case {
  const char* name;
  bool pump;
  // Yields kYields times in its own way.
  std::function<void()> yields;
  int reported;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class YieldCheck : public ::testing::TestWithParam<Case> {};

TEST_P(YieldCheck, ReportsEveryYieldThatMayDeliverEventsOutsideAJob) {
  const Case& c = GetParam();
  if (c.pump) rb::SetEventPump([] {}, 0);
  {
    const CountedReports reports;
    c.yields();
    EXPECT_EQ(reports.Count(), c.reported);
    EXPECT_TRUE(reports.CallerKnown());
  }
  rb::SetEventPump(nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Yields, YieldCheck,
    ::testing::Values(Case{"OutsideAnyJob", true, YieldOften, kYields}, Case{"WithoutAPump", false, YieldOften, 0},
                      Case{"InAJob", true,
                           [] {
                             const rb::Job job(nullptr);
                             YieldOften();
                           },
                           0},
                      Case{"UnderAHold", true,
                           [] {
                             const rb::YieldHold hold;
                             YieldOften();
                           },
                           0},
                      Case{"InsideThePump", true, [] { rb::DeliverEventsAsAYield(YieldOften); }, 0},
                      Case{"Allowed", true,
                           [] {
                             const rb::YieldOutsideJobAllowed allowed;
                             YieldOften();
                           },
                           0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
