// Running part of a test in a child process, for what must not touch the
// test program itself: a resource limit, giving up root, a signal that ends
// the process. The child answers a text, "" when all was well.
#pragma once

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <functional>
#include <optional>
#include <string>

namespace testsupport {

enum class ChildUser { kSame, kUnprivileged };

// Runs `body` in a forked child and answers what it returned, or what ended
// the child otherwise ("ended by signal N"). With kUnprivileged a child of
// root first becomes "nobody", so that permissions hold for it; no answer
// when it could not.
inline std::optional<std::string> InChild(const std::function<std::string()>& body, ChildUser user = ChildUser::kSame) {
  constexpr int kCouldNotDrop = 77;
  int channel[2];
  if (::pipe(channel) != 0) return "no pipe";
  const pid_t pid = ::fork();
  if (pid < 0) return "no child";
  if (pid == 0) {
    ::close(channel[0]);
    if (user == ChildUser::kUnprivileged && ::geteuid() == 0 &&
        (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
      ::_exit(kCouldNotDrop);
    const std::string answer = body();
    const bool sent = ::write(channel[1], answer.data(), answer.size()) == ssize_t(answer.size());
    ::_exit(sent ? 0 : 1);
  }
  ::close(channel[1]);
  std::string answer;
  char buffer[256];
  for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;) answer.append(buffer, size_t(n));
  ::close(channel[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (WIFSIGNALED(status))
    return "ended by signal " + std::to_string(WTERMSIG(status)) + " (" + strsignal(WTERMSIG(status)) + ")";
  if (WIFEXITED(status) && WEXITSTATUS(status) == kCouldNotDrop) return std::nullopt;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "the child failed: " + answer;
  return answer;
}

}  // namespace testsupport
