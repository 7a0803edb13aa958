// PdfSpool: the file a print to PDF writes until its job ends, as the
// device Qt's PDF writer writes to.
//
// The PDF is written beside its file and put in the file's place when the
// job ends (SafeSave), so that a job stopped or failed half-way leaves the
// file as it was. Where the folder takes no new file but the file in it may
// be written (a file of the user's in a folder of someone else's), the PDF
// is written in the temporary folder instead and copied over the file, in
// place, when the job ends. A stop or a failure before then leaves the file
// as it was there too; the copy first reserves on the disk the room the new
// PDF takes, so that a disk too full for it fails before the file changes,
// and only a copy that fails half-way (an I/O error) leaves the file changed.
//
// The first step that fails keeps its error (Failure), and every later write
// is refused. A step of the spool in the temporary folder that fails names
// that folder (FailedFolder): its disk or its rights are to blame, not the
// file's. A TMPDIR that names no folder gives way to /tmp, as for every
// temporary item (FolderItem::TemporaryFolder). Qt's writer writes in many
// small pieces, which are gathered into writes of some size. Every file
// step counts against the save countdown (SetSafeSaveFailureCountdown), so
// a test can fail each in turn.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include <QIODevice>

#include "framework/safesave.h"

namespace rb {

class PdfSpool : public QIODevice {
 public:
  // Makes the spool of `file` and opens the device for writing; Failure()
  // says why when the spool could not be made.
  explicit PdfSpool(const std::filesystem::path& file);
  // A spool not committed is abandoned.
  ~PdfSpool() override;
  PdfSpool(const PdfSpool&) = delete;
  PdfSpool& operator=(const PdfSpool&) = delete;

  // Puts the PDF written in the file's place. False when this or an earlier
  // step failed (Failure says why); the file is then as it was, but after a
  // copy in place that failed half-way.
  bool Commit();
  // Drops what was written: the file stays as it was, and what is written
  // from now on goes nowhere.
  void Abandon();
  // The error of the step that failed, an empty code where the system gave
  // none; none while every step succeeded.
  const std::optional<std::error_code>& Failure() const { return failure_; }
  // The temporary folder of a print in place when the step that failed was
  // its spool's there (made, written, read back); empty otherwise.
  const std::filesystem::path& FailedFolder() const { return failedFolder_; }

  bool isSequential() const override { return true; }

 protected:
  qint64 readData(char* data, qint64 maxSize) override;
  qint64 writeData(const char* data, qint64 size) override;

 private:
  // Opens the file to write it in place, and a spool in the temporary
  // folder; false when either cannot be opened.
  bool openInPlace(const std::filesystem::path& target);
  // Writes the gathered bytes to the spool.
  bool writeGathered();
  // Copies the spool over the file opened in place, and closes it.
  bool copyInPlace();
  // Which a step that fails works on: the file (or its folder), or the
  // spool, which lies in the temporary folder for a print in place and
  // beside the file otherwise.
  enum class Step { kFile, kSpool };
  // Keeps the step's error, unless an earlier step failed, and abandons the
  // spool.
  void fail(std::error_code why, Step step);

  std::optional<SafeSave> spool_;
  // The file written in place, open for writing; -1 when the spool is
  // renamed into the file's place.
  int inPlace_ = -1;
  // The folder of the spool of a print in place; empty otherwise.
  std::filesystem::path temporaryFolder_;
  std::string gathered_;
  std::optional<std::error_code> failure_;
  std::filesystem::path failedFolder_;
  // Committed, abandoned or failed: nothing more is written.
  bool ended_ = false;
};

}  // namespace rb
