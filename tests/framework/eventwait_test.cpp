// The tests' waits answer what they saw: a condition that holds for a
// moment only (one frame of an animated pointer) and is gone at the next
// read still ends the wait with true.
#include <gtest/gtest.h>

#include "support/eventwait.h"

namespace {

TEST(EventWait, AWaitAnswersTheReadThatEndedIt) {
  int reads = 0;
  const auto heldAtTheThirdReadOnly = [&reads] { return ++reads == 3; };
  EXPECT_TRUE(ProcessEventsUntil(heldAtTheThirdReadOnly));
  EXPECT_EQ(reads, 3) << "no read after the one that ended the wait";
  reads = 0;
  int turns = 0;
  EXPECT_TRUE(TurnUntil(heldAtTheThirdReadOnly, 3000, [&turns] { ++turns; }));
  EXPECT_EQ(reads, 3);
  EXPECT_EQ(turns, 2);
  reads = 0;
  EXPECT_FALSE(ProcessEventsUntil([&reads] { return ++reads < 0; }, 0)) << "a wait with no time reads once";
  EXPECT_EQ(reads, 1);
}

}  // namespace
