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
// gets it back. A signal sent to the child as soon as it is there acts on it
// as on the command: every signal is blocked across the fork, and the child
// puts each that this process handles back at its default (as its exec
// would, which comes later) before it takes them again, so that none is
// taken by this process's handler in the child. Answers the child, or -1
// when none could be made.
inline pid_t StartReapedChild(char** command, bool ownGroup) {
  ::prctl(PR_SET_CHILD_SUBREAPER, 1);
  sigset_t every;
  sigset_t before;
  ::sigfillset(&every);
  ::sigprocmask(SIG_BLOCK, &every, &before);
  const pid_t child = ::fork();
  if (child != 0) {
    sigset_t childEnded = before;
    ::sigaddset(&childEnded, SIGCHLD);
    ::sigprocmask(SIG_SETMASK, &childEnded, nullptr);
    if (child > 0 && ownGroup) ::setpgid(child, child);
    return child;
  }
  for (int signal = 1; signal < NSIG; ++signal) {
    struct sigaction action = {};
    if (::sigaction(signal, nullptr, &action) == 0 && action.sa_handler != SIG_DFL && action.sa_handler != SIG_IGN)
      ::signal(signal, SIG_DFL);
  }
  ::sigdelset(&before, SIGCHLD);
  ::sigprocmask(SIG_SETMASK, &before, nullptr);
  if (ownGroup) ::setpgid(0, 0);
  ::execvp(command[0], command);
  std::perror(command[0]);
  ::_exit(127);
}

}  // namespace testsupport
