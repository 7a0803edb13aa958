// A test run at an X server of its own leaves no process behind: when it
// hangs and is ended at its bound, xvfb-run, the server, the test and the
// window manager it started end with it.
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
  testsupport::WindowManager wm;
  ASSERT_TRUE(wm.Running());
  std::ofstream pids(pidsFile);
  for (const pid_t pid : ProcessTree(::getppid())) pids << pid << "\n";
  pids.close();
  for (;;) ::pause();
}

TEST(XServerRun, AChildEndedAtItsBoundLeavesNoProcessBehind) {
  ASSERT_NE(QGuiApplication::platformName(), "xcb") << "runs a child at an X server from outside one";
  const QTemporaryDir folder;
  const std::string pidsFile = folder.filePath("pids").toStdString();
  const testsupport::ScopedEnv told(kPidsFile, pidsFile.c_str());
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
  // Should one have outlived it, it ends here all the same.
  for (const pid_t pid : pids)
    if (Runs(pid)) ::kill(pid, SIGKILL);
}

}  // namespace
