// The tests' child processes answer how they ended, whatever the part of a
// test they run does, and never go on into the test program: a child that
// threw once ran the rest of the tests as a second copy of the program and
// hung at its exit. A child that answers nothing is ended within its bound
// with every process it started, a child that answered ends with them at
// once, and nothing a child runs outlives the test program; a child that
// yields or paints is stopped, saying so. A child meant to run as an
// unprivileged user runs nothing where that user cannot reach the folder it
// works in, or is not there at all, and has a temporary folder of its own.
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QLabel>
#include <QTemporaryDir>

#include "support/childprocess.h"
#include "support/ownnamespaces.h"
#include "support/scopedenv.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// A pipe that the processes of a hung child hold open: each says its pid
// in it and hangs. Its end shows that every one of them has ended; any
// left when the test gives up are killed, so that a failing test leaves
// nothing running.
class Lifeline {
 public:
  Lifeline() {
    if (::pipe2(fds_, O_CLOEXEC) != 0) fds_[0] = fds_[1] = -1;
  }
  ~Lifeline() {
    if (!ended_)
      for (const pid_t pid : pids_) ::kill(pid, SIGKILL);
    for (const int fd : fds_)
      if (fd >= 0) ::close(fd);
  }
  Lifeline(const Lifeline&) = delete;
  Lifeline& operator=(const Lifeline&) = delete;

  // In a process of the child: says its pid, tells `told` (a pipe's write
  // end, if any) that it did, then hangs.
  [[noreturn]] void Hang(int told = -1) const {
    const pid_t pid = ::getpid();
    if (::write(fds_[1], &pid, sizeof pid) != sizeof pid) ::_exit(1);
    if (told >= 0 && ::write(told, "!", 1) != 1) ::_exit(1);
    for (;;) ::pause();
  }
  // In a process of the child: starts a process of its own that hangs, and
  // returns once it has said so, so that a kill of the child that follows
  // finds it there on a busy machine too.
  void StartHangingProcess() const {
    if (!ForkedAndSaid([this](int told) { Hang(told); })) ::_exit(1);
  }
  // In a process of the child: starts a program in a session of its own
  // (setsid, as a daemon starts) that hangs holding the lifeline, which the
  // child's channel is closed to; returns once it has said its pid.
  void StartProgramInASessionOfItsOwn() const {
    const bool started = ForkedAndSaid([this](int told) {
      const pid_t pid = ::getpid();
      if (::setsid() < 0 || ::write(fds_[1], &pid, sizeof pid) != sizeof pid || ::dup2(fds_[1], kHeld) != kHeld ||
          ::write(told, "!", 1) != 1)
        ::_exit(1);
      ::execl("/bin/sleep", "sleep", "600", static_cast<char*>(nullptr));
      ::_exit(127);
    });
    if (!started) ::_exit(1);
  }
  // Forks a process that runs `body` with the write end of a pipe, on
  // which it tells that it has said its pid; whether that word came.
  template <typename Body>
  static bool ForkedAndSaid(Body body) {
    int said[2];
    if (::pipe2(said, O_CLOEXEC) != 0) return false;
    if (::fork() == 0) {
      ::close(said[0]);
      body(said[1]);
      ::_exit(1);
    }
    ::close(said[1]);
    char byte = 0;
    const ssize_t n = ::read(said[0], &byte, 1);
    ::close(said[0]);
    return n == 1;
  }
  // In the test, once the child's run has returned: whether every process
  // that held the lifeline ended within `wait`.
  bool AllEnded(std::chrono::milliseconds wait) {
    ::close(std::exchange(fds_[1], -1));
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      pollfd readable{fds_[0], POLLIN, 0};
      if (left.count() <= 0 || ::poll(&readable, 1, int(left.count())) <= 0) return false;
      pid_t pid = 0;
      const ssize_t n = ::read(fds_[0], &pid, sizeof pid);
      if (n == 0) return ended_ = true;
      if (n == sizeof pid) pids_.push_back(pid);
    }
  }
  // How many processes said they hang.
  size_t Hung() const { return pids_.size(); }

 private:
  // The lifeline's descriptor in a program started, kept across its exec.
  static constexpr int kHeld = 100;
  int fds_[2];
  std::vector<pid_t> pids_;
  bool ended_ = false;
};

// Far more than the killing of a hung child takes, at any load.
constexpr std::chrono::milliseconds kEndWait = 30s;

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

// What a child starts: a process it forks, and a program in a session of
// its own (as a daemon starts), which a kill of the child's process group
// misses.
const struct {
  const char* name;
  void (Lifeline::*start)() const;
} kStarted[] = {{"a process it forked", &Lifeline::StartHangingProcess},
                {"a program in a session of its own", &Lifeline::StartProgramInASessionOfItsOwn}};

// A child that answers nothing is killed at its bound with the processes it
// started. A short bound stands in for the two minutes a child has.
TEST(ChildProcess, AChildThatAnswersNothingIsKilledWithTheProcessesItStarted) {
  for (const auto& row : kStarted) {
    const testsupport::ChildBoundForTests bound(2s);
    Lifeline lifeline;
    const std::string answer = testsupport::InChild([&]() -> std::string {
      (lifeline.*row.start)();
      lifeline.Hang();
    });
    EXPECT_EQ(answer.rfind("answered nothing within ", 0), 0u) << row.name << ": " << answer;
    EXPECT_TRUE(lifeline.AllEnded(kEndWait)) << row.name << ": a process of the child lives on";
    EXPECT_EQ(lifeline.Hung(), 2u) << row.name << ": the child was killed before it hung";
  }
}

// A child that answers ends with every process it started, at once: one it
// forked holds its channel, and its answer is read all the same.
TEST(ChildProcess, AChildThatAnsweredEndsWithEveryProcessItStarted) {
  for (const auto& row : kStarted) {
    const testsupport::ChildBoundForTests bound(kEndWait);
    Lifeline lifeline;
    const std::string answer = testsupport::InChild([&] {
      (lifeline.*row.start)();
      return std::string("answered");
    });
    EXPECT_EQ(answer, "answered") << row.name;
    EXPECT_TRUE(lifeline.AllEnded(kEndWait)) << row.name << ": lives on";
    EXPECT_EQ(lifeline.Hung(), 1u) << row.name << ": never started";
  }
}

// A forked child that runs the event loop or paints stops at once and says
// so, where it would wait for threads the fork did not copy.
TEST(ChildProcess, AChildThatYieldsOrPaintsIsStoppedSayingSo) {
  const struct {
    const char* name;
    std::string (*body)();
    std::string answer;
  } rows[] = {
      {"yields",
       [] {
         QCoreApplication::processEvents();
         return std::string("went on");
       },
       "ran the event loop (a yield, processEvents)"},
      {"paints",
       [] {
         QLabel label("painted");
         label.resize(40, 20);
         label.grab();
         return std::string("went on");
       },
       "painted"},
  };
  for (const auto& row : rows)
    EXPECT_EQ(testsupport::InChild(row.body), "the child failed: a forked child of the test program " + row.answer +
                                                  ", which only the test program itself may do: the child is stopped")
        << row.name;
}

// With no time left (the program's has run out) a child is killed at once,
// whether it has begun or not.
TEST(ChildProcess, AChildWithNoTimeLeftIsKilledAtOnce) {
  const testsupport::ChildBoundForTests none(0ms);
  const std::string answer = testsupport::InChild([] {
    ::poll(nullptr, 0, int(kEndWait.count()));
    return std::string("not killed");
  });
  EXPECT_EQ(answer, "answered nothing within 0 ms, and was killed");
}

// A child inside a child, as the unprivileged user (where root runs the
// tests): root's temporary folder is one of the test's, which that user
// reaches.
class ChildInsideAChild : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const std::string missing = testsupport::UnprivilegedUserMissing(); !missing.empty()) GTEST_SKIP() << missing;
    ASSERT_TRUE(dir.isValid()) << dir.errorString().toStdString();
    fs::permissions(folder, fs::perms(0755));
  }

  const QTemporaryDir dir;
  const fs::path folder = dir.path().toStdString();
  const testsupport::ScopedEnv tmpdir{"TMPDIR", folder.c_str()};
  Lifeline lifeline;
};

// One that hangs is ended within its parent's time, with what it started,
// so that its parent answers; as the unprivileged user, his temporary
// folder goes, with what he was writing into it.
TEST_F(ChildInsideAChild, IsEndedBeforeItsParent) {
  const testsupport::ChildBoundForTests bound(4s);
  const std::string answer = testsupport::InChild([&]() -> std::string {
    const testsupport::ChildAnswer inner = testsupport::InChildUnprivileged(folder, [&]() -> std::string {
      // Root's child has a temporary folder of its own to write.
      if (fs::temp_directory_path() != folder) std::ofstream(fs::temp_directory_path() / "written") << "half";
      lifeline.StartHangingProcess();
      lifeline.Hang();
    });
    return inner.text ? "inner: " + *inner.text : "inner not run: " + inner.notRun;
  });
  if (answer.rfind("inner not run: ", 0) == 0) GTEST_SKIP() << answer;
  EXPECT_EQ(answer.rfind("inner: answered nothing within ", 0), 0u) << answer;
  EXPECT_TRUE(lifeline.AllEnded(kEndWait)) << "a process of the child lives on";
  EXPECT_EQ(lifeline.Hung(), 2u) << "the child was killed before it hung";
  EXPECT_TRUE(fs::is_empty(folder)) << "the child's temporary folder stays";
}

// One whose parent ends (as the test program may be killed) ends with it,
// also as the unprivileged user, with every process it started and its
// temporary folder: nothing it runs holds the test program's output for
// good.
TEST_F(ChildInsideAChild, EndsWithItsParent) {
  const testsupport::ChildBoundForTests bound(kEndWait);
  int hung[2];
  ASSERT_EQ(::pipe2(hung, O_CLOEXEC), 0);
  const std::string answer = testsupport::InChild([&]() -> std::string {
    // Kills this child once the one inside it has hung.
    if (::fork() == 0) {
      ::close(hung[1]);
      pollfd said{hung[0], POLLIN, 0};
      char byte = 0;
      if (::poll(&said, 1, int(kEndWait.count())) == 1 && ::read(hung[0], &byte, 1) == 1) ::kill(::getppid(), SIGKILL);
      ::_exit(0);
    }
    const testsupport::ChildAnswer inner = testsupport::InChildUnprivileged(folder, [&]() -> std::string {
      std::ofstream(fs::temp_directory_path() / "written") << "half";
      lifeline.StartHangingProcess();
      lifeline.StartProgramInASessionOfItsOwn();
      lifeline.Hang(hung[1]);
    });
    return "the child was not killed: " + inner.text.value_or(inner.notRun);
  });
  ::close(hung[0]);
  ::close(hung[1]);
  EXPECT_EQ(answer, "ended by signal 9 (Killed)");
  EXPECT_TRUE(lifeline.AllEnded(kEndWait)) << "the child's child, or a process it started, lives on";
  EXPECT_EQ(lifeline.Hung(), 3u);
  EXPECT_TRUE(fs::is_empty(folder)) << "the child's temporary folder stays";
}

// A child's answer is read as it ends, while a program it started still
// runs: that program does not hold the child's channel open.
TEST(ChildProcess, AChildAnswersWhileAProgramItStartedRuns) {
  const testsupport::ChildBoundForTests bound(kEndWait);
  // The program runs until the test lets go of its input.
  int input[2];
  ASSERT_EQ(::pipe2(input, O_CLOEXEC), 0);
  const std::string answer = testsupport::InChild([&]() -> std::string {
    if (::fork() == 0) {
      ::dup2(input[0], STDIN_FILENO);
      ::execl("/bin/cat", "cat", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    return "answered";
  });
  ::close(input[0]);
  ::close(input[1]);
  EXPECT_EQ(answer, "answered");
}

// In a user namespace that maps root alone (a container's), root has no
// user nobody: his unprivileged child runs nothing and says so, and nothing
// is given to that user.
TEST(ChildProcess, AnUnprivilegedChildRunsNothingWhereThatUserIsNotThere) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root's child changes its user";
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid()) << dir.errorString().toStdString();
  const fs::path file = fs::path(dir.path().toStdString()) / "his";
  std::ofstream(file) << "his";
  const testsupport::ScopedEnv tmpdir("TMPDIR", dir.path().toStdString().c_str());
  const testsupport::ChildAnswer answer = testsupport::InPreparedChild(
      []() -> std::string {
        const std::string refused = testsupport::EnterOwnUserNamespace();
        return refused.empty() ? "" : "no user namespace of root's own: " + refused;
      },
      [&]() -> std::string {
        if (!testsupport::OwnedByTheUnprivilegedUser(file)) return "not given to the user";
        const testsupport::ChildAnswer unprivileged =
            testsupport::InChildUnprivileged(dir.path().toStdString(), [] { return std::string(); });
        return unprivileged.text ? "ran" : unprivileged.notRun;
      });
  if (!answer.text) GTEST_SKIP() << answer.notRun;
  EXPECT_EQ(*answer.text, "the unprivileged user nobody (65534) is not there: /proc/self/uid_map maps no such id");
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 0u) << "the file was given away";
  EXPECT_EQ(fs::directory_iterator(dir.path().toStdString())->path(), file) << "a temporary folder was made";
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path().toStdString()), fs::directory_iterator()), 1);
}

// Root's child becomes "nobody" and runs where nobody reaches the folder;
// inside a folder only root may enter, it runs nothing and says why. Both
// folders lie in the test's temporary folder: where nobody cannot reach
// that one (inside a private folder), the test skips, saying why.
TEST(ChildProcess, AnUnprivilegedChildRunsOnlyWhereItReachesItsFolder) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root's child changes its user";
  const QTemporaryDir dir;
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
  if (!reached.text) GTEST_SKIP() << reached.notRun;
  ASSERT_EQ(*reached.text, "65534");
  const testsupport::ChildAnswer refused = testsupport::InChildUnprivileged(inside, user);
  EXPECT_EQ(refused.text, std::nullopt) << "ran as " << refused.text.value_or("");
  EXPECT_NE(refused.notRun.find("cannot reach " + inside.string()), std::string::npos) << refused.notRun;
}

// Root's child has a temporary folder it may write, in root's, whatever
// root's is: one that only root writes (mode 755), where a print's spool
// once failed with "Permission denied". Where that user cannot reach
// root's (mode 700), the child runs nothing and says why. The child's
// folder goes once it has ended. Both lie in the test's temporary folder:
// where nobody cannot reach that one, the test skips, saying why.
TEST(ChildProcess, AnUnprivilegedChildWritesATemporaryFolderOfItsOwn) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root's child changes its user";
  const QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid()) << dir.errorString().toStdString();
  fs::permissions(dir.path().toStdString(), fs::perms(0755));
  const testsupport::ChildAnswer reached =
      testsupport::InChildUnprivileged(dir.path().toStdString(), [] { return std::string(); });
  if (!reached.text) GTEST_SKIP() << reached.notRun;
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
