// The run of the tests apart from the rest of the machine (test.sh runs
// ctest so):
//   runapart [--keep FOLDER]... FOLDER COMMAND [ARGUMENT...]
// runs COMMAND with FOLDER as its /tmp: in a mount namespace of its own, and
// a network namespace of its own, since X servers' abstract sockets are
// named after their files in /tmp but shared across mount namespaces, so
// that two runs never take the same display. Whatever the tests write to
// /tmp, whatever TMPDIR says (a death test's captured stream, LibreOffice's
// pipe, an X server's lock file and socket), is then in FOLDER, and nothing
// another program has in /tmp is. The run's working folder (ctest's build
// folder) and each FOLDER it is told to keep (the checkout) stay where they
// are when they lie under /tmp: each is bound to its place in the run's
// /tmp, on a mount point made in FOLDER for it, which is removed (when
// empty: what the run wrote beside a kept folder stays) once the run has
// ended. A user other than root gets the namespaces in a user namespace of
// his own that maps him to himself. Where the system allows no namespace, it
// runs COMMAND with TMPDIR=FOLDER instead and says so: what the tests write
// to /tmp then goes unseen.
// Either way it is the run's subreaper, and ends only once every process of
// the run has ended, so that nothing writes to FOLDER when its caller looks
// at it: when COMMAND is killed (a signal to ctest alone), the run's other
// processes are ended at once (SIGTERM, SIGKILL only at a bound); when
// COMMAND ends itself, those still running a while later are named, fail the
// run and are ended. It exits as COMMAND did (128 + the signal that ended
// it), 1 when COMMAND passed but processes outlived it. SIGINT, SIGTERM and
// SIGHUP to it end COMMAND with SIGTERM.
//   runapart --namespaces
// answers whether the system gives a run the namespaces of its own: status
// 0, else 1 and why not.
#include <fcntl.h>
#include <net/if.h>
#include <sched.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/socket.h>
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

// A folder under /tmp that the run keeps where it is, and its path under
// /tmp: where its mount point lies in the run's folder.
struct KeptFolder {
  fs::path folder;
  fs::path underTmp;
};

// The folders of `given` and the working folder that lie under /tmp.
// Answers why a folder cannot be kept in `error`.
std::vector<KeptFolder> FoldersToKeep(std::vector<std::string> given, std::string& error) {
  std::error_code ec;
  const fs::path tmp = fs::canonical("/tmp", ec);
  if (ec) return {};
  given.push_back(".");
  std::vector<KeptFolder> kept;
  for (const std::string& path : given) {
    const fs::path folder = fs::canonical(path, ec);
    if (ec || !fs::is_directory(folder)) {
      error = "no folder to keep: " + path;
      return {};
    }
    const fs::path underTmp = folder.lexically_relative(tmp);
    if (underTmp.empty() || underTmp == "." || *underTmp.begin() == "..") continue;
    kept.push_back({folder, underTmp});
  }
  return kept;
}

// The folders that the kept folders' mount points need in `folder`, each
// mount point and each folder above it that is not there yet, outermost
// first: those the run removes once it has ended.
std::vector<fs::path> MountPointsToMake(const fs::path& folder, const std::vector<KeptFolder>& kept) {
  std::vector<fs::path> toMake;
  for (const KeptFolder& keep : kept) {
    fs::path path = folder;
    for (const fs::path& part : keep.underTmp) {
      path /= part;
      if (!fs::exists(path) && std::find(toMake.begin(), toMake.end(), path) == toMake.end()) toMake.push_back(path);
    }
  }
  return toMake;
}

// Removes the mount points made for the run, once it has ended, innermost
// first. A folder that holds something the run wrote beside a kept folder
// stays, and its caller sees it.
void RemoveMountPoints(const std::vector<fs::path>& made) {
  for (auto path = made.rbegin(); path != made.rend(); ++path) ::rmdir(path->c_str());
}

// The namespaces a run gets: a user other than root gets them in a user
// namespace of his own.
int NamespaceFlags() { return CLONE_NEWNS | CLONE_NEWNET | (::geteuid() != 0 ? CLONE_NEWUSER : 0); }

// Puts this process into mount and network namespaces of its own (in a user
// namespace of its own unless it is root) with `folder` as its /tmp, in
// which each kept folder is where it was. Answers why it could not, "" when
// it did.
std::string EnterNamespacesOfItsOwn(const char* folder, const std::vector<KeptFolder>& kept) {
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
  // Each kept folder is bound into `folder` before `folder` goes over /tmp,
  // which hides them. The binds are recursive: the one over /tmp carries the
  // kept folders', and each comes with what is mounted in it, as a user
  // namespace allows a bind only so.
  for (const KeptFolder& keep : kept) {
    const fs::path mountPoint = fs::path(folder) / keep.underTmp;
    fs::create_directories(mountPoint, ec);
    if (ec) return "making " + mountPoint.string() + ": " + ec.message();
    if (::mount(keep.folder.c_str(), mountPoint.c_str(), nullptr, MS_BIND | MS_REC, nullptr) != 0)
      return Failed("keeping " + keep.folder.string());
  }
  if (::mount(folder, "/tmp", nullptr, MS_BIND | MS_REC, nullptr) != 0) return Failed(std::string("binding ") + folder);
  // The working folder anew, so that it is the kept one, not the one under
  // the system's /tmp that the bind hid.
  if (::chdir(workingFolder.c_str()) != 0) return Failed("entering " + workingFolder.string());
  return LoopbackUp();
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

volatile pid_t toEnd = 0;

// SIGINT, SIGTERM or SIGHUP: the run is asked to end, through the process
// that stands for it.
void EndTheRun(int) {
  if (toEnd > 0) ::kill(toEnd, SIGTERM);
}

void EndTheRunOnSignals() {
  struct sigaction end = {};
  end.sa_handler = EndTheRun;
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) ::sigaction(signal, &end, nullptr);
}

// The run's reaper: runs `command` and waits for every process of the run to
// end. Answers the exit status of the run.
int Reap(char** command) {
  const pid_t run = testsupport::StartReapedChild(command, false);
  if (run < 0) return 1;
  toEnd = run;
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

// Starts the run's reaper: in namespaces of its own with `folder` as /tmp,
// and the `kept` folders in it, when `apart`; else with TMPDIR=`folder`.
// Answers its process, and the reason the namespaces could not be had in
// `refused` (the reaper then ends at once, running nothing).
pid_t StartTheReaper(const char* folder, const std::vector<KeptFolder>& kept, char** command, bool apart,
                     std::string& refused) {
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) return -1;
  const pid_t reaper = ::fork();
  if (reaper < 0) return -1;
  if (reaper == 0) {
    ::close(report[0]);
    // The run ends when the caller dies, however it dies.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    const std::string why = apart ? EnterNamespacesOfItsOwn(folder, kept) : "";
    if (!why.empty()) {
      const bool told = ::write(report[1], why.data(), why.size()) == ssize_t(why.size());
      ::_exit(told ? kNoNamespaces : 1);
    }
    ::close(report[1]);
    ::setenv("TMPDIR", apart ? "/tmp" : folder, 1);
    ::_exit(Reap(command));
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

// Whether the system gives a run namespaces of its own, asked in a child as
// the run's reaper asks it. Answers why not, "" when it does.
std::string NamespacesRefused() {
  const pid_t child = ::fork();
  if (child < 0) return Failed("fork");
  if (child == 0) ::_exit(::unshare(NamespaceFlags()) == 0 ? 0 : errno);
  errno = WaitFor(child);
  return errno == 0 ? "" : Failed("unshare");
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
  const char* folder = argv[next];
  char** command = argv + next + 1;
  std::string notKept;
  const std::vector<KeptFolder> kept = FoldersToKeep(toKeep, notKept);
  if (!notKept.empty()) {
    std::fprintf(stderr, "runapart: %s\n", notKept.c_str());
    return 2;
  }
  const std::vector<fs::path> mountPoints = MountPointsToMake(folder, kept);
  EndTheRunOnSignals();
  std::string refused;
  pid_t reaper = StartTheReaper(folder, kept, command, true, refused);
  toEnd = reaper;
  const bool apart = refused.empty();
  if (reaper > 0 && !apart) {
    toEnd = 0;
    WaitFor(reaper);
    RemoveMountPoints(mountPoints);
    std::fprintf(stderr,
                 "runapart: the run shares the system's /tmp (the system gives it no namespaces of its own: %s): "
                 "what it leaves outside its TMPDIR goes unseen\n",
                 refused.c_str());
    std::string none;
    reaper = StartTheReaper(folder, kept, command, false, none);
    toEnd = reaper;
  }
  if (reaper < 0) {
    std::perror("runapart: fork");
    return 1;
  }
  const int status = WaitFor(reaper);
  if (apart) RemoveMountPoints(mountPoints);
  return status;
}
