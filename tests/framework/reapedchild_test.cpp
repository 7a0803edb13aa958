// A command started under a reaper (runapart's, xrunguard's) takes a signal
// sent to it however soon after its start, where the starter's handler
// would take it until the command's exec; the starter keeps its handlers
// and its mask, SIGCHLD blocked besides, and a signal it ignores stays
// ignored in the command, as across an exec. Each case runs in a child,
// which the reaper's start makes a subreaper.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "support/childprocess.h"
#include "support/reapedchild.h"

namespace {

volatile sig_atomic_t taken = 0;
void Take(int) { taken = 1; }

// How `child` ended, "" when by `signal`.
std::string UnlessEndedBy(pid_t child, int signal) {
  int status = 0;
  while (::waitpid(child, &status, 0) < 0)
    if (errno != EINTR) return "no child to wait for";
  if (WIFSIGNALED(status) && WTERMSIG(status) == signal) return "";
  if (WIFSIGNALED(status)) return "ended by signal " + std::to_string(WTERMSIG(status));
  return "exited with " + std::to_string(WEXITSTATUS(status));
}

// Each signal the starter handles, sent at once after the start, over and
// over: the fork's child runs the starter's handler for it unless every one
// of them is held back until the child has put it at its default. A command
// that takes one not ends itself, later.
TEST(ReapedChild, ASignalAtOnceAfterTheStartReachesTheCommand) {
  EXPECT_EQ(testsupport::InChild([] {
              // SIGQUIT's end writes no core file.
              const rlimit noCore{0, 0};
              ::setrlimit(RLIMIT_CORE, &noCore);
              const int handled[] = {SIGTERM, SIGINT, SIGQUIT, SIGHUP, SIGUSR1};
              struct sigaction take = {};
              take.sa_handler = Take;
              for (const int signal : handled) ::sigaction(signal, &take, nullptr);
              char sleep[] = "sleep", seconds[] = "30";
              char* command[] = {sleep, seconds, nullptr};
              for (const int signal : handled) {
                for (int start = 0; start < 10; ++start) {
                  const pid_t child = testsupport::StartReapedChild(command, false);
                  if (child < 0) return std::string("no child");
                  ::kill(child, signal);
                  const std::string ended = UnlessEndedBy(child, signal);
                  if (!ended.empty())
                    return std::string(strsignal(signal)) + ", start " + std::to_string(start) + ": " + ended;
                }
              }
              return std::string();
            }),
            "");
}

TEST(ReapedChild, TheStarterKeepsItsHandlersAndMaskAndTheCommandWhatItIgnores) {
  EXPECT_EQ(testsupport::InChild([] {
              struct sigaction take = {};
              take.sa_handler = Take;
              ::sigaction(SIGTERM, &take, nullptr);
              ::signal(SIGINT, SIG_IGN);
              sigset_t before, after;
              ::sigemptyset(&before);
              ::sigaddset(&before, SIGUSR1);
              ::sigprocmask(SIG_SETMASK, &before, nullptr);
              // Ends itself with SIGINT, which it ignores as its starter does.
              char sh[] = "sh", c[] = "-c", script[] = "kill -INT $$ && exit 3";
              char* command[] = {sh, c, script, nullptr};
              const pid_t child = testsupport::StartReapedChild(command, false);
              ::sigprocmask(SIG_SETMASK, nullptr, &after);
              ::sigaddset(&before, SIGCHLD);
              std::string masked;
              for (int signal = 1; signal < NSIG; ++signal)
                if (::sigismember(&after, signal) != ::sigismember(&before, signal))
                  masked += " " + std::to_string(signal);
              std::string wrong = masked.empty() ? "" : "masked otherwise after the start:" + masked + "; ";
              const std::string ended = UnlessEndedBy(child, SIGINT);
              if (ended != "exited with 3") wrong += "the command did not ignore SIGINT: " + ended + "; ";
              ::sigdelset(&after, SIGTERM);
              ::sigprocmask(SIG_SETMASK, &after, nullptr);
              ::raise(SIGTERM);
              if (!taken) wrong += "the starter's handler did not take SIGTERM";
              return wrong;
            }),
            "");
}

}  // namespace
