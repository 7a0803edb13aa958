// Running a command as the child of a process that reaps every process the
// run leaves (a subreaper), for the programs that stand between a test run
// and what it starts.
#pragma once

#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cstdio>

namespace testsupport {

// Makes this process the reaper of every process under it and starts
// `command` as its child, in a process group of its own when `ownGroup`.
// SIGCHLD stays blocked here, so that a wait never misses an end; the child
// gets it back. Answers the child, or -1 when none could be made.
inline pid_t StartReapedChild(char** command, bool ownGroup) {
  ::prctl(PR_SET_CHILD_SUBREAPER, 1);
  sigset_t childEnded;
  ::sigemptyset(&childEnded);
  ::sigaddset(&childEnded, SIGCHLD);
  ::sigprocmask(SIG_BLOCK, &childEnded, nullptr);
  const pid_t child = ::fork();
  if (child != 0) {
    if (child > 0 && ownGroup) ::setpgid(child, child);
    return child;
  }
  ::sigprocmask(SIG_UNBLOCK, &childEnded, nullptr);
  if (ownGroup) ::setpgid(0, 0);
  ::execvp(command[0], command);
  std::perror(command[0]);
  ::_exit(127);
}

}  // namespace testsupport
