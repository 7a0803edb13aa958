// Running part of a test in a child process, for what must not touch the
// test program itself: a resource limit, giving up root, a signal that ends
// the process. The child answers a text, "" when all was well.
#pragma once

#include <grp.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "support/programtime.h"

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

// An exit status no body's answer uses: the child did not run the body,
// and wrote why.
constexpr int kNotRun = 77;

// In the child: runs `body` after `prepare` (which answers why the body
// cannot run, "" when it can) and writes its answer to `channel`. Never
// returns: whatever the body throws is answered too, so the child never
// goes on into the test program as a second copy of it.
[[noreturn]] inline void Answer(int channel, const std::function<std::string()>& prepare,
                                const std::function<std::string()>& body) {
  int status = 0;
  std::string answer;
  try {
    answer = prepare();
    if (!answer.empty()) {
      status = kNotRun;
    } else {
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

// In the parent: what the child wrote until it closed its end, within
// `wait`; none when the wait ran out.
inline std::optional<std::string> Read(int channel, std::chrono::milliseconds wait) {
  const auto deadline = std::chrono::steady_clock::now() + wait;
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

// Runs `body` in a forked child, after `prepare` there; see Answer. What
// ended the child, when not its answer, is told ("ended by signal N",
// "the child failed: threw: ...", "answered nothing within ..."); a child that answers
// nothing in time is killed.
inline ChildAnswer Run(const std::function<std::string()>& prepare, const std::function<std::string()>& body) {
  int channel[2];
  if (::pipe(channel) != 0) return {"no pipe", ""};
  const pid_t pid = ::fork();
  if (pid < 0) {
    ::close(channel[0]);
    ::close(channel[1]);
    return {"no child", ""};
  }
  if (pid == 0) {
    ::close(channel[0]);
    Answer(channel[1], prepare, body);
  }
  ::close(channel[1]);
  const std::chrono::milliseconds wait = WithinTheProgramsTime(kAnswerWait);
  const std::optional<std::string> answer = Read(channel[0], wait);
  ::close(channel[0]);
  if (!answer) ::kill(pid, SIGKILL);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (!answer) return {"answered nothing within " + std::to_string(wait.count()) + " ms, and was killed", ""};
  if (WIFSIGNALED(status))
    return {"ended by signal " + std::to_string(WTERMSIG(status)) + " (" + strsignal(WTERMSIG(status)) + ")", ""};
  if (WIFEXITED(status) && WEXITSTATUS(status) == kNotRun) return {std::nullopt, *answer};
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {"the child failed: " + *answer, ""};
  return {*answer, ""};
}

}  // namespace child_detail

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
}  // namespace child_detail

// Runs `body` in a forked child as InChild does; a child of root first
// becomes "nobody", so that permissions hold for it, with a temporary folder
// of his own as TMPDIR (root's may be one that only root writes), made for
// him in root's and removed once the child has ended, when empty: what the
// child left there stays for the run's check to find. The body works in
// `folder`, which that user must reach: it does not run where root cannot
// become nobody, or where nobody is refused a folder on the way to `folder`
// or to his temporary folder (a temporary folder inside a private one).
inline ChildAnswer InChildUnprivileged(const std::filesystem::path& folder, const std::function<std::string()>& body) {
  if (::geteuid() != 0) return child_detail::Run([] { return std::string(); }, body);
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
      return "root could not become an unprivileged user, so no folder refuses it";
    for (const std::filesystem::path& reached : {folder, std::filesystem::path(tmp)})
      if (::access(reached.c_str(), X_OK) != 0)
        return "the unprivileged user cannot reach " + reached.string() + " (" + std::strerror(errno) + ")";
    ::setenv("TMPDIR", tmp.c_str(), 1);
    return "";
  };
  ChildAnswer answer = child_detail::Run(becomeUnprivileged, body);
  ::rmdir(tmp.c_str());
  return answer;
}

// Makes `path` the file or folder of the user InChildUnprivileged runs as:
// root gives it to nobody; any other user's child runs as himself, whose it
// is already. False when root could not give it.
inline bool OwnedByTheUnprivilegedUser(const std::filesystem::path& path) {
  return ::geteuid() != 0 || ::chown(path.c_str(), child_detail::kNobody, child_detail::kNobody) == 0;
}

}  // namespace testsupport
