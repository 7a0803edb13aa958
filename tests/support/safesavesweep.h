// Saves under failure: runs a save with each of its steps failing in turn, by
// the save countdown, and checks that every failed save kept the old file.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "framework/folderitem.h"
#include "framework/safesave.h"

inline std::string FileContent(const rb::FolderItem& file) {
  std::string bytes;
  EXPECT_TRUE(rb::ReadFileBytes(file, bytes));
  return bytes;
}

// Runs save with the nth step failing, for n = 1, 2, ... until a save runs
// without meeting the failure; returns how many steps failed. Each failed save
// must answer false and leave the old file as it was, with no temporary file
// beside it; the save that runs through must write newContent.
inline int SweepSaveFailures(const rb::FolderItem& target, const std::function<bool()>& save,
                             const std::string& newContent) {
  const std::string old = "the old file";
  int failedSteps = 0;
  for (int n = 1; n < 100; ++n) {
    {
      rb::SafeSave seed(target.Path());
      seed.Write(old);
      EXPECT_TRUE(seed.Commit());
    }
    rb::SetSafeSaveFailureCountdown(n);
    const bool saved = save();
    const bool fired = rb::SafeSaveFailureFired();
    rb::SetSafeSaveFailureCountdown(0);
    EXPECT_EQ(target.Parent().Children().size(), 1u) << "step " << n << ": a temporary file was left";
    if (!fired) {
      EXPECT_TRUE(saved);
      EXPECT_EQ(FileContent(target), newContent);
      return failedSteps;
    }
    ++failedSteps;
    EXPECT_FALSE(saved) << "step " << n;
    EXPECT_EQ(FileContent(target), old) << "step " << n;
  }
  ADD_FAILURE() << "the save never succeeded";
  return failedSteps;
}
