// Text saves under failure: every step of a save (creating the temporary
// file, each write, the close, the rename) is failed in turn; each failed save
// reports False and leaves the old file as it was, with no temporary file left
// beside it.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <QTemporaryDir>

#include <filesystem>
#include <optional>
#include <string>

#include "framework/textstream.h"
#include "support/childprocess.h"
#include "support/safesavesweep.h"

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

// A name as long as the system allows (255 bytes) is saved and replaced:
// the temporary file beside it has a short name of its own.
TEST(SafeSave, ANameOfTheLongestLengthIsSavedAndReplaced) {
  QTemporaryDir dir;
  const rb::FolderItem file(dir.filePath(QString(251, 'n') + ".txt").toStdString());
  ASSERT_EQ(file.Name().size(), 255u);
  for (const std::string content : {"first", "second"}) {
    ASSERT_TRUE(file.SaveBytes(content)) << content;
    EXPECT_EQ(FileContent(file), content);
    EXPECT_EQ(file.Parent().Children().size(), 1u);
  }
}

// A failed save keeps the error that stopped it, for the message that says
// why: real refusals of the system, and injected ones at each kind of step.
TEST(SafeSave, AFailedSaveKeepsTheErrorThatStoppedIt) {
  QTemporaryDir dir;
  const std::filesystem::path root = dir.path().toStdString();
  ASSERT_TRUE(rb::FolderItem(root / "plain").SaveBytes("a file"));
  struct Case {
    const char* name;
    std::filesystem::path target;
    int injectAtStep;  // 0: none
    int injected;
    std::errc expected;
  };
  const Case cases[] = {
      {"a name too long", root / std::string(256, 'n'), 0, 0, std::errc::filename_too_long},
      {"a file where a folder is needed", root / "plain" / "x.txt", 0, 0, std::errc::not_a_directory},
      {"a folder that is gone", root / "gone" / "x.txt", 0, 0, std::errc::no_such_file_or_directory},
      {"a folder where the file goes", root, 0, 0, std::errc::is_a_directory},
      {"no room for the temporary file", root / "x.txt", 1, EROFS, std::errc::read_only_file_system},
      {"no space for a write", root / "x.txt", 2, ENOSPC, std::errc::no_space_on_device},
      {"refused at the close", root / "x.txt", 3, EDQUOT, std::errc(EDQUOT)},
      {"refused at the rename", root / "x.txt", 4, EACCES, std::errc::permission_denied},
      // write() then sets no errno: what it holds is an earlier call's.
      {"a write that writes no byte", root / "x.txt", 2, rb::kWritesNoByte, std::errc::io_error},
  };
  for (const Case& c : cases) {
    rb::ClearSaveError();
    errno = ENOTTY;  // an earlier call's error, which no step may take for its own
    rb::SetSafeSaveFailureCountdown(c.injectAtStep, c.injected);
    EXPECT_FALSE(rb::FolderItem(c.target).SaveBytes("new")) << c.name;
    rb::SetSafeSaveFailureCountdown(0);
    EXPECT_EQ(rb::LastSaveError(), std::make_error_code(c.expected)) << c.name << ": " << rb::LastSaveError().message();
  }
  rb::ClearSaveError();
  EXPECT_TRUE(rb::FolderItem(root / "x.txt").SaveBytes("new"));
  EXPECT_FALSE(rb::LastSaveError()) << "a save that worked keeps no error";
}

// Under a file-size limit (ulimit -f) a save that passes it fails with its
// reason and leaves the old file, instead of the system ending the program.
TEST(SafeSave, AFileSizeLimitFailsTheSaveAndKeepsTheOldFile) {
  QTemporaryDir dir;
  const rb::FolderItem file(dir.filePath("list.txt").toStdString());
  ASSERT_TRUE(file.SaveBytes("old"));
  const std::string problem = testsupport::InChild([&]() -> std::string {
    rb::LetFileSizeLimitFailWrites();
    const rlimit limit{4096, 4096};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return "no limit set";
    rb::ClearSaveError();
    auto out = file.CreateTextFile();
    if (!out) return "no file";
    for (int i = 0; i < 100; ++i) out->WriteLine(std::string(99, 'x'));
    if (out->Close()) return "saved";
    return rb::LastSaveError() == std::errc::file_too_large ? "" : "error: " + rb::LastSaveError().message();
  });
  EXPECT_EQ(problem, "");
  EXPECT_EQ(FileContent(file), "old");
  EXPECT_EQ(file.Parent().Children().size(), 1u);
}

}  // namespace
