/*
 * Forwards the end signals as SIGTERM to one process, and remembers a request that comes before
 * that process is known.
 */
#include "support/runsignals.h"

#include <signal.h>

#include <initializer_list>

namespace runapart {

namespace {

volatile sig_atomic_t endAsked = 0;
volatile pid_t toEnd = 0;

}  // namespace

void EndTheRun(int) {
  endAsked = 1;
  if (toEnd > 0) ::kill(toEnd, SIGTERM);
}

void EndTheRunOnSignals() {
  struct sigaction end = {};
  end.sa_handler = EndTheRun;
  for (const int signal : {SIGINT, SIGQUIT, SIGTERM, SIGHUP}) ::sigaction(signal, &end, nullptr);
}

void StandsForTheRun(pid_t process) {
  // Set before endAsked is read, so that a signal landing between the two still reaches the
  // process.
  toEnd = process;
  if (endAsked && process > 0) ::kill(process, SIGTERM);
}

}  // namespace runapart
