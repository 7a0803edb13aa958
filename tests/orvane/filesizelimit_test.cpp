// The program as a user starts it lets a write past the file-size limit
// (ulimit -f) fail, so that a save says why and cleans up, instead of being
// ended by SIGXFSZ in the middle of it: it ignores that signal from the
// start. (The saves' side is tested where they are made.)
#include <csignal>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "support/eventwait.h"

namespace {

// True when the process's status lists `signal` among the ignored ones.
bool Ignores(qint64 pid, int signal) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("SigIgn:", 0) == 0) return (std::stoull(line.substr(7), nullptr, 16) >> (signal - 1)) & 1;
  }
  return false;
}

TEST(ProgramStart, TheFileSizeLimitSignalIsIgnored) {
  const QString program = QCoreApplication::applicationDirPath() + "/Orvane";
  ASSERT_TRUE(QFileInfo::exists(program)) << "build the Orvane target";
  ASSERT_FALSE(Ignores(QCoreApplication::applicationPid(), SIGXFSZ)) << "the test program must not pass it on";
  QTemporaryDir config;
  QProcess orvane;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  environment.insert("XDG_CONFIG_HOME", config.path());
  orvane.setProcessEnvironment(environment);
  orvane.start(program, {});
  ASSERT_TRUE(orvane.waitForStarted());
  EXPECT_TRUE(ProcessEventsUntil([&orvane] { return Ignores(orvane.processId(), SIGXFSZ); }, 60000));
  orvane.kill();
  orvane.waitForFinished();
}

}  // namespace
