// Ending the processes of a run of the tests apart (runapart), whose
// reaper is the subreaper of every process of the run.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>

namespace runapart {

using Clock = std::chrono::steady_clock;

// "PID command line" of `pid`, its command line shortened.
std::string Described(pid_t pid);

// Reaps every process of the run as it ends until none is left under this
// one, or until `deadline`. Answers whether none is left. SIGCHLD must be
// blocked (StartReapedChild blocks it).
bool ReapUntilNoneIsLeft(Clock::time_point deadline);

// Ends every process under this one, and tells those that did not end.
// Answers whether none is left.
bool EndEveryProcess();

}  // namespace runapart
