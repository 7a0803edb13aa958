// Reading files as their modes say, for tests of a file without read
// permission. The tests run as root in CI, and root reads whatever the modes
// say through two capabilities (CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH):
// without them root is refused as any user is.
#pragma once

#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace testsupport {

// While one lives, the calling thread works without the capabilities that
// override file modes, root or not (a thread that never had them loses
// nothing); it has them back afterwards. Other threads keep theirs.
class FileModesHold {
 public:
  FileModesHold() {
    held_ = ::syscall(SYS_capget, &header_, saved_) == 0;
    if (!held_) return;
    __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
    lowered[0].effective &= ~(1u << CAP_DAC_OVERRIDE | 1u << CAP_DAC_READ_SEARCH);
    held_ = ::syscall(SYS_capset, &header_, lowered) == 0;
  }
  ~FileModesHold() {
    if (held_) ::syscall(SYS_capset, &header_, saved_);
  }
  FileModesHold(const FileModesHold&) = delete;
  FileModesHold& operator=(const FileModesHold&) = delete;

  // False when the capabilities could not be read or lowered.
  bool Held() const { return held_; }

 private:
  __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct saved_[2]{};
  bool held_ = false;
};

// True when a child of this thread can drop those capabilities for the
// program it runs (DropFileModeOverridesForExec): it is not root, or root
// with CAP_SETPCAP.
inline bool FileModesCanHoldForExec() {
  if (::geteuid() != 0) return true;
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[2]{};
  return ::syscall(SYS_capget, &header, data) == 0 && (data[0].effective & (1u << CAP_SETPCAP)) != 0;
}

// For a child between fork and exec (QProcess::setChildProcessModifier):
// takes those capabilities out of its bounding set, so that the program it
// runs reads files as their modes say even as root. False when a child of
// root may not (it lacks CAP_SETPCAP).
inline bool DropFileModeOverridesForExec() {
  // A program another user runs gains no capability by its exec.
  if (::geteuid() != 0) return true;
  for (const int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}) {
    if (::prctl(PR_CAPBSET_READ, capability) == 1 && ::prctl(PR_CAPBSET_DROP, capability) != 0) return false;
  }
  return true;
}

}  // namespace testsupport
