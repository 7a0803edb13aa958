// Test entry: a headless QApplication, a private preferences folder so no
// test ever touches the user's own settings, and the check of yields: a
// yield outside any job that may deliver events fails the test it runs in.
// A program built with ORVANE_TEST_EVENT_PUMP (the tests of windows) runs
// each test with the program's event pump, as the program runs, so that
// every yield of its windows is checked. A forked child of the program that
// yields or paints stops at once, saying so.
#include <dlfcn.h>
#include <execinfo.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <string_view>

#include <QApplication>
#include <QTemporaryDir>

#include "framework/eventpump.h"
#include "framework/scheduler.h"
#include "framework/window.h"
#include "support/forkedchildstop.h"

namespace {

// A line of addr2line, "function(parameters) at file:line", without the
// parameters, which make a template's name pages long.
std::string Frame(const std::string& line) {
  const size_t at = line.rfind(" at ");
  if (at == std::string::npos || at == 0 || line[at - 1] != ')') return line;
  int depth = 0;
  for (size_t i = at; i-- > 0;) {
    if (line[i] == ')') ++depth;
    if (line[i] == '(' && --depth == 0) return line.substr(0, i) + line.substr(at);
  }
  return line;
}

// The functions and lines of the stack from the code that yielded down,
// read by addr2line from the debug information; the command itself when
// that fails. Qt's and the C library's frames are left out.
std::string StackFrom(const void* caller) {
  void* frames[32];
  const int count = backtrace(frames, 32);
  int first = 0;
  while (first < count && frames[first] != caller) ++first;
  if (first == count) first = 0;
  std::map<std::string, std::string> offsets;  // by module
  for (int i = first; i < count; ++i) {
    Dl_info info{};
    if (dladdr(frames[i], &info) == 0 || info.dli_fname == nullptr) continue;
    const std::string module = info.dli_fname;
    if (module.find("/libQt") != std::string::npos || module.find("/libc.") != std::string::npos) continue;
    // A return address lies after its call: one byte back is the call's line.
    const auto offset =
        static_cast<unsigned long>(static_cast<char*>(frames[i]) - static_cast<char*>(info.dli_fbase)) - 1;
    char hex[32];
    std::snprintf(hex, sizeof hex, " 0x%lx", offset);
    offsets[module] += hex;
  }
  std::string stack;
  for (const auto& [module, addresses] : offsets) {
    const std::string command = "addr2line -Cfip -e '" + module + "'" + addresses;
    std::string output;
    if (FILE* out = popen((command + " 2>/dev/null").c_str(), "r")) {
      char buffer[4096];
      size_t read = 0;
      while ((read = std::fread(buffer, 1, sizeof buffer, out)) > 0) output.append(buffer, read);
      if (pclose(out) != 0) output.clear();
    }
    if (output.empty()) {
      stack += "  " + command + "\n";
      continue;
    }
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
      if (line.find("testing::") != std::string::npos) break;  // the test runner's frames
      const std::string frame = Frame(line);
      std::string_view name = frame;
      if (name.starts_with(" (inlined by) ")) name.remove_prefix(14);
      if (name.starts_with("std::") || name.starts_with("void std::")) continue;  // the library's own
      stack += "  " + frame + "\n";
    }
  }
  return stack;
}

// Fails the test running once, however often it yields outside a job.
class YieldOutsideJobFailure : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo&) override {
    failed_ = false;
#ifdef ORVANE_TEST_EVENT_PUMP
    rb::InstallEventPump();
#endif
  }
  void OnTestEnd(const ::testing::TestInfo&) override {
#ifdef ORVANE_TEST_EVENT_PUMP
    rb::RemoveEventPump();
#endif
  }
  void Report(const void* caller) {
    if (failed_) return;
    // With no window open the test runs a piece of a window alone (a
    // layout, a reader, an image builder): the program runs it inside its
    // window's job, where the tests of that window check it.
    if (rb::Window::Windows().empty()) return;
    failed_ = true;
    ADD_FAILURE() << "a yield that may deliver events ran outside any job (rb::Job): a command that yields runs as a "
                     "job of its window, or its work does not yield. From:\n"
                  << StackFrom(caller);
  }

 private:
  bool failed_ = false;
};

// ctest runs a program of many tests as several entries, each a shard of
// them (GTEST_TOTAL_SHARDS, GTEST_SHARD_INDEX): once the program has taken
// its shard, the shard goes from its environment, so that a run of one test
// by its filter in a new process of it (at an X server, on two screens) runs
// that test whatever the shard.
class ShardTaken : public ::testing::EmptyTestEventListener {
 public:
  void OnTestProgramStart(const ::testing::UnitTest&) override {
    qunsetenv("GTEST_TOTAL_SHARDS");
    qunsetenv("GTEST_SHARD_INDEX");
  }
};

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
// Qt at an X server talks to the session bus through libdbus, which keeps a
// buffer of its own to the process's end: LeakSanitizer would fail every
// test at an X server for it.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
#endif

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  // Static, so that they go also when the program ends with std::exit (a
  // death test's child runs this main again and exits so).
  static QTemporaryDir configHome;
  qputenv("XDG_CONFIG_HOME", configHome.path().toUtf8());
  // Without a runtime folder Qt makes one in the temporary folder and leaves
  // it there: the tests' own goes with them.
  static QTemporaryDir runtimeHome;
  if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) qputenv("XDG_RUNTIME_DIR", runtimeHome.path().toUtf8());
  QApplication app(argc, argv);
  testsupport::StopForkedChildrenThatYieldOrPaint();
  ::testing::InitGoogleTest(&argc, argv);
  auto* yields = new YieldOutsideJobFailure;  // the listeners own it
  ::testing::UnitTest::GetInstance()->listeners().Append(yields);
  ::testing::UnitTest::GetInstance()->listeners().Append(new ShardTaken);
  rb::SetYieldOutsideJobReporter([yields](const void* caller) { yields->Report(caller); });
  return RUN_ALL_TESTS();
}
