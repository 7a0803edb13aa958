// Preference saves under failure: every step of writing the store through the
// binary file stream is failed in turn, and each failed save keeps the old
// file (the sweep is shared with the text-save tests of the framework).
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "storefixture.h"
#include "support/safesavesweep.h"

namespace {

TEST(SafeSave, PreferencesSaveFailingAtEachStepKeepsTheOldFile) {
  ObjectManager_ResetRegistry();
  ObjectManager_RegisterClass(std::make_shared<CMultiObject>());
  QTemporaryDir dir;
  const rb::FolderItem file = rb::FolderItem(dir.path().toStdString()).Child("GRESHAVO.pref");
  auto root = metColorStore();
  root->SetData("Big", rb::Variant::Bytes(std::string(200000, 'b')));  // several writes

  const int steps = SweepSaveFailures(
      file,
      [&] {
        CBinaryFileIOStream out(file, "Preferences");
        return out.IsValid() && ObjectManager_BackupObject(out, root) && out.Close();
      },
      backupBytes(root));
  EXPECT_GE(steps, 6);  // create, four writes, close, rename
  ObjectManager_ResetRegistry();
}

TEST(SafeSave, BinaryStreamDroppedWithoutCloseLeavesTheOldFile) {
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
  EXPECT_EQ(FileContent(file), "old");
  EXPECT_EQ(file.Parent().Children().size(), 1u);
}

TEST(SafeSave, MissingFolderCannotBeSavedInto) {
  QTemporaryDir dir;
  const rb::FolderItem file(dir.filePath("no/such/folder/file.pref").toStdString());
  EXPECT_FALSE(CBinaryFileIOStream(file, "Preferences").IsValid());
}

}  // namespace
