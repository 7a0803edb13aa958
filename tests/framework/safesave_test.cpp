// Text saves under failure: every step of a save (creating the temporary
// file, each write, the close, the rename) is failed in turn; each failed save
// reports False and leaves the old file as it was, with no temporary file left
// beside it.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QTemporaryDir>

#include <filesystem>

#include "framework/safesavesweep.h"
#include "framework/textstream.h"

namespace {

TEST(SafeSave, TextSaveFailingAtEachStepKeepsTheOldFile) {
  QTemporaryDir dir;
  const rb::FolderItem file(dir.filePath("list.txt").toStdString());
  const std::string line(1000, 'x');
  std::string expected;
  for (int i = 0; i < 100; ++i) expected += line + "\n";

  const int steps = SweepSaveFailures(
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

TEST(SafeSave, TextStreamDroppedWithoutCloseLeavesTheOldFile) {
  QTemporaryDir dir;
  const rb::FolderItem file(dir.filePath("old.txt").toStdString());
  {
    rb::SafeSave seed(file.Path());
    seed.Write("old");
    ASSERT_TRUE(seed.Commit());
  }
  {
    auto out = file.CreateTextFile();
    ASSERT_TRUE(out);
    out->WriteLine("new");
  }
  EXPECT_EQ(FileContent(file), "old");
  EXPECT_EQ(file.Parent().Children().size(), 1u);
}

// The saved file keeps the mode of the file it replaces, unless its owner
// could not read that one: then it gets a new file's mode.
TEST(SafeSave, TheNewFileTakesTheOldModeOnlyWhenItsOwnerCanReadIt) {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  const auto newFileMode = static_cast<std::filesystem::perms>(0666 & ~mask);
  namespace fs = std::filesystem;
  struct Case {
    const char* name;
    fs::perms before;
    fs::perms after;
  };
  const Case cases[] = {
      {"private", fs::perms(0600), fs::perms(0600)},   {"shared with the group", fs::perms(0640), fs::perms(0640)},
      {"unreadable", fs::perms::none, newFileMode},    {"write only", fs::perms(0200), newFileMode},
      {"read only", fs::perms(0444), fs::perms(0444)},
  };
  for (const Case& c : cases) {
    QTemporaryDir dir;
    const rb::FolderItem file(dir.filePath("settings").toStdString());
    {
      rb::SafeSave seed(file.Path());
      seed.Write("old");
      ASSERT_TRUE(seed.Commit());
    }
    fs::permissions(file.Path(), c.before);
    rb::SafeSave save(file.Path());
    save.Write("new");
    ASSERT_TRUE(save.Commit()) << c.name;
    EXPECT_EQ(fs::status(file.Path()).permissions(), c.after) << c.name;
  }
}

TEST(SafeSave, MissingFolderCannotBeSavedInto) {
  QTemporaryDir dir;
  const rb::FolderItem file(dir.filePath("no/such/folder/file.txt").toStdString());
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
  EXPECT_EQ(FileContent(real), "through the link");
}

}  // namespace
