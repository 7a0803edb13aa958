// Running part of a test in a child process, for what must not touch the
// test program itself: a resource limit, giving up root, a signal that ends
// the process. The child answers a text, "" when all was well.
//
// The child ends with every process it started, however the test ends: its
// keeper, a process of its own between it and the test program, is the
// subreaper of all of them (one in a session of its own too) and kills
// every one that is left once the child has ended, once the child has
// answered nothing within its bound, and once the test program has ended
// (killed, or stopped by Ctrl+C), so that nothing it runs outlives the
// test program holding its output. A child started inside a child is given
// at most half of the time its parent has left, so that it is ended, and
// its folder removed, while its parent still waits. Its channel is closed
// to what it executes.
#pragma once

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "support/parentdeath.h"
#include "support/programtime.h"
#include "support/reapedchild.h"

namespace testsupport {

// What a child answered: the text, or none when it did not run the body,
// with the reason in `notRun`.
struct ChildAnswer {
  std::optional<std::string> text;
  std::string notRun;
};

namespace child_detail {

// How long a child may take to answer before it is taken for hung: far
// more than any body needs on a loaded machine, and less when the program's
// time ends sooner (programtime.h).
constexpr std::chrono::seconds kAnswerWait{120};

// The bound of the children started from now on: kAnswerWait, but in the
// tests of the bound itself (ChildBoundForTests).
inline std::chrono::milliseconds& AnswerWait() {
  static std::chrono::milliseconds wait = kAnswerWait;
  return wait;
}

// In a child, the moment its parent stops waiting for its answer; none in
// the test program.
inline std::optional<std::chrono::steady_clock::time_point>& OwnAnswerDue() {
  static std::optional<std::chrono::steady_clock::time_point> due;
  return due;
}

// The bound of a child started now: AnswerWait within the program's time,
// and within half of what this process has left when it is a child itself.
inline std::chrono::milliseconds Bound() {
  std::chrono::milliseconds bound = WithinTheProgramsTime(AnswerWait());
  if (const auto due = OwnAnswerDue()) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*due - std::chrono::steady_clock::now());
    bound = std::clamp(left / 2, std::chrono::milliseconds(0), bound);
  }
  return bound;
}

// How long the processes a child leaves have to end once asked with SIGTERM
// (a keeper of a child inside it ends what is under it, and removes its
// folder) before they are killed, and then once killed.
constexpr std::chrono::seconds kEndBound{10};

// An exit status no body's answer uses: the child did not run the body,
// and wrote why.
constexpr int kNotRun = 77;

// In the child, its answer's channel; -1 elsewhere.
inline int& OwnChannel() {
  static int channel = -1;
  return channel;
}

// In the child: runs `body` after `prepare` (which answers why the body
// cannot run, "" when it can) and writes its answer to `channel`. Never
// returns: whatever the body throws is answered too, so the child never
// goes on into the test program as a second copy of it. The body runs only
// while `keeper` lives: the child is killed when it ends. That is asked
// after `prepare`, as a change of user (InChildUnprivileged) forgets it.
[[noreturn]] inline void Answer(int channel, pid_t keeper, const std::function<std::string()>& prepare,
                                const std::function<std::string()>& body) {
  OwnChannel() = channel;
  int status = 0;
  std::string answer;
  try {
    answer = prepare();
    if (!answer.empty()) {
      status = kNotRun;
    } else {
      if (!SignalledAtTheEndOf(keeper, SIGKILL)) ::_exit(1);
      answer = body();
    }
  } catch (const std::exception& e) {
    answer = std::string("threw: ") + e.what();
    status = 1;
  } catch (...) {
    answer = "threw";
    status = 1;
  }
  const bool sent = ::write(channel, answer.data(), answer.size()) == ssize_t(answer.size());
  ::_exit(sent ? status : 1);
}

// The child's keeper, a child of the test program `parent`: starts the
// child (Answer), and ends as it does, with its exit status or its signal,
// once it has killed every process left under it: those the child started,
// which it reaps as their parents end. The test program asks it to end
// sooner with SIGTERM, and so does the test program's end; it then kills the
// child too, removes `removedWhenEnded` whole (when given) and exits with 1.
[[noreturn]] inline void Keep(int channel, pid_t parent, std::chrono::steady_clock::time_point due,
                              const std::function<std::string()>& prepare, const std::function<std::string()>& body,
                              const std::filesystem::path& removedWhenEnded) {
  // Out of the test program's process group: a Ctrl+C at its terminal
  // ends the test program, and so this keeper through its end, not the
  // keeper before its work.
  ::setpgid(0, 0);
  ::prctl(PR_SET_CHILD_SUBREAPER, 1);
  sigset_t asked;
  sigset_t before;
  ::sigemptyset(&asked);
  ::sigaddset(&asked, SIGTERM);
  ::sigaddset(&asked, SIGCHLD);
  ::sigprocmask(SIG_BLOCK, &asked, &before);
  if (!SignalledAtTheEndOf(parent, SIGTERM)) ::_exit(1);
  const pid_t keeper = ::getpid();
  const pid_t child = ::fork();
  if (child < 0) ::_exit(1);
  if (child == 0) {
    ::sigprocmask(SIG_SETMASK, &before, nullptr);
    OwnAnswerDue() = due;
    Answer(channel, keeper, prepare, body);
  }
  // The channel ends once the child and every process it forked have
  // ended: the keeper holds no end of it.
  ::close(channel);
  int status = 0;
  bool ended = false;
  bool endAsked = false;
  while (!ended && !endAsked) {
    int reapedStatus = 0;
    for (pid_t reaped; (reaped = ::waitpid(-1, &reapedStatus, WNOHANG)) > 0;) {
      if (reaped != child) continue;
      ended = true;
      status = reapedStatus;
    }
    if (!ended && ::sigwaitinfo(&asked, nullptr) == SIGTERM) endAsked = true;
  }
  EndEveryProcessUnderThis(kEndBound, kEndBound);
  if (endAsked) {
    std::error_code ec;
    if (!removedWhenEnded.empty()) std::filesystem::remove_all(removedWhenEnded, ec);
    ::_exit(1);
  }
  if (WIFSIGNALED(status)) {
    ::signal(WTERMSIG(status), SIG_DFL);
    ::sigprocmask(SIG_SETMASK, &before, nullptr);
    ::raise(WTERMSIG(status));
  }
  ::_exit(WIFEXITED(status) ? WEXITSTATUS(status) : 1);
}

// In the parent: what the child wrote until it closed its end, before
// `deadline`; none when it came first.
inline std::optional<std::string> Read(int channel, std::chrono::steady_clock::time_point deadline) {
  std::string answer;
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return std::nullopt;
    pollfd readable{channel, POLLIN, 0};
    const int ready = ::poll(&readable, 1, int(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return std::nullopt;
    char buffer[256];
    const ssize_t n = ::read(channel, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return answer;
    answer.append(buffer, size_t(n));
  }
}

// Runs `body` in a forked child, after `prepare` there; see Answer and Keep.
// What ended the child, when not its answer, is told ("ended by signal N",
// "the child failed: threw: ...", "answered nothing within ..."); a child
// that answers nothing in time is ended with every process it started, and
// `removedWhenKilled` (when given) removed whole.
inline ChildAnswer Run(const std::function<std::string()>& prepare, const std::function<std::string()>& body,
                       const std::filesystem::path& removedWhenKilled = {}) {
  int channel[2];
  if (::pipe2(channel, O_CLOEXEC) != 0) return {"no pipe", ""};
  const std::chrono::milliseconds wait = Bound();
  const auto deadline = std::chrono::steady_clock::now() + wait;
  const pid_t parent = ::getpid();
  const pid_t keeper = ::fork();
  if (keeper < 0) {
    ::close(channel[0]);
    ::close(channel[1]);
    return {"no child", ""};
  }
  if (keeper == 0) {
    ::close(channel[0]);
    Keep(channel[1], parent, deadline, prepare, body, removedWhenKilled);
  }
  ::close(channel[1]);
  const std::optional<std::string> answer = Read(channel[0], deadline);
  ::close(channel[0]);
  if (!answer) ::kill(keeper, SIGTERM);
  int status = 0;
  while (::waitpid(keeper, &status, 0) < 0 && errno == EINTR) {
  }
  if (!answer) return {"answered nothing within " + std::to_string(wait.count()) + " ms, and was killed", ""};
  if (WIFSIGNALED(status))
    return {"ended by signal " + std::to_string(WTERMSIG(status)) + " (" + strsignal(WTERMSIG(status)) + ")", ""};
  if (WIFEXITED(status) && WEXITSTATUS(status) == kNotRun) return {std::nullopt, *answer};
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {"the child failed: " + *answer, ""};
  return {*answer, ""};
}

}  // namespace child_detail

// For the tests of the bound itself: the children started while this lives
// have `bound` to answer in.
class ChildBoundForTests {
 public:
  explicit ChildBoundForTests(std::chrono::milliseconds bound)
      : before_(std::exchange(child_detail::AnswerWait(), bound)) {}
  ~ChildBoundForTests() { child_detail::AnswerWait() = before_; }
  ChildBoundForTests(const ChildBoundForTests&) = delete;
  ChildBoundForTests& operator=(const ChildBoundForTests&) = delete;

 private:
  std::chrono::milliseconds before_;
};

// Runs `body` in a forked child and answers what it returned, or what ended
// the child otherwise.
inline std::string InChild(const std::function<std::string()>& body) {
  return *child_detail::Run([] { return std::string(); }, body).text;
}

// Runs `body` in a forked child as InChild does, after `prepare` there,
// which answers why the body cannot run, "" when it can: the answer then has
// no text and the reason in `notRun`.
inline ChildAnswer InPreparedChild(const std::function<std::string()>& prepare,
                                   const std::function<std::string()>& body) {
  return child_detail::Run(prepare, body);
}

namespace child_detail {

constexpr unsigned kNobody = 65534;  // its user and group

// Whether the user namespace maps the user `id` (/proc/self/uid_map: lines
// of the first id inside, outside, and how many).
inline bool UserMapped(unsigned id) {
  std::ifstream map("/proc/self/uid_map");
  if (!map) return true;  // a system without user namespaces has every user
  unsigned long inside = 0, outside = 0, count = 0;
  while (map >> inside >> outside >> count)
    if (id >= inside && id - inside < count) return true;
  return false;
}

}  // namespace child_detail

// Why root cannot run a child as "nobody" here, "" when he can (or when the
// tests run as another user, whose child runs as himself): a user namespace
// that maps root alone (a container's) has no such user.
inline std::string UnprivilegedUserMissing() {
  using child_detail::kNobody;
  if (::geteuid() != 0 || child_detail::UserMapped(kNobody)) return "";
  return "the unprivileged user nobody (" + std::to_string(kNobody) +
         ") is not there: /proc/self/uid_map maps no such id";
}

// Runs `body` in a forked child as InChild does; a child of root first
// becomes "nobody", so that permissions hold for it, with a temporary folder
// of his own as TMPDIR (root's may be one that only root writes), made for
// him in root's and removed once the child has ended, when empty: what the
// child left there stays for the run's check to find. A child killed for
// answering nothing has its folder removed whole, with whatever it was
// writing. The body works in `folder`, which that user must reach: it does
// not run where that user is not there (UnprivilegedUserMissing), where root
// cannot become him, or where he is refused a folder on the way to `folder`
// or to his temporary folder (a temporary folder inside a private one).
inline ChildAnswer InChildUnprivileged(const std::filesystem::path& folder, const std::function<std::string()>& body) {
  if (::geteuid() != 0) return child_detail::Run([] { return std::string(); }, body);
  if (std::string missing = UnprivilegedUserMissing(); !missing.empty()) return {std::nullopt, std::move(missing)};
  using child_detail::kNobody;
  std::error_code ec;
  std::string tmp = (std::filesystem::temp_directory_path(ec) / "unprivileged-XXXXXX").string();
  if (ec || !::mkdtemp(tmp.data()))
    return {std::nullopt, "no temporary folder could be made for the unprivileged user: " + tmp};
  if (::chown(tmp.c_str(), kNobody, kNobody) != 0) {
    ::rmdir(tmp.c_str());
    return {std::nullopt, "the temporary folder " + tmp + " could not be given to the unprivileged user"};
  }
  const auto becomeUnprivileged = [&folder, &tmp]() -> std::string {
    if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
      return std::string("root could not become an unprivileged user (") + std::strerror(errno) +
             "), so no folder refuses it";
    for (const std::filesystem::path& reached : {folder, std::filesystem::path(tmp)})
      if (::access(reached.c_str(), X_OK) != 0)
        return "the unprivileged user cannot reach " + reached.string() + " (" + std::strerror(errno) + ")";
    ::setenv("TMPDIR", tmp.c_str(), 1);
    return "";
  };
  ChildAnswer answer = child_detail::Run(becomeUnprivileged, body, tmp);
  ::rmdir(tmp.c_str());
  return answer;
}

// Makes `path` the file or folder of the user InChildUnprivileged runs as:
// root gives it to nobody; any other user's child runs as himself, whose it
// is already, and where nobody is not there no child runs (InChildUnprivileged
// says why), so nothing is given. False when root could not give it.
inline bool OwnedByTheUnprivilegedUser(const std::filesystem::path& path) {
  return ::geteuid() != 0 || !UnprivilegedUserMissing().empty() ||
         ::chown(path.c_str(), child_detail::kNobody, child_detail::kNobody) == 0;
}

}  // namespace testsupport
