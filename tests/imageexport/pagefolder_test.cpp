// Folders of page files: their names, and a set put in place whole or not
// at all, whatever was at the path, with every step failing in turn.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QTemporaryDir>

#include "framework/folderitem.h"
#include "framework/safesave.h"
#include "imageexport/pagefolder.h"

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
// content ("<dir>" for a folder).
std::map<std::string, std::string> Tree(const fs::path& root) {
  std::map<std::string, std::string> tree;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string name = fs::relative(entry.path(), root).string();
    if (entry.is_directory()) {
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

std::vector<Start> Starts() {
  const std::map<std::string, std::string> newSet = {
      {"plasmid_Seq.pct", "<dir>"}, {"plasmid_Seq.pct/P001.pct", "page 1"}, {"plasmid_Seq.pct/P002.pct", "page 2"}};
  std::map<std::string, std::string> keptExtras = newSet;
  keptExtras["plasmid_Seq.pct/notes.txt"] = "mine";
  keptExtras["plasmid_Seq.pct/P009.pct"] = "<dir>";
  return {
      {"nothing there", {}, newSet},
      {"a file there", {{"plasmid_Seq.pct", "an earlier one-page image"}}, newSet},
      {"an earlier folder with pages of both kinds and other items",
       {{"plasmid_Seq.pct", "<dir>"},
        {"plasmid_Seq.pct/P001.pct", "old 1"},
        {"plasmid_Seq.pct/P002.png", "old 2"},
        {"plasmid_Seq.pct/P003.pct", "old 3"},
        {"plasmid_Seq.pct/notes.txt", "mine"},
        {"plasmid_Seq.pct/P009.pct", "<dir>"}},
       keptExtras},
  };
}

void Lay(const fs::path& root, const std::map<std::string, std::string>& tree) {
  for (const auto& [name, content] : tree) {
    if (content == "<dir>") {
      fs::create_directories(root / name);
    } else {
      Put(root / name, content);
    }
  }
}

TEST_F(PageFolderWrite, TheNewSetTakesThePlaceOfWhateverWasThereAndOnlyOldPagesGo) {
  for (const Start& start : Starts()) {
    SCOPED_TRACE(start.name);
    fs::remove_all(Target());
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
      fs::remove_all(Target());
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
  Lay(Root(), Starts()[2].before);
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

}  // namespace
