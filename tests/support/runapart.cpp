// The run of the tests apart from the rest of the machine (test.sh runs
// ctest so, through scripts/testrun.sh):
//   runapart [--keep FOLDER]... FOLDER COMMAND [ARGUMENT...]
// runs COMMAND in FOLDER, an empty folder that it lays out as the run's:
// FOLDER/tmp is the run's /tmp, FOLDER/home its HOME, with its
// XDG_CONFIG_HOME, XDG_CACHE_HOME, XDG_DATA_HOME and XDG_RUNTIME_DIR, so
// that the tests write nothing into the user's own folders and find theirs
// wherever those lie. The run is in a mount namespace of its own, and a
// network namespace of its own, since X servers' abstract sockets are named
// after their files in /tmp but shared across mount namespaces, so that two
// runs never take the same display; and root's X servers compile their
// keyboards' maps into a folder of the run's own (runmounts.cpp). Whatever the tests write to /tmp,
// whatever TMPDIR says (a death test's captured stream, LibreOffice's pipe,
// an X server's lock file and socket), is then in FOLDER/tmp, and nothing
// another program has in /tmp is. The run's working folder (ctest's build
// folder), each FOLDER it is told to keep (the checkout) and the run's home
// stay where they are when they lie under /tmp, by their own paths and by
// those they were given (through a symbolic link; the working folder's by
// PWD): each is bound to its place in the run's /tmp, on a mount point made
// in FOLDER/tmp for it, which is removed (when empty: what the run wrote
// beside a kept folder stays) once the run has ended. A user other than
// root gets the namespaces in a user namespace of his own that maps him to
// himself. Where the system allows no namespace, or refuses a step of the
// run in them, it runs COMMAND with TMPDIR=FOLDER/tmp instead and says so:
// what the tests write to /tmp then goes unseen.
// Either way the run's reaper is its subreaper, and ends only once every
// process of the run has ended, so that nothing writes to FOLDER when the
// caller looks at it; it holds a lock on FOLDER (flock(2)) until then, also
// when runapart itself is killed, and the caller takes the lock first. When
// COMMAND is killed (a signal to ctest alone), the run's other processes are
// ended at once (SIGTERM once to each, SIGKILL only at a bound); when COMMAND ends itself,
// those still running a while later are named, fail the run and are ended.
// It exits as COMMAND did (128 + the signal that ended it), 1 when COMMAND
// passed but processes outlived it. SIGINT, SIGQUIT, SIGTERM and SIGHUP to
// it end COMMAND with SIGTERM, and so does the end of its caller, however it
// ends: the run is then ended and FOLDER told, as nobody is left to remove
// it.
//   runapart --namespaces
// answers whether the system gives a run the namespaces of its own, by
// taking every step of a run in them: status 0, else 1 and why not.
#include <fcntl.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/endprocesses.h"
#include "support/failedcall.h"
#include "support/keptfolders.h"
#include "support/ownnamespaces.h"
#include "support/parentdeath.h"
#include "support/reapedchild.h"
#include "support/runfolder.h"
#include "support/runmounts.h"
#include "support/runsignals.h"

namespace runapart {

namespace {

namespace fs = std::filesystem;
using testsupport::Failed;

// How long processes of the run may go on after COMMAND ended itself: a
// process of the run ends within moments of its test program.
constexpr std::chrono::seconds kOutlivingBound{10};

// An exit status of the run's reaper that tells the caller the run got no
// namespaces of its own, and the reaper ran nothing.
constexpr int kNoNamespaces = 125;

// The run's reaper: runs `command` and waits for every process of the run to
// end. Answers the exit status of the run.
int Reap(char** command) {
  const pid_t run = testsupport::StartReapedChild(command, false);
  if (run < 0) return 1;
  StandsForTheRun(run);
  int status = 0;
  for (;;) {
    const pid_t ended = ::waitpid(-1, &status, 0);
    if (ended == run) break;
    if (ended < 0 && errno != EINTR) return 1;
  }
  StandsForTheRun(0);
  bool outlived = false;
  if (!WIFSIGNALED(status) && !ReapUntilNoneIsLeft(Clock::now() + kOutlivingBound)) {
    outlived = true;
    std::fprintf(stderr, "runapart: these processes of the run outlived %s, and are ended:\n", command[0]);
    for (const pid_t pid : testsupport::ProcessesUnderThis()) std::fprintf(stderr, "  %s\n", Described(pid).c_str());
  }
  const bool allEnded = EndEveryProcess();
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 1;
  return code == 0 && (outlived || !allEnded) ? 1 : code;
}

// Starts the run's reaper, which runs `run` and answers its status: in
// namespaces of its own with `runTmp` as /tmp, the `kept` folders in it and
// `keymaps` as the X servers' folder of keyboard maps, when `apart`. Answers the reaper, and the reason the namespaces
// could not be had in `refused` (the reaper then ends at once, running nothing). It ends the run when this process
// ends, however that ends, and leaves the run's mounts itself: nothing of them is left when this one is killed.
pid_t StartTheReaper(const fs::path& runTmp, const fs::path& keymaps, const std::vector<KeptFolder>& kept,
                     const std::function<int()>& run, bool apart, std::string& refused) {
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) return -1;
  const pid_t parent = ::getpid();
  const pid_t reaper = ::fork();
  if (reaper < 0) return -1;
  if (reaper == 0) {
    ::close(report[0]);
    if (!testsupport::SignalledAtTheEndOf(parent, SIGTERM)) EndTheRun(0);
    RunMounts mounts;
    std::string why = apart ? testsupport::EnterOwnNamespaces(CLONE_NEWNS | CLONE_NEWNET) : "";
    if (apart && why.empty()) why = MountTheRunsFolders(runTmp, keymaps, kept, mounts);
    if (!why.empty()) {
      LeaveTheRunsMounts(mounts);
      const bool told = ::write(report[1], why.data(), why.size()) == ssize_t(why.size());
      ::_exit(told ? kNoNamespaces : 1);
    }
    ::close(report[1]);
    const int status = run();
    LeaveTheRunsMounts(mounts);
    ::_exit(status);
  }
  ::close(report[1]);
  char buffer[512];
  for (ssize_t n; (n = ::read(report[0], buffer, sizeof buffer)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    refused.append(buffer, size_t(n));
  }
  ::close(report[0]);
  return reaper;
}

int WaitFor(pid_t reaper) {
  int status = 0;
  while (::waitpid(reaper, &status, 0) < 0)
    if (errno != EINTR) return 1;
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

// Whether the system gives a run namespaces of its own: a reaper takes them
// as a run's does, every step of it (the system's /tmp going over /tmp, and
// its own folder of keyboard maps over that folder), and runs nothing. Answers why not, "" when it does.
std::string NamespacesRefused() {
  std::string refused;
  const pid_t reaper = StartTheReaper(
      "/tmp", "/var/lib/xkb", {}, [] { return 0; }, true, refused);
  if (reaper < 0) return Failed("fork");
  const int status = WaitFor(reaper);
  if (!refused.empty() || status == 0) return refused;
  return "the reaper ended with " + std::to_string(status);
}

// Starts the run in `folder`: its reaper, apart where the system gives it
// namespaces of its own, else sharing the system's /tmp, which it says.
// Answers the reaper, which stands for the run, or -1.
pid_t StartTheRun(const fs::path& folder, const std::vector<KeptFolder>& kept, char** command) {
  for (const bool apart : {true, false}) {
    std::string refused;
    const pid_t reaper = StartTheReaper(
        TmpOf(folder), KeymapsOf(folder), kept,
        [&] {
          TakeTheRunsFolders(folder, apart);
          return Reap(command);
        },
        apart, refused);
    StandsForTheRun(reaper);
    if (reaper < 0 || refused.empty()) return reaper;
    StandsForTheRun(0);
    WaitFor(reaper);
    std::fprintf(stderr,
                 "runapart: the run shares the system's /tmp (the system gives it no namespaces of its own: %s): "
                 "what it leaves outside its TMPDIR goes unseen\n",
                 refused.c_str());
  }
  return -1;
}

}  // namespace

}  // namespace runapart

int main(int argc, char** argv) {
  using namespace runapart;
  if (argc == 2 && std::strcmp(argv[1], "--namespaces") == 0) {
    const std::string refused = NamespacesRefused();
    if (refused.empty()) return 0;
    std::fprintf(stderr, "runapart: the system gives a run no namespaces of its own: %s\n", refused.c_str());
    return 1;
  }
  std::vector<std::string> toKeep;
  int next = 1;
  for (; next + 1 < argc && std::strcmp(argv[next], "--keep") == 0; next += 2) toKeep.push_back(argv[next + 1]);
  if (argc - next < 2) {
    std::fprintf(stderr,
                 "usage: runapart [--keep FOLDER]... FOLDER COMMAND [ARGUMENT...]\n"
                 "       runapart --namespaces\n");
    return 2;
  }
  std::error_code ec;
  const fs::path folder = fs::canonical(argv[next], ec);
  std::string error = ec ? "no folder for the run: " + std::string(argv[next]) : LayOut(folder);
  toKeep.push_back(HomeOf(folder));
  const fs::path tmp = fs::canonical("/tmp", ec);
  const fs::path current = fs::current_path(ec);
  if (error.empty() && ec) error = "reading /tmp and the working folder: " + ec.message();
  const std::vector<KeptFolder> kept =
      error.empty() ? FoldersToKeep(toKeep, WorkingFolderAsNamed(std::getenv("PWD"), current), tmp, error)
                    : std::vector<KeptFolder>();
  if (!error.empty()) {
    std::fprintf(stderr, "runapart: %s\n", error.c_str());
    return 2;
  }
  char** command = argv + next + 1;
  // The run ends when its caller ends, however it ends (killed, it cannot
  // end the run): nobody is then left to look at the run's folder.
  const pid_t caller = ::getppid();
  EndTheRunOnSignals();
  if (!testsupport::SignalledAtTheEndOf(caller, SIGTERM)) EndTheRun(0);
  // Held until every process of the run has ended, by the reaper also when
  // this process is killed: the caller takes the lock before it looks at
  // the folder.
  const int lock = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (lock < 0 || ::flock(lock, LOCK_EX) != 0) {
    std::perror("runapart: locking the run's folder");
    return 1;
  }
  const pid_t reaper = StartTheRun(folder, kept, command);
  if (reaper < 0) {
    std::perror("runapart: fork");
    return 1;
  }
  const int status = WaitFor(reaper);
  if (::getppid() != caller)
    std::fprintf(stderr, "runapart: the run's caller ended before the run, which was ended: its folder stays: %s\n",
                 folder.c_str());
  return status;
}
