// Saves under failure: every step of a save (creating the temporary file,
// each write, the close, the rename) is failed in turn; each failed save
// reports False and leaves the old file as it was, with no temporary file
// left beside it.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <functional>

#include "framework/safesave.h"
#include "framework/textstream.h"
#include "storefixture.h"

namespace {

std::string contentOf(const rb::FolderItem& file) {
  std::string bytes;
  EXPECT_TRUE(rb::ReadFileBytes(file, bytes));
  return bytes;
}

// Runs save with the nth step failing, for n = 1, 2, ... until a save runs
// without meeting the failure; returns how many steps failed.
int sweepFailures(const rb::FolderItem& target, const std::function<bool()>& save, const std::string& newContent) {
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
      EXPECT_EQ(contentOf(target), newContent);
      return failedSteps;
    }
    ++failedSteps;
    EXPECT_FALSE(saved) << "step " << n;
    EXPECT_EQ(contentOf(target), old) << "step " << n;
  }
  ADD_FAILURE() << "the save never succeeded";
  return failedSteps;
}

TEST(SafeSave, PreferencesSaveFailingAtEachStepKeepsTheOldFile) {
  ObjectManager_ResetRegistry();
  ObjectManager_RegisterClass(std::make_shared<CMultiObject>());
  QTemporaryDir dir;
  const rb::FolderItem file = rb::FolderItem(dir.path().toStdString()).Child("GRESHAVO.pref");
  auto root = metColorStore();
  root->SetData("Big", rb::Variant::Bytes(std::string(200000, 'b')));  // several writes

  const int steps = sweepFailures(
      file,
      [&] {
        CBinaryFileIOStream out(file, "Preferences");
        return out.IsValid() && ObjectManager_BackupObject(out, root) && out.Close();
      },
      backupBytes(root));
  EXPECT_GE(steps, 6);  // create, four writes, close, rename
  ObjectManager_ResetRegistry();
}

TEST(SafeSave, TextSaveFailingAtEachStepKeepsTheOldFile) {
  QTemporaryDir dir;
  const rb::FolderItem file(dir.filePath("list.txt").toStdString());
  const std::string line(1000, 'x');
  std::string expected;
  for (int i = 0; i < 100; ++i) expected += line + "\n";

  const int steps = sweepFailures(
      file,
      [&] {
        auto out = file.CreateTextFile();
        if (!out) return false;
        for (int i = 0; i < 100; ++i) out->WriteLine(line);
        return out->Close();
      },
      expected);
  EXPECT_GE(steps, 5);
}

TEST(SafeSave, StreamDroppedWithoutCloseLeavesTheOldFile) {
  QTemporaryDir dir;
  const rb::FolderItem file(dir.filePath("old.pref").toStdString());
  {
    rb::SafeSave seed(file.Path());
    seed.Write("old");
    ASSERT_TRUE(seed.Commit());
  }
  {
    CBinaryFileIOStream out(file, "Preferences");
    ASSERT_TRUE(out.IsValid());
    out.WriteLong(1);
  }
  {
    auto out = file.CreateTextFile();
    ASSERT_TRUE(out);
    out->WriteLine("new");
  }
  EXPECT_EQ(contentOf(file), "old");
  EXPECT_EQ(file.Parent().Children().size(), 1u);
}

TEST(SafeSave, MissingFolderCannotBeSavedInto) {
  QTemporaryDir dir;
  const rb::FolderItem file(dir.filePath("no/such/folder/file.txt").toStdString());
  EXPECT_FALSE(CBinaryFileIOStream(file, "Preferences").IsValid());
  EXPECT_EQ(file.CreateTextFile(), nullptr);
}

TEST(SafeSave, LinkIsFollowedToTheFileItNames) {
  QTemporaryDir dir;
  const rb::FolderItem real(dir.filePath("real.txt").toStdString());
  const rb::FolderItem link(dir.filePath("link.txt").toStdString());
  std::filesystem::create_symlink(real.Path(), link.Path());
  auto out = link.CreateTextFile();
  ASSERT_TRUE(out);
  out->Write("through the link");
  ASSERT_TRUE(out->Close());
  EXPECT_TRUE(std::filesystem::is_symlink(link.Path()));
  EXPECT_EQ(contentOf(real), "through the link");
}

}  // namespace
