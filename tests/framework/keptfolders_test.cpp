// The folders a run apart (runapart) keeps where they are under /tmp: each
// by its own path and by the one it was given as, only where it lies under
// /tmp, and the mount points those need, outermost first. A folder of the
// test's stands in for /tmp.
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <QTemporaryDir>

#include "support/keptfolders.h"

namespace fs = std::filesystem;

namespace {

// The kept folders as "folder -> path under /tmp", folders from `root`.
std::vector<std::string> Listed(const std::vector<runapart::KeptFolder>& kept, const fs::path& root) {
  std::vector<std::string> listed;
  for (const runapart::KeptFolder& k : kept)
    listed.push_back(k.folder.lexically_relative(root).string() + " -> " + k.underTmp.string());
  return listed;
}

// root/tmp stands in for /tmp: a clone in it with its build folder, a link
// to the clone beside it, a link to the build folder one folder down, and a
// folder outside with a link into the clone.
class KeptFolders : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    root_ = fs::canonical(dir_.path().toStdString());
    fs::create_directories(root_ / "tmp/clone/build");
    fs::create_directories(root_ / "tmp/sub");
    fs::create_directories(root_ / "outside");
    fs::create_directory_symlink("clone", root_ / "tmp/link");
    fs::create_directory_symlink("../clone/build", root_ / "tmp/sub/buildlink");
    fs::create_directory_symlink(root_ / "tmp/clone", root_ / "outside/linkin");
    std::ofstream(root_ / "tmp/a-file") << "not a folder";
  }

  QTemporaryDir dir_;
  fs::path root_;
};

TEST_F(KeptFolders, EachFolderUnderTmpByItsOwnPathAndTheOneItWasGivenAs) {
  const struct {
    const char* name;
    std::vector<std::string> given;  // from root, or from the working folder where relative there
    const char* workingFolder;       // from root
    std::vector<std::string> expected;
  } cases[] = {
      {"a folder under /tmp", {"ROOT/tmp/clone"}, "outside", {"tmp/clone -> clone"}},
      {"a folder elsewhere", {"ROOT/outside"}, "outside", {}},
      {"/tmp itself", {"ROOT/tmp"}, "outside", {}},
      {"a link under /tmp", {"ROOT/tmp/link"}, "outside", {"tmp/clone -> clone", "tmp/clone -> link"}},
      {"a link elsewhere into /tmp", {"ROOT/outside/linkin"}, "outside", {"tmp/clone -> clone"}},
      {"'..' after a link names another folder", {"ROOT/tmp/sub/buildlink/.."}, "outside", {"tmp/clone -> clone"}},
      {"a path from the working folder",
       {"build"},
       "tmp/clone",
       {"tmp/clone/build -> clone/build", "tmp/clone -> clone"}},
      {"a working folder under /tmp", {}, "tmp/clone/build", {"tmp/clone/build -> clone/build"}},
      {"a working folder through a link", {}, "tmp/link", {"tmp/clone -> clone", "tmp/clone -> link"}},
      {"nested kept folders, in their order",
       {"ROOT/tmp/clone/build", "ROOT/tmp/clone"},
       "outside",
       {"tmp/clone/build -> clone/build", "tmp/clone -> clone"}},
      {"one folder by two paths, once each", {"ROOT/tmp/clone/", "ROOT/tmp/clone"}, "outside", {"tmp/clone -> clone"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> given;
    for (std::string path : c.given)
      given.push_back(path.rfind("ROOT/", 0) == 0 ? (root_ / path.substr(5)).string() : path);
    std::string error;
    const auto kept = runapart::FoldersToKeep(given, root_ / c.workingFolder, root_ / "tmp", error);
    EXPECT_EQ(error, "") << c.name;
    EXPECT_EQ(Listed(kept, root_), c.expected) << c.name;
  }
}

TEST_F(KeptFolders, AGivenPathThatIsNoFolderIsRefused) {
  for (const char* path : {"tmp/missing", "tmp/a-file"}) {
    std::string error;
    const auto kept = runapart::FoldersToKeep({(root_ / path).string()}, root_ / "outside", root_ / "tmp", error);
    EXPECT_EQ(error, "no folder to keep: " + (root_ / path).string());
    EXPECT_TRUE(kept.empty()) << path;
  }
}

// PWD names the working folder where it is an absolute path of it, through a
// link too; else the folder's own path stands.
TEST_F(KeptFolders, TheWorkingFolderByTheNameItsCallerGave) {
  const fs::path current = root_ / "tmp/clone";
  const std::string link = (root_ / "tmp/link").string();
  const std::string other = (root_ / "outside").string();
  const struct {
    const char* name;
    const char* pwd;
    fs::path expected;
  } cases[] = {
      {"through a link", link.c_str(), link},
      {"another folder", other.c_str(), current},
      {"a relative name", "tmp/link", current},
      {"no PWD", nullptr, current},
  };
  for (const auto& c : cases) EXPECT_EQ(runapart::WorkingFolderAsNamed(c.pwd, current), c.expected) << c.name;
  EXPECT_EQ(runapart::WorkingFolderAsNamed(".", fs::current_path()), fs::current_path()) << "a relative name of it";
}

// Every folder on the way to each mount point is made once, outermost first,
// and none that is there already.
TEST_F(KeptFolders, MountPointsAreMadeOutermostFirstOnce) {
  const fs::path run = root_ / "run";
  fs::create_directories(run / "there");
  const std::vector<runapart::KeptFolder> kept = {
      {root_ / "tmp/clone/build", "a/b"}, {root_ / "tmp/clone", "a"}, {root_ / "tmp/link", "a/c"}, {root_, "there/d"}};
  const std::vector<fs::path> expected = {run / "a", run / "a/b", run / "a/c", run / "there/d"};
  EXPECT_EQ(runapart::MountPointsToMake(run, kept), expected);
}

}  // namespace
