// SafeSave: every file the program saves is written to a temporary file beside
// its target and renamed over the target only after every write succeeded and
// the file closed cleanly. A save that fails, or that is abandoned, removes
// its temporary file and leaves the target exactly as it was. The temporary
// file's name has a short fixed length, so a target whose name is as long as
// the system allows can be saved too.
//
// The error that stopped a failed step is kept, as errno is, for the message
// that tells the user why (LastSaveError).
//
// Tests fail the Nth file step on purpose with SetSafeSaveFailureCountdown,
// so that one test can fail each step of a save in turn.
#pragma once

#include <sys/types.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace rb {

class SafeSave {
 public:
  // Creates the temporary file beside target (a link is followed to the file
  // it names). IsOpen() tells whether that worked.
  explicit SafeSave(std::filesystem::path target);
  // A save not committed is abandoned.
  ~SafeSave();
  SafeSave(const SafeSave&) = delete;
  SafeSave& operator=(const SafeSave&) = delete;

  // True while the temporary file is open and nothing has failed.
  bool IsOpen() const { return m_fd >= 0; }
  const std::filesystem::path& Target() const { return m_target; }
  // The temporary file, for a writer that writes it by its name (Qt's PDF
  // printer) before Commit; empty when it could not be made.
  const std::filesystem::path& TemporaryPath() const { return m_temp; }

  // When the saved bytes reach the disk: before Commit returns (kNow), or
  // when the caller syncs them (kByCaller), for a set of files written into
  // a folder that is put in place only after SyncFiles has synced them all
  // together, which costs one wait instead of one a file.
  enum class Sync { kNow, kByCaller };

  // Appends bytes; False when this or an earlier step failed.
  bool Write(std::string_view bytes);
  // Flushes and closes the temporary file and renames it over the target.
  // True only when every step of the save succeeded; otherwise the temporary
  // file is gone and the target untouched.
  bool Commit(Sync sync = Sync::kNow);
  // Drops the temporary file; the target stays as it was.
  void Abandon();

 private:
  // Keeps the error of the step that failed, then discards the temporary file.
  void fail();
  void discard();

  std::filesystem::path m_target;
  std::filesystem::path m_temp;
  int m_fd = -1;
  // The bytes written so far: where the next write goes.
  off_t m_written = 0;
  bool m_committed = false;
};

// Writes all of `bytes` to the open file `fd` from `offset` on, in as many
// writes as the system takes; one write step of the save countdown. False
// with errno set when a write failed or wrote no byte (EIO then).
bool WriteAllAt(int fd, std::string_view bytes, off_t offset);

// Flushes `files` to the disk, then `folder` (their names in it); False
// when any of them could not be synced.
bool SyncFiles(const std::vector<std::filesystem::path>& files, const std::filesystem::path& folder);

// A hidden name for a temporary item of a save: "." + kind + "-" and eight
// random hex digits (".save-0f3a9c21"), the same short length whatever the
// name of the item it stands in for.
std::string TemporaryItemName(std::string_view kind);

// The error of the last save step that failed on this thread: that of the
// system call, or the injected one. A save's caller clears it before the
// save and reads it after a failure; it stays empty when the save failed for
// another reason than a file step (an image that could not be encoded).
std::error_code LastSaveError();
void ClearSaveError();
// Keeps the error of a failed step that a caller makes itself (making or
// moving a folder of a set of files).
void RecordSaveError(std::error_code error);

// Makes a write past the file-size limit (ulimit -f) fail with EFBIG, so
// that the save says why and removes what it had begun, instead of the
// system ending the program with SIGXFSZ in the middle of it. The program
// calls it at start.
void LetFileSizeLimitFailWrites();

// Failure injection: the nth file step from now (creating a temporary file,
// one write, the close, the rename) fails as if the system had refused it
// with `error`. n <= 0 turns injection off. It fires once, then turns itself
// off. kWritesNoByte makes a write step's write() give 0, no byte written,
// with errno left as it was.
constexpr int kWritesNoByte = 0;
void SetSafeSaveFailureCountdown(int n, int error = EIO);
// True when the countdown last set has fired.
bool SafeSaveFailureFired();
// Counts one step of a save made of several files (making a folder, moving
// a file into place) against the countdown: True when the injected failure
// falls on it, and the caller then fails that step.
bool SafeSaveStepFails();

}  // namespace rb
