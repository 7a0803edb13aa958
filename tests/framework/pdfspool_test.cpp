// The spool a print to PDF writes into: what was written reaches the file
// only when the spool is committed, beside the file and renamed over it, or,
// where the folder refuses a new file, through the temporary folder and
// copied over the file in place. Each of its file steps failed in turn keeps
// its error, names the temporary folder where the step was there, leaves the
// file as it was (but for a copy in place that failed half-way) and nothing
// beside it, and refuses every write after it.
#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>
#include <QTemporaryDir>

#include "framework/folderitem.h"
#include "framework/pdfspool.h"
#include "framework/safesave.h"
#include "support/filebytes.h"
#include "support/safesavesweep.h"
#include "support/scopedenv.h"

namespace {

namespace fs = std::filesystem;
using testsupport::FileBytes;

// More than the spool gathers before it writes, so that writes fail in the
// middle of the PDF too, not only as it is committed.
const std::string kPdf = [] {
  std::string bytes;
  for (int k = 0; bytes.size() < 600000; ++k) bytes += "line " + std::to_string(k) + "\n";
  return bytes;
}();

// What a spool did with kPdf, written in pieces as Qt's writer writes.
struct Spooled {
  bool committed = false;
  std::optional<std::error_code> failure;
  fs::path failedFolder;
  // A write that reported success after a step had failed, or after the
  // spool was committed: "" when none did.
  std::string wrongWrite;
};

// Writes kPdf into `spool`, up to the write after the first one refused,
// and commits it; then writes once more.
Spooled Spool(rb::PdfSpool& spool) {
  Spooled result;
  constexpr size_t kPiece = 4096;
  bool refused = false;
  for (size_t at = 0; at < kPdf.size(); at += kPiece) {
    const qint64 size = qint64(std::min(kPiece, kPdf.size() - at));
    const qint64 written = spool.write(kPdf.data() + at, size);
    if (written != (spool.Failure() ? -1 : size) && result.wrongWrite.empty())
      result.wrongWrite = "the write at " + std::to_string(at) + " gave " + std::to_string(written);
    if (refused) break;
    refused = written < 0;
  }
  result.committed = spool.Commit();
  result.failure = spool.Failure();
  result.failedFolder = spool.FailedFolder();
  if (!result.committed && spool.write("after", 5) != -1 && result.wrongWrite.empty())
    result.wrongWrite = "a write after the failed commit was taken";
  return result;
}

std::vector<std::string> FolderItems(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& item : fs::directory_iterator(folder)) names.push_back(item.path().filename().string());
  return names;
}

// Beside the file: each step failing in turn (the spool made, its writes,
// its close, its rename) keeps its error, and the file is as it was.
TEST(PdfSpool, EachStepBesideTheFileFailsLeavingTheFileAsItWas) {
  QTemporaryDir dir;
  const rb::FolderItem file(dir.filePath("printout.pdf").toStdString());
  std::vector<std::string> wrong;
  const int failed = SweepSaveFailures(
      file,
      [&] {
        rb::PdfSpool spool(file.Path());
        const Spooled spooled = Spool(spool);
        const bool fired = rb::SafeSaveFailureFired();
        if (!spooled.wrongWrite.empty()) wrong.push_back(spooled.wrongWrite);
        if (fired && spooled.failure != std::make_error_code(std::errc::io_error))
          wrong.push_back("the error kept is " + (spooled.failure ? spooled.failure->message() : "none"));
        if (!spooled.failedFolder.empty()) wrong.push_back("a temporary folder was named");
        return spooled.committed;
      },
      kPdf);
  EXPECT_EQ(failed, 6) << "made, three writes, the close and the rename";
  EXPECT_EQ(wrong, std::vector<std::string>{});
}

// Where the folder refuses a new file (the first step, failed so), the PDF
// is spooled in the temporary folder and copied over the file in place.
// Each later step failing in turn: the spool's writes there (the temporary
// folder's), then the room reserved, the copy's writes, the new length and
// the sync (the file's). The file keeps its bytes until the copy has
// written some of it.
TEST(PdfSpool, EachStepOfAPrintInPlaceFailsNamingWhereItFailed) {
  QTemporaryDir dir;
  const fs::path file = fs::path(dir.path().toStdString()) / "printout.pdf";
  const fs::path temporary = fs::path(dir.path().toStdString()) / "temporary";
  fs::create_directory(temporary);
  const testsupport::ScopedEnv temporaryFolder("TMPDIR", temporary.c_str());
  const std::string old(700000, 'o');
  std::string steps;
  for (int n = 1; n < 100; ++n) {
    SCOPED_TRACE("step " + std::to_string(n));
    rb::FolderItem(file).SaveBytes(old);
    rb::SetSafeSaveFailureCountdown(1, EACCES);
    rb::PdfSpool spool(file);
    ASSERT_FALSE(spool.Failure()) << "the print did not go in place";
    rb::SetSafeSaveFailureCountdown(n, ENOSPC);
    const Spooled spooled = Spool(spool);
    const bool fired = rb::SafeSaveFailureFired();
    rb::SetSafeSaveFailureCountdown(0);
    EXPECT_EQ(spooled.wrongWrite, "");
    EXPECT_EQ(FolderItems(temporary), std::vector<std::string>{});
    EXPECT_EQ(FolderItems(dir.path().toStdString()), (std::vector<std::string>{"printout.pdf", "temporary"}));
    if (!fired) {
      EXPECT_TRUE(spooled.committed);
      EXPECT_EQ(FileBytes(file), kPdf);
      break;
    }
    EXPECT_FALSE(spooled.committed);
    EXPECT_EQ(spooled.failure, std::make_error_code(std::errc::no_space_on_device));
    if (spooled.failedFolder == temporary)
      steps += "temporary ";
    else
      steps += spooled.failedFolder.empty() ? "file " : "named " + spooled.failedFolder.string() + " ";
    steps += FileBytes(file) == old ? "kept, " : "changed, ";
  }
  EXPECT_EQ(steps,
            "temporary kept, temporary kept, temporary kept, file kept, file kept, file changed, file changed, "
            "file changed, file changed, ");
}

// A spool abandoned, or dropped uncommitted, leaves the file as it was and
// nothing beside it; what is written after it is abandoned goes nowhere.
TEST(PdfSpool, ASpoolNotCommittedLeavesTheFileAsItWas) {
  QTemporaryDir dir;
  const fs::path file = fs::path(dir.path().toStdString()) / "printout.pdf";
  rb::FolderItem(file).SaveBytes("what was there");
  {
    rb::PdfSpool spool(file);
    ASSERT_EQ(spool.write(kPdf.data(), qint64(kPdf.size())), qint64(kPdf.size()));
    spool.Abandon();
    EXPECT_EQ(spool.write("more", 4), 4);
    EXPECT_FALSE(spool.Commit());
    EXPECT_FALSE(spool.Failure());
  }
  {
    rb::PdfSpool spool(file);
    ASSERT_EQ(spool.write(kPdf.data(), qint64(kPdf.size())), qint64(kPdf.size()));
  }
  EXPECT_EQ(FileBytes(file), "what was there");
  EXPECT_EQ(FolderItems(dir.path().toStdString()), std::vector<std::string>{"printout.pdf"});
}

}  // namespace
