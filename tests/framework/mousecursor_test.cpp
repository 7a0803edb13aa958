// The watch cursor of a long job: shown for the job's lifetime, put back
// however the job ends, nested jobs restoring in turn; the arrow for a
// question in the middle of a job.
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/mousecursor.h"
#include "framework/uirecorder.h"

namespace {

TEST(MouseCursor, EachScopePutsBackTheCursorItFoundAndOnlyChangesReachTheScreen) {
  rb::UiRecorder ui;
  {
    rb::WatchCursor job;
    EXPECT_EQ(rb::CurrentMouseCursor(), rb::MouseCursor::kWatch);
    {
      rb::WatchCursor inner;
      rb::ArrowCursor question;
      EXPECT_EQ(ui.cursor, rb::MouseCursor::kArrow);
    }
    EXPECT_EQ(ui.cursor, rb::MouseCursor::kWatch);
  }
  EXPECT_EQ(rb::CurrentMouseCursor(), rb::MouseCursor::kArrow);
  const std::vector<std::string> expected = {"MouseCursor: watch", "MouseCursor: arrow", "MouseCursor: watch",
                                             "MouseCursor: arrow"};
  EXPECT_EQ(ui.calls, expected);
}

TEST(MouseCursor, AJobLeftByAnExceptionBringsTheArrowBack) {
  rb::UiRecorder ui;
  try {
    rb::WatchCursor job;
    throw std::runtime_error("failed");
  } catch (const std::runtime_error&) {
    EXPECT_EQ(ui.cursor, rb::MouseCursor::kArrow);
  }
  EXPECT_EQ(rb::CurrentMouseCursor(), rb::MouseCursor::kArrow);
}

}  // namespace
