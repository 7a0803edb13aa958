#include "framework/pdfspool.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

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

// Writes all of `size` bytes at `offset`; one step of the save countdown.
bool WriteAllAt(int fd, const char* data, size_t size, off_t offset) {
  if (SafeSaveStepFails()) return false;
  while (size > 0) {
    const ssize_t n = ::pwrite(fd, data, size, offset);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write of no byte sets no errno.
      if (n == 0) errno = EIO;
      return false;
    }
    data += n;
    size -= size_t(n);
    offset += n;
  }
  return true;
}

}  // namespace

PdfSpool::PdfSpool(const std::filesystem::path& file) {
  ClearSaveError();
  spool_.emplace(file);
  if (!spool_->IsOpen()) {
    const std::error_code why = LastSaveError();
    const std::filesystem::path target = spool_->Target();
    spool_.reset();
    if (!FolderRefused(why) || !openInPlace(target)) {
      fail(failure_.value_or(why));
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
  // A name of no meaning, so that nothing of another's in the temporary
  // folder (a link under the PDF's name) is followed.
  std::error_code ec;
  const std::filesystem::path folder = std::filesystem::temp_directory_path(ec);
  ClearSaveError();
  if (!ec) spool_.emplace(folder / TemporaryItemName("print"));
  if (!spool_ || !spool_->IsOpen()) {
    ::close(fd);
    failure_ = ec ? ec : LastSaveError();
    spool_.reset();
    return false;
  }
  inPlace_ = fd;
  return true;
}

qint64 PdfSpool::readData(char*, qint64) { return -1; }

qint64 PdfSpool::writeData(const char* data, qint64 size) {
  if (ended_) return size;
  if (failure_) return -1;
  gathered_.append(data, size_t(size));
  if (gathered_.size() >= kGatheredBytes && !writeGathered()) return -1;
  return size;
}

bool PdfSpool::writeGathered() {
  ClearSaveError();
  const bool written = spool_->Write(gathered_);
  gathered_.clear();
  if (!written) fail(LastSaveError());
  return written;
}

bool PdfSpool::Commit() {
  if (ended_ || failure_ || !writeGathered()) return false;
  if (inPlace_ < 0) {
    ClearSaveError();
    if (!spool_->Commit()) {
      fail(LastSaveError());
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
    fail(Errno());
    if (from >= 0) ::close(from);
    return false;
  }
  const off_t size = st.st_size;
  bool copied = true;
  // The room first, with the file's size and bytes unchanged: a disk too
  // full fails here. A file system that reserves no room goes on.
  if (SafeSaveStepFails() ||
      (::fallocate(inPlace_, FALLOC_FL_KEEP_SIZE, 0, size) != 0 && errno != EOPNOTSUPP && errno != ENOSYS)) {
    copied = false;
  }
  std::vector<char> chunk(kGatheredBytes);
  for (off_t at = 0; copied && at < size;) {
    const ssize_t n = ::pread(from, chunk.data(), std::min<size_t>(chunk.size(), size_t(size - at)), at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      copied = false;
    } else {
      copied = WriteAllAt(inPlace_, chunk.data(), size_t(n), at);
      at += n;
    }
  }
  if (copied && (SafeSaveStepFails() || ::ftruncate(inPlace_, size) != 0)) copied = false;
  if (copied && (SafeSaveStepFails() || ::fsync(inPlace_) != 0)) copied = false;
  if (!copied) fail(Errno());
  ::close(from);
  if (inPlace_ >= 0 && ::close(inPlace_) != 0 && copied) {
    copied = false;
    fail(Errno());
  }
  inPlace_ = -1;
  return copied;
}

void PdfSpool::fail(std::error_code why) {
  if (!failure_) failure_ = why;
  gathered_.clear();
  spool_.reset();
  if (inPlace_ >= 0) ::close(inPlace_);
  inPlace_ = -1;
}

void PdfSpool::Abandon() {
  ended_ = true;
  gathered_.clear();
  spool_.reset();
  if (inPlace_ >= 0) ::close(inPlace_);
  inPlace_ = -1;
}

}  // namespace rb
