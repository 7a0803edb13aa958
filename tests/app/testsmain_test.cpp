// The tests' main as the window tests rely on it: it runs each test of a
// window program with the program's event pump and fails the test that
// yields outside any job while a window is open, the one check that sees a
// command of a window yield outside its job.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include "framework/scheduler.h"
#include "framework/window.h"

namespace {

constexpr char kYieldingChild[] = "ORVANE_TESTS_MAIN_YIELDING_CHILD";

TEST(TestsMain, FailsAWindowTestThatYieldsOutsideAnyJob) {
  if (qEnvironmentVariableIsSet(kYieldingChild)) {
    // The child: a window is open and the test yields with no job running.
    const rb::Window window(100, 100, "Open");
    rb::YieldToScheduler();
    return;
  }
  QProcess child;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(kYieldingChild, "1");
  child.setProcessEnvironment(environment);
  child.setProcessChannelMode(QProcess::MergedChannels);
  child.start(QCoreApplication::applicationFilePath(),
              {"--gtest_filter=TestsMain.FailsAWindowTestThatYieldsOutsideAnyJob"});
  ASSERT_TRUE(child.waitForFinished(300000));
  const std::string output = QString::fromUtf8(child.readAll()).toStdString();
  EXPECT_NE(child.exitCode(), 0) << output;
  EXPECT_NE(output.find("[  FAILED  ] TestsMain.FailsAWindowTestThatYieldsOutsideAnyJob"), std::string::npos) << output;
  EXPECT_NE(output.find("a yield that may deliver events ran outside any job (rb::Job)"), std::string::npos) << output;
}

}  // namespace
