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
// runs never take the same display. Whatever the tests write to /tmp,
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
// ended at once (SIGTERM, SIGKILL only at a bound); when COMMAND ends itself,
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
#include <net/if.h>
#include <sched.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "reapedchild.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// How long processes of the run may go on after COMMAND ended itself (a
// process of the run ends within moments of its test program), and how long
// they have to end once asked with SIGTERM (an X run's guard takes up to 20
// seconds to end its run) and then killed.
constexpr std::chrono::seconds kOutlivingBound{10};
constexpr std::chrono::seconds kEndBound{30};

// An exit status of the run's reaper that tells the caller the run got no
// namespaces of its own, and the reaper ran nothing.
constexpr int kNoNamespaces = 125;

std::string Failed(const std::string& what) { return what + ": " + std::strerror(errno); }

bool WriteTo(const char* path, const std::string& text) {
  std::ofstream file(path);
  return static_cast<bool>(file << text << std::flush);
}

// Brings the loopback interface of the run's network namespace up, as it is
// outside, for a test that talks to 127.0.0.1.
std::string LoopbackUp() {
  const int s = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (s < 0) return Failed("socket");
  ifreq request{};
  std::strcpy(request.ifr_name, "lo");
  std::string why;
  if (::ioctl(s, SIOCGIFFLAGS, &request) != 0) {
    why = Failed("reading the flags of lo");
  } else {
    request.ifr_flags |= IFF_UP;
    if (::ioctl(s, SIOCSIFFLAGS, &request) != 0) why = Failed("bringing lo up");
  }
  ::close(s);
  return why;
}

// The run's own folders in its home, FOLDER/home: each variable that names
// one, and where in the home it lies.
struct HomeFolder {
  const char* variable;
  const char* inHome;
};
constexpr HomeFolder kHomeFolders[] = {{"HOME", ""},
                                       {"XDG_CONFIG_HOME", ".config"},
                                       {"XDG_CACHE_HOME", ".cache"},
                                       {"XDG_DATA_HOME", ".local/share"},
                                       // Of mode 700, as Qt asks of it.
                                       {"XDG_RUNTIME_DIR", ".runtime"}};

fs::path TmpOf(const fs::path& folder) { return folder / "tmp"; }
fs::path HomeOf(const fs::path& folder) { return folder / "home"; }

// Lays out `folder`, an empty folder, as the run's: FOLDER/tmp, open to all
// as /tmp is (tests run parts of themselves as an unprivileged user, who
// reaches it through FOLDER where the run has no /tmp of its own), and the
// run's home, the user's alone. Answers why it could not, "" when it did.
std::string LayOut(const fs::path& folder) {
  const fs::path tmp = TmpOf(folder);
  if (::chmod(folder.c_str(), 0755) != 0) return Failed("opening " + folder.string() + " to all");
  if (::mkdir(tmp.c_str(), 0700) != 0 || ::chmod(tmp.c_str(), 01777) != 0) return Failed("making " + tmp.string());
  for (const HomeFolder& home : kHomeFolders) {
    const fs::path path = HomeOf(folder) / home.inHome;
    std::error_code ec;
    fs::create_directories(path, ec);
    if (!ec) fs::permissions(path, fs::perms::owner_all, ec);
    if (ec) return "making " + path.string() + ": " + ec.message();
  }
  return "";
}

// Gives the run its folders in `folder`: its TMPDIR, /tmp where it is
// apart, and its home's.
void TakeTheRunsFolders(const fs::path& folder, bool apart) {
  ::setenv("TMPDIR", apart ? "/tmp" : TmpOf(folder).c_str(), 1);
  for (const HomeFolder& home : kHomeFolders)
    ::setenv(home.variable, (*home.inHome ? HomeOf(folder) / home.inHome : HomeOf(folder)).c_str(), 1);
}

// A folder under /tmp that the run keeps where it is, and a path of it
// under /tmp: where its mount point lies in the run's /tmp.
struct KeptFolder {
  fs::path folder;
  fs::path underTmp;
};

// The working folder by the path its caller named it (PWD, where that
// names it: through a symbolic link), else by its own.
fs::path WorkingFolderAsNamed() {
  std::error_code ec;
  const char* named = std::getenv("PWD");
  if (named && fs::path(named).is_absolute() && fs::equivalent(named, ".", ec)) return named;
  return fs::current_path(ec);
}

// The folders of `given` and the working folder that lie under /tmp, each by
// its own (canonical) path and by the one it was given as, where that
// differs (a checkout reached through a symbolic link): the run sees it by
// both. Answers why a folder cannot be kept in `error`.
std::vector<KeptFolder> FoldersToKeep(std::vector<std::string> given, std::string& error) {
  std::error_code ec;
  const fs::path tmp = fs::canonical("/tmp", ec);
  if (ec) return {};
  const fs::path workingFolder = WorkingFolderAsNamed();
  given.push_back(workingFolder);
  std::vector<KeptFolder> kept;
  for (const std::string& path : given) {
    const fs::path folder = fs::canonical(path, ec);
    if (ec || !fs::is_directory(folder)) {
      error = "no folder to keep: " + path;
      return {};
    }
    fs::path asGiven = (workingFolder / path).lexically_normal();
    if (!asGiven.has_filename()) asGiven = asGiven.parent_path();
    for (const fs::path& name : {folder, asGiven}) {
      const fs::path underTmp = name.lexically_relative(tmp);
      if (underTmp.empty() || underTmp == "." || *underTmp.begin() == "..") continue;
      // A name with ".." after a symbolic link names another folder.
      if (!fs::equivalent(name, folder, ec)) continue;
      if (std::none_of(kept.begin(), kept.end(), [&](const KeptFolder& k) { return k.underTmp == underTmp; }))
        kept.push_back({folder, underTmp});
    }
  }
  return kept;
}

// The folders that the kept folders' mount points need in `runTmp`, each
// mount point and each folder above it that is not there yet, outermost
// first.
std::vector<fs::path> MountPointsToMake(const fs::path& runTmp, const std::vector<KeptFolder>& kept) {
  std::vector<fs::path> toMake;
  for (const KeptFolder& keep : kept) {
    fs::path path = runTmp;
    for (const fs::path& part : keep.underTmp) {
      path /= part;
      if (!fs::exists(path) && std::find(toMake.begin(), toMake.end(), path) == toMake.end()) toMake.push_back(path);
    }
  }
  return toMake;
}

// What the run's reaper made for the run in its namespaces: the mount points
// in the run's /tmp, and what it mounted, in their order.
struct RunMounts {
  std::vector<fs::path> made;
  std::vector<fs::path> mounted;
};

// The namespaces a run gets: a user other than root gets them in a user
// namespace of his own.
int NamespaceFlags() { return CLONE_NEWNS | CLONE_NEWNET | (::geteuid() != 0 ? CLONE_NEWUSER : 0); }

// Puts this process into mount and network namespaces of its own (in a user
// namespace of its own unless it is root) with `runTmp` as its /tmp, in
// which each kept folder is where it was. Answers why it could not, "" when
// it did; what it made and mounted meanwhile is in `mounts`.
std::string EnterNamespacesOfItsOwn(const fs::path& runTmp, const std::vector<KeptFolder>& kept, RunMounts& mounts) {
  std::error_code ec;
  const fs::path workingFolder = fs::current_path(ec);
  if (ec) return "reading the working folder: " + ec.message();
  const uid_t user = ::geteuid();
  const gid_t group = ::getegid();
  if (::unshare(NamespaceFlags()) != 0) return Failed("unshare");
  if (user != 0 && !(WriteTo("/proc/self/setgroups", "deny") &&
                     WriteTo("/proc/self/uid_map", std::to_string(user) + " " + std::to_string(user) + " 1") &&
                     WriteTo("/proc/self/gid_map", std::to_string(group) + " " + std::to_string(group) + " 1")))
    return Failed("mapping the user to himself in his user namespace");
  // Private first: the binds below stay in the run's namespace.
  if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return Failed("making / private");
  for (const fs::path& mountPoint : MountPointsToMake(runTmp, kept)) {
    if (::mkdir(mountPoint.c_str(), 0755) != 0) return Failed("making " + mountPoint.string());
    mounts.made.push_back(mountPoint);
  }
  // Each kept folder is bound into `runTmp` before `runTmp` goes over /tmp,
  // which hides them; every mount point is made before, in the run's own
  // folder, never through a bind into a kept one (one kept inside another is
  // bound on itself). The binds are recursive: the one over /tmp carries the
  // kept folders', and each comes with what is mounted in it, as a user
  // namespace allows a bind only so.
  for (const KeptFolder& keep : kept) {
    const fs::path mountPoint = runTmp / keep.underTmp;
    if (::mount(keep.folder.c_str(), mountPoint.c_str(), nullptr, MS_BIND | MS_REC, nullptr) != 0)
      return Failed("keeping " + keep.folder.string());
    mounts.mounted.push_back(mountPoint);
  }
  if (::mount(runTmp.c_str(), "/tmp", nullptr, MS_BIND | MS_REC, nullptr) != 0)
    return Failed("binding " + runTmp.string());
  mounts.mounted.push_back("/tmp");
  // The working folder anew, so that it is the kept one, not the one under
  // the system's /tmp that the bind hid.
  if (::chdir(workingFolder.c_str()) != 0) return Failed("entering " + workingFolder.string());
  return LoopbackUp();
}

// Takes down what the run's reaper mounted, last first, and removes the
// mount points it made, innermost first: only once nothing is mounted on
// them, as a path through a bind would be one into a kept folder. A folder
// that holds something the run wrote beside a kept folder stays, and the
// caller sees it.
void LeaveTheRunsMounts(const RunMounts& mounts) {
  if (::chdir("/") != 0) return;
  for (auto path = mounts.mounted.rbegin(); path != mounts.mounted.rend(); ++path)
    if (::umount2(path->c_str(), MNT_DETACH) != 0) return;
  for (auto path = mounts.made.rbegin(); path != mounts.made.rend(); ++path) ::rmdir(path->c_str());
}

// The processes under this one, read from /proc: those whose parent is this
// one or one of them.
std::vector<pid_t> ProcessesUnderThis() {
  std::map<pid_t, std::vector<pid_t>> children;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator("/proc", ec)) {
    const std::string name = entry.path().filename();
    if (name.empty() || !std::all_of(name.begin(), name.end(), ::isdigit)) continue;
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    if (!std::getline(stat, line)) continue;
    // pid (comm) state ppid ...: the command's name may hold spaces and ')'.
    const size_t close = line.rfind(')');
    if (close == std::string::npos) continue;
    char state = 0;
    pid_t parent = 0;
    if (std::sscanf(line.c_str() + close + 1, " %c %d", &state, &parent) != 2) continue;
    children[parent].push_back(std::stoi(name));
  }
  std::vector<pid_t> under;
  std::vector<pid_t> next = {::getpid()};
  while (!next.empty()) {
    const pid_t parent = next.back();
    next.pop_back();
    for (const pid_t child : children[parent]) {
      under.push_back(child);
      next.push_back(child);
    }
  }
  return under;
}

// "PID command line" of `pid`, its command line shortened.
std::string Described(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/cmdline");
  std::string line((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  while (!line.empty() && line.back() == '\0') line.pop_back();
  std::replace(line.begin(), line.end(), '\0', ' ');
  if (line.size() > 120) line = line.substr(0, 117) + "...";
  return std::to_string(pid) + " " + line;
}

// Reaps every child that has ended, and waits for one to end until
// `deadline`. Answers whether no process is left under this one: as the
// run's subreaper it is every process's parent once that process's own
// parent has ended, so none is left when it has no child.
bool ReapUntilNoneIsLeft(Clock::time_point deadline) {
  sigset_t childEnded;
  ::sigemptyset(&childEnded);
  ::sigaddset(&childEnded, SIGCHLD);
  for (;;) {
    pid_t child = 0;
    while ((child = ::waitpid(-1, nullptr, WNOHANG)) > 0) {
    }
    if (child < 0 && errno == ECHILD) return true;
    const auto left = deadline - Clock::now();
    if (left <= Clock::duration::zero()) return false;
    // Woken at each end, and each second to send a signal to processes
    // started since (`EndEveryProcess`).
    const auto nanoseconds =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::min<Clock::duration>(left, std::chrono::seconds(1)))
            .count();
    const timespec wait{static_cast<time_t>(nanoseconds / 1000000000), static_cast<long>(nanoseconds % 1000000000)};
    ::sigtimedwait(&childEnded, nullptr, &wait);
  }
}

// Ends every process under this one: SIGTERM, so that X servers remove their
// lock files and sockets and the guards of X runs end their runs, waited for
// up to kEndBound, then SIGKILL. Answers whether none is left.
bool EndEveryProcess() {
  for (const int signal : {SIGTERM, SIGKILL}) {
    const auto deadline = Clock::now() + kEndBound;
    std::set<pid_t> sent;
    for (;;) {
      for (const pid_t pid : ProcessesUnderThis())
        if (sent.insert(pid).second) ::kill(pid, signal);
      if (ReapUntilNoneIsLeft(std::min(deadline, Clock::now() + std::chrono::seconds(1)))) return true;
      if (Clock::now() >= deadline) break;
    }
  }
  for (const pid_t pid : ProcessesUnderThis())
    std::fprintf(stderr, "runapart: this process of the run did not end: %s\n", Described(pid).c_str());
  return false;
}

volatile sig_atomic_t endAsked = 0;
volatile pid_t toEnd = 0;

// SIGINT, SIGQUIT, SIGTERM or SIGHUP: the run is asked to end, through the
// process that stands for it, or once one does.
void EndTheRun(int) {
  endAsked = 1;
  if (toEnd > 0) ::kill(toEnd, SIGTERM);
}

// Handled here, these signals are back at their default in COMMAND, which
// a shell that started runapart in the background (testrun.sh) left
// ignoring SIGINT and SIGQUIT: Ctrl+C and Ctrl+\ reach the tests.
void EndTheRunOnSignals() {
  struct sigaction end = {};
  end.sa_handler = EndTheRun;
  for (const int signal : {SIGINT, SIGQUIT, SIGTERM, SIGHUP}) ::sigaction(signal, &end, nullptr);
}

// `process` stands for the run from now on: a signal that asked the run to
// end before ends it now.
void StandsForTheRun(pid_t process) {
  toEnd = process;
  if (endAsked && process > 0) ::kill(process, SIGTERM);
}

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
  toEnd = 0;
  bool outlived = false;
  if (!WIFSIGNALED(status) && !ReapUntilNoneIsLeft(Clock::now() + kOutlivingBound)) {
    outlived = true;
    std::fprintf(stderr, "runapart: these processes of the run outlived %s, and are ended:\n", command[0]);
    for (const pid_t pid : ProcessesUnderThis()) std::fprintf(stderr, "  %s\n", Described(pid).c_str());
  }
  const bool allEnded = EndEveryProcess();
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 1;
  return code == 0 && (outlived || !allEnded) ? 1 : code;
}

// Starts the run's reaper, which runs `run` and answers its status: in
// namespaces of its own with `runTmp` as /tmp, and the `kept` folders in it,
// when `apart`. Answers the reaper, and the reason the namespaces could not
// be had in `refused` (the reaper then ends at once, running nothing). It
// ends the run when this process ends, however that ends, and leaves the
// run's mounts itself: nothing of them is left when this one is killed.
pid_t StartTheReaper(const fs::path& runTmp, const std::vector<KeptFolder>& kept, const std::function<int()>& run,
                     bool apart, std::string& refused) {
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) return -1;
  const pid_t parent = ::getpid();
  const pid_t reaper = ::fork();
  if (reaper < 0) return -1;
  if (reaper == 0) {
    ::close(report[0]);
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (::getppid() != parent) EndTheRun(0);
    RunMounts mounts;
    const std::string why = apart ? EnterNamespacesOfItsOwn(runTmp, kept, mounts) : "";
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
// as a run's does, every step of it (the system's /tmp going over /tmp),
// and runs nothing. Answers why not, "" when it does.
std::string NamespacesRefused() {
  std::string refused;
  const pid_t reaper = StartTheReaper(
      "/tmp", {}, [] { return 0; }, true, refused);
  if (reaper < 0) return Failed("fork");
  const int status = WaitFor(reaper);
  if (!refused.empty() || status == 0) return refused;
  return "the reaper ended with " + std::to_string(status);
}

}  // namespace

int main(int argc, char** argv) {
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
  const std::vector<KeptFolder> kept = error.empty() ? FoldersToKeep(toKeep, error) : std::vector<KeptFolder>();
  if (!error.empty()) {
    std::fprintf(stderr, "runapart: %s\n", error.c_str());
    return 2;
  }
  char** command = argv + next + 1;
  // The run ends when its caller ends, however it ends (killed, it cannot
  // end the run): nobody is then left to look at the run's folder.
  const pid_t caller = ::getppid();
  EndTheRunOnSignals();
  ::prctl(PR_SET_PDEATHSIG, SIGTERM);
  if (::getppid() != caller) EndTheRun(0);
  // Held until every process of the run has ended, by the reaper also when
  // this process is killed: the caller takes the lock before it looks at
  // the folder.
  const int lock = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (lock < 0 || ::flock(lock, LOCK_EX) != 0) {
    std::perror("runapart: locking the run's folder");
    return 1;
  }
  const auto runIn = [&](bool apart) {
    return [&folder, command, apart] {
      TakeTheRunsFolders(folder, apart);
      return Reap(command);
    };
  };
  std::string refused;
  pid_t reaper = StartTheReaper(TmpOf(folder), kept, runIn(true), true, refused);
  StandsForTheRun(reaper);
  if (reaper > 0 && !refused.empty()) {
    toEnd = 0;
    WaitFor(reaper);
    std::fprintf(stderr,
                 "runapart: the run shares the system's /tmp (the system gives it no namespaces of its own: %s): "
                 "what it leaves outside its TMPDIR goes unseen\n",
                 refused.c_str());
    std::string none;
    reaper = StartTheReaper(TmpOf(folder), kept, runIn(false), false, none);
    StandsForTheRun(reaper);
  }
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
