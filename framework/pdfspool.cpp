#include "framework/pdfspool.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/folderitem.h"

namespace rb {

namespace {

// How many bytes are gathered before they are written to the spool, and
// copied at a time over a file written in place.
constexpr size_t kGatheredBytes = size_t(256) << 10;

std::error_code Errno() { return {errno, std::generic_category()}; }

// Whether the folder refused a new file: the file in it may still be
// written in place.
bool FolderRefused(std::error_code why) {
  return why == std::errc::permission_denied || why == std::errc::operation_not_permitted;
}

}  // namespace

PdfSpool::PdfSpool(const std::filesystem::path& file) {
  ClearSaveError();
  spool_.emplace(file);
  if (!spool_->IsOpen()) {
    const std::error_code why = LastSaveError();
    const std::filesystem::path target = spool_->Target();
    spool_.reset();
    // A spool that failed in the temporary folder has told its own failure.
    if (!FolderRefused(why) || !openInPlace(target)) {
      fail(why, Step::kFile);
      return;
    }
  }
  open(QIODevice::WriteOnly);
}

PdfSpool::~PdfSpool() { Abandon(); }

bool PdfSpool::openInPlace(const std::filesystem::path& target) {
  const int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return false;
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return false;
  }
  inPlace_ = fd;
  temporaryFolder_ = FolderItem::TemporaryFolder().Path();
  // A name of no meaning, so that nothing of another's in the temporary
  // folder (a link under the PDF's name) is followed.
  ClearSaveError();
  spool_.emplace(temporaryFolder_ / TemporaryItemName("print"));
  if (spool_->IsOpen()) return true;
  fail(LastSaveError(), Step::kSpool);
  return false;
}

qint64 PdfSpool::readData(char*, qint64) { return -1; }

qint64 PdfSpool::writeData(const char* data, qint64 size) {
  if (failure_) return -1;
  if (ended_) return size;
  gathered_.append(data, size_t(size));
  if (gathered_.size() >= kGatheredBytes && !writeGathered()) return -1;
  return size;
}

bool PdfSpool::writeGathered() {
  ClearSaveError();
  const bool written = spool_->Write(gathered_);
  gathered_.clear();
  if (!written) fail(LastSaveError(), Step::kSpool);
  return written;
}

bool PdfSpool::Commit() {
  if (ended_ || failure_ || !writeGathered()) return false;
  if (inPlace_ < 0) {
    ClearSaveError();
    if (!spool_->Commit()) {
      fail(LastSaveError(), Step::kSpool);
      return false;
    }
  } else if (!copyInPlace()) {
    return false;
  }
  ended_ = true;
  spool_.reset();
  return true;
}

bool PdfSpool::copyInPlace() {
  // Read back by its name: the spool keeps its own descriptor for writing.
  const int from = ::open(spool_->TemporaryPath().c_str(), O_RDONLY | O_CLOEXEC);
  struct stat st;
  if (from < 0 || ::fstat(from, &st) != 0) {
    fail(Errno(), Step::kSpool);
    if (from >= 0) ::close(from);
    return false;
  }
  const off_t size = st.st_size;
  // The room first, with the file's size and bytes unchanged: a disk too
  // full fails here. A file system that reserves no room goes on.
  if (SafeSaveStepFails() ||
      (::fallocate(inPlace_, FALLOC_FL_KEEP_SIZE, 0, size) != 0 && errno != EOPNOTSUPP && errno != ENOSYS)) {
    fail(Errno(), Step::kFile);
  }
  std::vector<char> chunk(kGatheredBytes);
  for (off_t at = 0; !failure_ && at < size;) {
    const ssize_t n = ::pread(from, chunk.data(), std::min<size_t>(chunk.size(), size_t(size - at)), at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      fail(Errno(), Step::kSpool);
      break;
    }
    if (!WriteAllAt(inPlace_, std::string_view(chunk.data(), size_t(n)), at)) fail(Errno(), Step::kFile);
    at += n;
  }
  ::close(from);
  if (!failure_ && (SafeSaveStepFails() || ::ftruncate(inPlace_, size) != 0)) fail(Errno(), Step::kFile);
  if (!failure_ && (SafeSaveStepFails() || ::fsync(inPlace_) != 0)) fail(Errno(), Step::kFile);
  if (failure_) return false;
  const int written = std::exchange(inPlace_, -1);
  if (::close(written) == 0) return true;
  fail(Errno(), Step::kFile);
  return false;
}

void PdfSpool::fail(std::error_code why, Step step) {
  if (!failure_) {
    failure_ = why;
    if (step == Step::kSpool) failedFolder_ = temporaryFolder_;
  }
  Abandon();
}

void PdfSpool::Abandon() {
  ended_ = true;
  gathered_.clear();
  spool_.reset();
  if (inPlace_ >= 0) ::close(inPlace_);
  inPlace_ = -1;
}

}  // namespace rb
