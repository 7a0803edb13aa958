// The signals that end a run of the tests apart (runapart): SIGINT,
// SIGQUIT, SIGTERM or SIGHUP to it ask the run to end, through the process
// that stands for the run (the reaper, and in the reaper the command),
// however early they come.
#pragma once

#include <sys/types.h>

namespace runapart {

// The run is asked to end: the process that stands for it is sent SIGTERM,
// or is once one does. A signal handler.
void EndTheRun(int);

// Handled here, these signals are back at their default in the command,
// which a shell that started runapart in the background (testrun.sh) left
// ignoring SIGINT and SIGQUIT: Ctrl+C and Ctrl+\ reach the tests.
void EndTheRunOnSignals();

// `process` stands for the run from now on (none when 0): a signal that
// asked the run to end before ends it now.
void StandsForTheRun(pid_t process);

}  // namespace runapart
