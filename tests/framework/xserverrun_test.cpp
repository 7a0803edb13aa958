// A test run at an X server of its own leaves nothing behind: when it
// hangs and is ended at its bound, xvfb-run, the server, the test and the
// window manager it started end with it; however it ends, its server's lock
// file and socket go with the server.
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

#include <QGuiApplication>
#include <QTemporaryDir>

#include "support/eventwait.h"
#include "support/scopedenv.h"
#include "support/xserver.h"

namespace {

constexpr const char* kPidsFile = "ORVANE_TEST_XSERVER_PIDS";
constexpr const char* kServerFile = "ORVANE_TEST_XSERVER_SERVER";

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

// Run by the test below under xvfb-run: writes the processes xvfb-run has
// started, a window manager of its own among them, and hangs.
TEST(XServerRun, DISABLED_HangsWithAWindowManager) {
  const char* pidsFile = std::getenv(kPidsFile);
  if (pidsFile == nullptr) return;
  TellTheServer();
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

TEST(XServerRun, AChildEndedAtItsBoundLeavesNoProcessLockFileOrSocketBehind) {
  ASSERT_NE(QGuiApplication::platformName(), "xcb") << "runs a child at an X server from outside one";
  const QTemporaryDir folder;
  const std::string pidsFile = folder.filePath("pids").toStdString();
  const std::string serverFile = folder.filePath("server").toStdString();
  const testsupport::ScopedEnv told(kPidsFile, pidsFile.c_str());
  const testsupport::ScopedEnv toldServer(kServerFile, serverFile.c_str());
  EXPECT_NONFATAL_FAILURE(
      testsupport::RanUnderAnXServer("XServerRun.DISABLED_HangsWithAWindowManager", nullptr, std::chrono::seconds(15)),
      "ended at its bound");
  std::vector<pid_t> pids;
  std::ifstream written(pidsFile);
  for (pid_t pid; written >> pid;) pids.push_back(pid);
  // xvfb-run, the server, the test and its window manager.
  ASSERT_GE(pids.size(), 4U) << "the child never got to its hang";
  const auto anyRuns = [&pids] {
    for (const pid_t pid : pids)
      if (Runs(pid)) return true;
    return false;
  };
  EXPECT_TRUE(ProcessEventsUntil([&] { return !anyRuns(); }, 5000)) << "a process of the run outlived it";
  EXPECT_EQ(ServerLeftovers(serverFile), "");
  // Should one have outlived it, it ends here all the same.
  for (const pid_t pid : pids)
    if (Runs(pid)) ::kill(pid, SIGKILL);
}

}  // namespace
