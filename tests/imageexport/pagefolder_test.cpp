// Folders of page files: their names, and a set put in place whole or not
// at all, whatever was at the path (a link included), with every step
// failing in turn; a name of the longest length; a folder in a read-only
// folder.
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>
#include <QTemporaryDir>

#include "framework/folderitem.h"
#include "framework/safesave.h"
#include "imageexport/pagefolder.h"
#include "support/childprocess.h"

namespace fs = std::filesystem;

namespace {

TEST(PageFileNames, PagesCountFromOneWithAtLeastThreeDigits) {
  EXPECT_EQ(PageFolder::PageFileName(1, ".pct"), "P001.pct");
  EXPECT_EQ(PageFolder::PageFileName(12, ".png"), "P012.png");
  EXPECT_EQ(PageFolder::PageFileName(1234, ".pct"), "P1234.pct");
  struct Case {
    const char* name;
    bool page;
  };
  for (const Case& c : std::vector<Case>{{"P001.pct", true},
                                         {"P012.png", true},
                                         {"P1234.pct", true},
                                         {"P01.pct", false},
                                         {"p001.pct", false},
                                         {"P001.txt", false},
                                         {"P0a1.png", false},
                                         {"P001.pct.bak", false},
                                         {"XP001.pct", false},
                                         {"P.png", false}}) {
    EXPECT_EQ(PageFolder::IsPageFileName(c.name), c.page) << c.name;
  }
}

// Every item under a folder, hidden ones included: relative path to
// content ("<dir>" for a folder, "<link:where>" for a symbolic link).
std::map<std::string, std::string> Tree(const fs::path& root) {
  std::map<std::string, std::string> tree;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string name = fs::relative(entry.path(), root).string();
    if (entry.is_symlink()) {
      tree[name] = "<link:" + fs::read_symlink(entry.path()).string() + ">";
    } else if (entry.is_directory()) {
      tree[name] = "<dir>";
    } else {
      std::ifstream in(entry.path(), std::ios::binary);
      tree[name] = std::string(std::istreambuf_iterator<char>(in), {});
    }
  }
  return tree;
}

void Put(const fs::path& file, const std::string& content) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << content;
}

class PageFolderWrite : public ::testing::Test {
 protected:
  void TearDown() override { rb::SetSafeSaveFailureCountdown(0); }

  fs::path Root() const { return fs::path(dir.path().toStdString()); }
  void Clear() const {
    for (const auto& entry : fs::directory_iterator(Root())) fs::remove_all(entry.path());
  }
  fs::path Target() const { return Root() / "plasmid_Seq.pct"; }
  // Writes `count` pages whose content names them.
  bool WritePages(int count, const std::string& extension = ".pct") {
    return PageFolder::Write(rb::FolderItem(Target()), count, extension, [](int32_t page, const rb::FolderItem& file) {
      return file.SaveBytes("page " + std::to_string(page));
    });
  }

  QTemporaryDir dir;
};

// What is at the path before the save, and what must be there after it.
struct Start {
  const char* name;
  std::map<std::string, std::string> before;
  std::map<std::string, std::string> after;
};

constexpr char kEarlierFolder[] = "an earlier folder with pages of both kinds and other items";

std::vector<Start> Starts() {
  const std::map<std::string, std::string> newSet = {
      {"plasmid_Seq.pct", "<dir>"}, {"plasmid_Seq.pct/P001.pct", "page 1"}, {"plasmid_Seq.pct/P002.pct", "page 2"}};
  std::map<std::string, std::string> keptExtras = newSet;
  keptExtras["plasmid_Seq.pct/notes.txt"] = "mine";
  keptExtras["plasmid_Seq.pct/P009.pct"] = "<dir>";
  const std::map<std::string, std::string> linked = {{"elsewhere", "<dir>"}, {"elsewhere/P001.pct", "theirs"}};
  std::map<std::string, std::string> linkReplaced = newSet;
  linkReplaced.insert(linked.begin(), linked.end());
  std::map<std::string, std::string> linkThere = linked;
  linkThere["plasmid_Seq.pct"] = "<link:elsewhere>";
  return {
      {"nothing there", {}, newSet},
      {"a file there", {{"plasmid_Seq.pct", "an earlier one-page image"}}, newSet},
      {"a link to a folder of pages there: the link goes, the folder it names stays", linkThere, linkReplaced},
      {kEarlierFolder,
       {{"plasmid_Seq.pct", "<dir>"},
        {"plasmid_Seq.pct/P001.pct", "old 1"},
        {"plasmid_Seq.pct/P002.png", "old 2"},
        {"plasmid_Seq.pct/P003.pct", "old 3"},
        {"plasmid_Seq.pct/notes.txt", "mine"},
        {"plasmid_Seq.pct/P009.pct", "<dir>"}},
       keptExtras},
  };
}

// The start of that name, for a test of one case.
Start StartNamed(const std::string& name) {
  for (const Start& start : Starts())
    if (start.name == name) return start;
  ADD_FAILURE() << "no start named " << name;
  return {};
}

void Lay(const fs::path& root, const std::map<std::string, std::string>& tree) {
  for (const auto& [name, content] : tree) {
    if (content.rfind("<link:", 0) == 0) {
      fs::create_directory_symlink(content.substr(6, content.size() - 7), root / name);
    } else if (content == "<dir>") {
      fs::create_directories(root / name);
    } else {
      Put(root / name, content);
    }
  }
}

TEST_F(PageFolderWrite, TheNewSetTakesThePlaceOfWhateverWasThereAndOnlyOldPagesGo) {
  for (const Start& start : Starts()) {
    SCOPED_TRACE(start.name);
    Clear();
    Lay(Root(), start.before);
    ASSERT_TRUE(WritePages(2));
    EXPECT_EQ(Tree(Root()), start.after);
  }
}

TEST_F(PageFolderWrite, EveryFailingStepLeavesWhatWasThereAndNothingElse) {
  for (const Start& start : Starts()) {
    SCOPED_TRACE(start.name);
    int failed = 0;
    for (int n = 1; n < 200; ++n) {
      Clear();
      Lay(Root(), start.before);
      const std::map<std::string, std::string> before = Tree(Root());
      rb::SetSafeSaveFailureCountdown(n);
      const bool written = WritePages(3);
      const bool fired = rb::SafeSaveFailureFired();
      rb::SetSafeSaveFailureCountdown(0);
      if (!fired) {
        EXPECT_TRUE(written);
        break;
      }
      ++failed;
      EXPECT_FALSE(written) << "step " << n;
      EXPECT_EQ(Tree(Root()), before) << "step " << n;
    }
    // A folder made, three pages of four steps each, and the moves.
    EXPECT_GE(failed, 14);
  }
}

TEST_F(PageFolderWrite, APageThatCannotBeWrittenLeavesTheOldSet) {
  Lay(Root(), StartNamed(kEarlierFolder).before);
  const std::map<std::string, std::string> before = Tree(Root());
  const bool written =
      PageFolder::Write(rb::FolderItem(Target()), 3, ".pct",
                        [](int32_t page, const rb::FolderItem& file) { return page < 3 && file.SaveBytes("page"); });
  EXPECT_FALSE(written);
  EXPECT_EQ(Tree(Root()), before);
}

TEST_F(PageFolderWrite, AFolderThatCannotBeMadeFailsAtOnce) {
  const rb::FolderItem nowhere(Root() / "missing" / "plasmid_Seq.pct");
  int calls = 0;
  EXPECT_FALSE(PageFolder::Write(nowhere, 2, ".pct", [&calls](int32_t, const rb::FolderItem&) {
    ++calls;
    return true;
  }));
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(fs::exists(Root() / "missing"));
}

// A name as long as the system allows (255 bytes) is saved over whatever
// was there: the hidden folders of the save have short names of their own.
TEST_F(PageFolderWrite, ANameOfTheLongestLengthIsSaved) {
  const std::string name = std::string(255 - 4, 'n') + ".pct";
  const rb::FolderItem target(Root() / name);
  const auto write = [&target] {
    return PageFolder::Write(target, 2, ".pct", [](int32_t page, const rb::FolderItem& file) {
      return file.SaveBytes("page " + std::to_string(page));
    });
  };
  for (const char* before : {"nothing", "an earlier folder", "a file"}) {
    SCOPED_TRACE(before);
    Clear();
    if (std::string(before) == "a file") Put(target.Path(), "one page");
    if (std::string(before) == "an earlier folder") Put(target.Path() / "P003.pct", "old 3");
    ASSERT_TRUE(write());
    EXPECT_EQ(Tree(Root()), (std::map<std::string, std::string>{
                                {name, "<dir>"}, {name + "/P001.pct", "page 1"}, {name + "/P002.pct", "page 2"}}));
  }
}

std::string Describe(const std::map<std::string, std::string>& tree) {
  std::string text;
  for (const auto& [name, content] : tree) text += name + "=" + content + "; ";
  return text;
}

// A folder the user may write into, in a folder the user may not: the set
// is staged inside the target folder. Every failing step leaves the old
// set, and what the save made inside is gone again.
TEST_F(PageFolderWrite, AWritableFolderInAReadOnlyFolderTakesTheNewSet) {
  const fs::path parent = Root() / "shared";
  const fs::path target = parent / "seq.png";
  Lay(Root(), {{"shared/seq.png/P001.png", "old 1"},
               {"shared/seq.png/P002.png", "old 2"},
               {"shared/seq.png/P003.png", "old 3"},
               {"shared/seq.png/notes.txt", "mine"},
               {"shared/other.txt", "theirs"}});
  fs::permissions(Root(), fs::perms(0755));
  fs::permissions(target, fs::perms(0777));
  for (const auto& entry : fs::directory_iterator(target)) fs::permissions(entry.path(), fs::perms(0666));
  fs::permissions(parent, fs::perms(0555));
  const std::map<std::string, std::string> before = Tree(parent);

  const testsupport::ChildAnswer problem = testsupport::InChildUnprivileged(Root(), [&]() -> std::string {
    const auto write = [&target] {
      return PageFolder::Write(rb::FolderItem(target), 2, ".png", [](int32_t page, const rb::FolderItem& file) {
        return file.SaveBytes("page " + std::to_string(page));
      });
    };
    // The parent must refuse this user, or the case shows nothing.
    std::error_code ec;
    if (fs::create_directory(parent / "probe", ec)) return "the parent took a new folder";
    for (int n = 1; n < 100; ++n) {
      rb::SetSafeSaveFailureCountdown(n);
      const bool written = write();
      const bool fired = rb::SafeSaveFailureFired();
      rb::SetSafeSaveFailureCountdown(0);
      if (!fired) return written ? "" : "not written";
      if (written) return "written although step " + std::to_string(n) + " failed";
      if (Tree(parent) != before) return "step " + std::to_string(n) + " left " + Describe(Tree(parent));
    }
    return "never written";
  });
  fs::permissions(parent, fs::perms(0755));
  if (!problem.text) GTEST_SKIP() << problem.notRun;
  EXPECT_EQ(*problem.text, "");
  EXPECT_EQ(Tree(parent), (std::map<std::string, std::string>{{"other.txt", "theirs"},
                                                              {"seq.png", "<dir>"},
                                                              {"seq.png/P001.png", "page 1"},
                                                              {"seq.png/P002.png", "page 2"},
                                                              {"seq.png/notes.txt", "mine"}}));
}

// A read-only folder that is no target of its own still refuses the set,
// with the reason kept for the message.
TEST_F(PageFolderWrite, ANewFolderInAReadOnlyFolderFailsWithItsReason) {
  const fs::path parent = Root() / "shared";
  fs::create_directory(parent);
  fs::permissions(Root(), fs::perms(0755));
  fs::permissions(parent, fs::perms(0555));
  const testsupport::ChildAnswer problem = testsupport::InChildUnprivileged(Root(), [&]() -> std::string {
    rb::ClearSaveError();
    if (PageFolder::Write(rb::FolderItem(parent / "seq.png"), 2, ".png",
                          [](int32_t, const rb::FolderItem& file) { return file.SaveBytes("page"); }))
      return "written";
    return rb::LastSaveError() == std::errc::permission_denied ? "" : "error " + rb::LastSaveError().message();
  });
  fs::permissions(parent, fs::perms(0755));
  if (!problem.text) GTEST_SKIP() << problem.notRun;
  EXPECT_EQ(*problem.text, "");
  EXPECT_TRUE(fs::is_empty(parent));
}

// Under a file-size limit (ulimit -f) a write past it fails instead of
// ending the program, as at the program's start: the set is not written,
// and neither the pages nor their hidden folder are left behind.
TEST_F(PageFolderWrite, AFileSizeLimitFailsTheSetAndLeavesWhatWasThere) {
  Lay(Root(), StartNamed(kEarlierFolder).before);
  const std::map<std::string, std::string> before = Tree(Root());
  const std::string problem = testsupport::InChild([&]() -> std::string {
    rb::LetFileSizeLimitFailWrites();
    const rlimit limit{4096, 4096};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return "no limit set";
    rb::ClearSaveError();
    // The second page passes the limit, with the first one staged.
    const bool written =
        PageFolder::Write(rb::FolderItem(Target()), 3, ".pct", [](int32_t page, const rb::FolderItem& file) {
          return file.SaveBytes(std::string(page == 2 ? 10000 : 1000, 'p'), rb::SafeSave::Sync::kByCaller);
        });
    if (written) return "written";
    if (rb::LastSaveError() != std::errc::file_too_large) return "error: " + rb::LastSaveError().message();
    return Tree(Root()) == before ? "" : "left " + Describe(Tree(Root()));
  });
  EXPECT_EQ(problem, "");
}

}  // namespace
