// A test run at an X server of its own leaves nothing behind: when it
// hangs and is ended at its bound, or when the test program is killed with
// every process under it as the run hangs (as ctest ends a program at its
// timeout), xvfb-run, the server, the test and the window manager it
// started end with it, and the run's temporary folder goes; however it
// ends, its server's lock file and socket go with the server.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>

#include "support/eventwait.h"
#include "support/scopedenv.h"
#include "support/xserver.h"

namespace {

constexpr const char* kPidsFile = "ORVANE_TEST_XSERVER_PIDS";
constexpr const char* kServerFile = "ORVANE_TEST_XSERVER_SERVER";
constexpr const char* kFolderFile = "ORVANE_TEST_XSERVER_FOLDER";

// The lock file and socket an X server of display `number` keeps while it
// runs.
std::string LockFile(const std::string& number) { return "/tmp/.X" + number + "-lock"; }
std::string Socket(const std::string& number) { return "/tmp/.X11-unix/X" + number; }

// Writes the display's number and its server's process id, as its lock
// file names it, to the file kServerFile names.
void TellTheServer() {
  const char* serverFile = std::getenv(kServerFile);
  const char* display = std::getenv("DISPLAY");
  if (serverFile == nullptr || display == nullptr || display[0] != ':') return;
  const std::string number = display + 1;
  pid_t server = 0;
  std::ifstream(LockFile(number)) >> server;
  std::ofstream(serverFile) << number << " " << server << "\n";
}

// What the server that serverFile tells of left behind: "" when nothing. A
// server started since on the same display has a lock file of its own,
// naming it, and the socket with it.
std::string ServerLeftovers(const std::string& serverFile) {
  std::string number;
  pid_t server = 0;
  std::ifstream(serverFile) >> number >> server;
  if (number.empty() || server <= 0) return "the child never told its server";
  const bool socketStays = ::access(Socket(number).c_str(), F_OK) == 0;
  pid_t locked = 0;
  std::ifstream lock(LockFile(number));
  if (lock.is_open() && !(lock >> locked)) locked = -1;
  if (locked == server) return LockFile(number) + " of the ended server stays";
  if (!lock.is_open() && socketStays) return Socket(number) + " of the ended server stays";
  return {};
}

// `pid` and every process under it.
std::vector<pid_t> ProcessTree(pid_t pid) {
  std::vector<pid_t> tree = {pid};
  std::ifstream children("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children");
  for (pid_t child; children >> child;)
    for (const pid_t under : ProcessTree(child)) tree.push_back(under);
  return tree;
}

// Whether `pid` runs: it exists and is no zombie waiting for its parent.
bool Runs(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return false;
  const size_t state = line.rfind(')') + 2;
  return state < line.size() && line[state] != 'Z';
}

// Run by the tests below under xvfb-run: writes the run's temporary folder
// and the processes xvfb-run has started, a window manager of its own among
// them, and hangs.
TEST(XServerRun, DISABLED_HangsWithAWindowManager) {
  const char* pidsFile = std::getenv(kPidsFile);
  if (pidsFile == nullptr) return;
  TellTheServer();
  if (const char* folderFile = std::getenv(kFolderFile)) std::ofstream(folderFile) << std::getenv("TMPDIR");
  testsupport::WindowManager wm;
  ASSERT_TRUE(wm.Running());
  std::ofstream pids(pidsFile);
  for (const pid_t pid : ProcessTree(::getppid())) pids << pid << "\n";
  pids.close();
  for (;;) ::pause();
}

// Run by the test below under xvfb-run: tells its server and passes.
TEST(XServerRun, DISABLED_TellsItsServer) { TellTheServer(); }

TEST(XServerRun, AChildThatPassesLeavesNoLockFileOrSocketOfItsServer) {
  ASSERT_NE(QGuiApplication::platformName(), "xcb") << "runs a child at an X server from outside one";
  const QTemporaryDir folder;
  const std::string serverFile = folder.filePath("server").toStdString();
  const testsupport::ScopedEnv toldServer(kServerFile, serverFile.c_str());
  testsupport::RanUnderAnXServer("XServerRun.DISABLED_TellsItsServer");
  EXPECT_EQ(ServerLeftovers(serverFile), "");
}

// The files in which the hanging test tells of its run, told to it through
// the environment while this lives.
class HangingRunFiles {
 public:
  HangingRunFiles()
      : pids_(kPidsFile, PidsFile().c_str()),
        server_(kServerFile, ServerFile().c_str()),
        folderFile_(kFolderFile, FolderFile().c_str()) {}

  std::string ServerFile() const { return folder_.filePath("server").toStdString(); }

  // The processes of the run: xvfb-run, the server, the test and its window
  // manager, once the test has got to its hang.
  std::vector<pid_t> Pids() const {
    std::vector<pid_t> pids;
    std::ifstream written(PidsFile());
    for (pid_t pid; written >> pid;) pids.push_back(pid);
    return pids;
  }

  // The run's temporary folder; "" until the test has told it.
  std::string RunFolder() const {
    std::string path;
    std::getline(std::ifstream(FolderFile()), path);
    return path;
  }

 private:
  std::string PidsFile() const { return folder_.filePath("pids").toStdString(); }
  std::string FolderFile() const { return folder_.filePath("folder").toStdString(); }

  const QTemporaryDir folder_;  // made first: the others name its files
  const testsupport::ScopedEnv pids_;
  const testsupport::ScopedEnv server_;
  const testsupport::ScopedEnv folderFile_;
};

// What the run told of outlived it: its processes (killed here all the
// same), its server's lock file or socket, its folder. "" when nothing,
// once they have had the guard's time to end.
std::string RunLeftovers(const HangingRunFiles& run) {
  const std::vector<pid_t> pids = run.Pids();
  const std::string folder = run.RunFolder();
  if (pids.size() < 4 || folder.empty()) return "the run never got to its hang";
  const auto anyRuns = [&pids] {
    for (const pid_t pid : pids)
      if (Runs(pid)) return true;
    return false;
  };
  std::string left;
  if (!ProcessEventsUntil([&] { return !anyRuns(); }, 20000)) left += "a process of the run outlived it; ";
  if (!ProcessEventsUntil([&] { return ::access(folder.c_str(), F_OK) != 0; }, 5000))
    left += "its folder " + folder + " stays; ";
  left += ServerLeftovers(run.ServerFile());
  for (const pid_t pid : pids)
    if (Runs(pid)) ::kill(pid, SIGKILL);
  return left;
}

TEST(XServerRun, AChildEndedAtItsBoundLeavesNoProcessLockFileSocketOrFolderBehind) {
  ASSERT_NE(QGuiApplication::platformName(), "xcb") << "runs a child at an X server from outside one";
  const HangingRunFiles run;
  EXPECT_NONFATAL_FAILURE(
      testsupport::RanUnderAnXServer("XServerRun.DISABLED_HangsWithAWindowManager", nullptr, std::chrono::seconds(15)),
      "ended at its bound");
  EXPECT_EQ(RunLeftovers(run), "");
}

// A run ends with the program's time (ORVANE_TEST_SECONDS) when that ends
// before the run's own bound, and none starts once it has run out.
TEST(XServerRun, AChildEndsWithinTheProgramsTime) {
  ASSERT_NE(QGuiApplication::platformName(), "xcb") << "runs a child at an X server from outside one";
  {
    const HangingRunFiles run;
    using namespace std::chrono;
    const auto ran = duration_cast<seconds>(steady_clock::now() - testsupport::kProgramStart);
    const testsupport::ScopedEnv time("ORVANE_TEST_SECONDS", std::to_string(ran.count() + 20).c_str());
    constexpr auto kOwnBound = minutes(5);
    const auto started = steady_clock::now();
    EXPECT_NONFATAL_FAILURE(
        testsupport::RanUnderAnXServer("XServerRun.DISABLED_HangsWithAWindowManager", nullptr, kOwnBound),
        "ended at its bound");
    EXPECT_LT(steady_clock::now() - started, kOwnBound) << "the run went on past the program's time";
    EXPECT_EQ(RunLeftovers(run), "");
  }
  const QTemporaryDir folder;
  const std::string serverFile = folder.filePath("server").toStdString();
  const testsupport::ScopedEnv toldServer(kServerFile, serverFile.c_str());
  const testsupport::ScopedEnv timeOut("ORVANE_TEST_SECONDS", "0");
  EXPECT_NONFATAL_FAILURE(testsupport::RanUnderAnXServer("XServerRun.DISABLED_TellsItsServer"), "has run out");
  EXPECT_FALSE(QFile::exists(QString::fromStdString(serverFile))) << "a run started";
}

// Run by the test below in a new process of this program: runs the hanging
// test at an X server of its own, where the program is killed.
TEST(XServerRun, DISABLED_RunsTheHangingTestAtAnXServer) {
  testsupport::RanUnderAnXServer("XServerRun.DISABLED_HangsWithAWindowManager");
}

TEST(XServerRun, AProgramKilledWithEveryProcessUnderItLeavesNoProcessLockFileSocketOrFolderOfItsRunBehind) {
  ASSERT_NE(QGuiApplication::platformName(), "xcb") << "runs a child at an X server from outside one";
  const HangingRunFiles run;
  // The killed program's own temporary folders stay in it.
  const QTemporaryDir programsTemporary;
  QProcess program;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("TMPDIR", programsTemporary.path());
  program.setProcessEnvironment(environment);
  program.setProcessChannelMode(QProcess::MergedChannels);
  program.start(
      QCoreApplication::applicationFilePath(),
      {"--gtest_also_run_disabled_tests", "--gtest_filter=XServerRun.DISABLED_RunsTheHangingTestAtAnXServer"});
  const bool hangs = ProcessEventsUntil([&] { return run.Pids().size() >= 4; }, 60000);
  // As ctest ends a program at its timeout: it and every process under it,
  // each stopped, then killed.
  const std::vector<pid_t> tree = ProcessTree(static_cast<pid_t>(program.processId()));
  for (const pid_t pid : tree) ::kill(pid, SIGSTOP);
  for (const pid_t pid : tree) ::kill(pid, SIGKILL);
  program.waitForFinished();
  ASSERT_TRUE(hangs) << "the run never got to its hang: " << program.readAll().toStdString();
  EXPECT_EQ(RunLeftovers(run), "");
}

}  // namespace
