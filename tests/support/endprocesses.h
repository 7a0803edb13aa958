// Ending the processes of a run of the tests apart (runapart), whose
// reaper is the subreaper of every process of the run.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace runapart {

using Clock = std::chrono::steady_clock;

// The processes under this one, read from /proc: those whose parent is this
// one or one of them.
std::vector<pid_t> ProcessesUnderThis();

// "PID command line" of `pid`, its command line shortened.
std::string Described(pid_t pid);

// Reaps every child that has ended, and waits for one to end until
// `deadline`. Answers whether no process is left under this one: as the
// run's subreaper it is every process's parent once that process's own
// parent has ended, so none is left when it has no child. SIGCHLD must be
// blocked (StartReapedChild blocks it).
bool ReapUntilNoneIsLeft(Clock::time_point deadline);

// Ends every process under this one, and tells those that did not end.
// Answers whether none is left.
bool EndEveryProcess();

}  // namespace runapart
