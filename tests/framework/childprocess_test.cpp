// The tests' child processes answer how they ended, whatever the part of a
// test they run does, and never go on into the test program: a child that
// threw once ran the rest of the tests as a second copy of the program and
// hung at its exit. A child meant to run as an unprivileged user runs
// nothing where that user cannot reach the folder it works in, and has a
// temporary folder of its own.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>
#include <QTemporaryDir>

#include "support/childprocess.h"
#include "support/scopedenv.h"

namespace fs = std::filesystem;

namespace {

TEST(ChildProcess, AChildAnswersHowItEnded) {
  const pid_t test = ::getpid();
  const struct {
    const char* name;
    std::string (*body)();
    std::string answer;
  } rows[] = {
      {"answered", [] { return std::string("its answer"); }, "its answer"},
      {"threw an exception", []() -> std::string { throw std::runtime_error("no folder"); },
       "the child failed: threw: no folder"},
      {"threw something else", []() -> std::string { throw 7; }, "the child failed: threw"},
      {"ended by a signal",
       []() -> std::string {
         std::raise(SIGKILL);
         return "";
       },
       "ended by signal 9 (Killed)"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(testsupport::InChild(row.body), row.answer) << row.name;
    // A child that went on would come back here too.
    ASSERT_EQ(::getpid(), test) << row.name << ": the child went on into the tests";
  }
}

// Root's child becomes "nobody" and runs where nobody reaches the folder;
// inside a folder only root may enter, it runs nothing and says why. Both
// folders lie in the system's temporary folder, which every user reaches,
// so the check is made wherever the test's own temporary folder lies (a
// private one included).
TEST(ChildProcess, AnUnprivilegedChildRunsOnlyWhereItReachesItsFolder) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root's child changes its user";
  const QTemporaryDir dir(QString(P_tmpdir) + "/childprocess-XXXXXX");
  ASSERT_TRUE(dir.isValid()) << dir.errorString().toStdString();
  const fs::path open = fs::path(dir.path().toStdString()) / "open";
  const fs::path closed = fs::path(dir.path().toStdString()) / "private";
  const fs::path inside = closed / "open";
  fs::create_directories(open);
  fs::create_directories(inside);
  fs::permissions(dir.path().toStdString(), fs::perms(0755));
  fs::permissions(open, fs::perms(0777));
  fs::permissions(closed, fs::perms(0700));
  fs::permissions(inside, fs::perms(0777));
  const auto user = [] { return std::to_string(::getuid()); };

  const testsupport::ChildAnswer reached = testsupport::InChildUnprivileged(open, user);
  ASSERT_EQ(reached.text, "65534") << reached.notRun;
  const testsupport::ChildAnswer refused = testsupport::InChildUnprivileged(inside, user);
  EXPECT_EQ(refused.text, std::nullopt) << "ran as " << refused.text.value_or("");
  EXPECT_NE(refused.notRun.find("cannot reach " + inside.string()), std::string::npos) << refused.notRun;
}

// Root's child has a temporary folder it may write, in root's, whatever
// root's is: one that only root writes (mode 755), where a print's spool
// once failed with "Permission denied". Where that user cannot reach
// root's (mode 700), the child runs nothing and says why. The child's
// folder goes once it has ended.
TEST(ChildProcess, AnUnprivilegedChildWritesATemporaryFolderOfItsOwn) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root's child changes its user";
  const QTemporaryDir dir(QString(P_tmpdir) + "/childprocess-XXXXXX");
  ASSERT_TRUE(dir.isValid()) << dir.errorString().toStdString();
  fs::permissions(dir.path().toStdString(), fs::perms(0755));
  const fs::path open = fs::path(dir.path().toStdString()) / "open";
  const fs::path rootsTmp = fs::path(dir.path().toStdString()) / "roots-tmp";
  fs::create_directories(open);
  fs::create_directories(rootsTmp);
  fs::permissions(open, fs::perms(0777));
  const auto writesItsTemporaryFolder = [&rootsTmp]() -> std::string {
    const fs::path tmp = fs::temp_directory_path();
    if (!std::ofstream(tmp / "written")) return "not written in " + tmp.string();
    fs::remove(tmp / "written");
    return tmp.parent_path() == rootsTmp ? "" : "its temporary folder is " + tmp.string();
  };
  const struct {
    const char* name;
    fs::perms rootsMode;
    bool runs;
  } rows[] = {{"root's temporary folder of mode 755", fs::perms(0755), true},
              {"root's temporary folder of mode 700", fs::perms(0700), false}};
  for (const auto& row : rows) {
    const std::string name = row.name;
    fs::permissions(rootsTmp, row.rootsMode);
    const testsupport::ScopedEnv tmpdir("TMPDIR", rootsTmp.c_str());
    const testsupport::ChildAnswer answer = testsupport::InChildUnprivileged(open, writesItsTemporaryFolder);
    if (row.runs) {
      EXPECT_EQ(answer.text, "") << name << ": " << answer.notRun;
    } else {
      EXPECT_EQ(answer.text, std::nullopt) << name << ": ran, and answered " << answer.text.value_or("");
      EXPECT_NE(answer.notRun.find("cannot reach " + rootsTmp.string() + "/"), std::string::npos) << answer.notRun;
    }
    EXPECT_TRUE(fs::is_empty(rootsTmp)) << name << ": the child's temporary folder stays";
  }
}

}  // namespace
