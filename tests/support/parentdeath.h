// A process that ends with the one that started it, however that one ends.
#pragma once

#include <sys/prctl.h>
#include <unistd.h>

namespace testsupport {

// This process is sent `signal` when `parent`, which started it, ends.
// False when `parent` has ended already, before that was asked (the signal
// then never comes), or when it could not be asked.
inline bool SignalledAtTheEndOf(pid_t parent, int signal) {
  return ::prctl(PR_SET_PDEATHSIG, signal) == 0 && ::getppid() == parent;
}

}  // namespace testsupport
