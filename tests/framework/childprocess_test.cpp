// The tests' child processes answer how they ended, whatever the part of a
// test they run does, and never go on into the test program: a child that
// threw once ran the rest of the tests as a second copy of the program and
// hung at its exit. A child meant to run as an unprivileged user runs
// nothing where that user cannot reach the folder it works in.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>
#include <QTemporaryDir>

#include "support/childprocess.h"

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

}  // namespace
