#include "framework/safesave.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <random>
#include <string>
#include <system_error>

namespace rb {
namespace {

struct FailureCountdown {
  int remaining = 0;
  int error = EIO;
  bool fired = false;
};

FailureCountdown& countdown() {
  static FailureCountdown state;
  return state;
}

// Counts one file step; True when the injected failure falls on it.
bool injectedFailure() {
  FailureCountdown& c = countdown();
  if (c.remaining <= 0) return false;
  if (--c.remaining > 0) return false;
  c.fired = true;
  if (c.error != kWritesNoByte) errno = c.error;
  return true;
}

thread_local std::error_code lastError;

// Keeps errno as the error of the step that just failed.
void recordErrno() { lastError = std::error_code(errno, std::generic_category()); }

// A link is replaced by nothing: the save goes to the file it names, so the
// link stays a link. Chains are followed a bounded number of times.
std::filesystem::path resolveTarget(std::filesystem::path target) {
  std::error_code ec;
  for (int hops = 0; hops < 40 && std::filesystem::is_symlink(target, ec); ++hops) {
    std::filesystem::path next = std::filesystem::read_symlink(target, ec);
    if (ec) break;
    target = next.is_absolute() ? next : target.parent_path() / next;
  }
  return target;
}

// The permissions the saved file gets: those of the file it replaces, else
// the usual ones for a new file (the process umask applies). A file its
// owner could not read is no model: copying its mode would make the new
// file as unreadable.
mode_t modeFor(const std::filesystem::path& target) {
  struct stat st;
  if (::stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & S_IRUSR) != 0) {
    return st.st_mode & 07777;
  }
  return 0666;
}

bool syncPath(const std::filesystem::path& path, int flags) {
  int fd = ::open(path.empty() ? "." : path.c_str(), flags | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = ::fsync(fd) == 0;
  return ::close(fd) == 0 && synced;
}

void syncFolder(const std::filesystem::path& folder) { syncPath(folder, O_RDONLY | O_DIRECTORY); }

}  // namespace

std::string TemporaryItemName(std::string_view kind) {
  thread_local std::mt19937 random{std::random_device{}()};
  char digits[16];
  std::snprintf(digits, sizeof digits, "%08x", static_cast<unsigned>(random()));
  return "." + std::string(kind) + "-" + digits;
}

std::error_code LastSaveError() { return lastError; }

void LetFileSizeLimitFailWrites() { std::signal(SIGXFSZ, SIG_IGN); }

void ClearSaveError() { lastError.clear(); }

void RecordSaveError(std::error_code error) { lastError = error; }

void SetSafeSaveFailureCountdown(int n, int error) {
  countdown().remaining = n > 0 ? n : 0;
  countdown().error = error;
  countdown().fired = false;
}

bool SafeSaveFailureFired() { return countdown().fired; }

bool SafeSaveStepFails() { return injectedFailure(); }

SafeSave::SafeSave(std::filesystem::path target) : m_target(resolveTarget(std::move(target))) {
  if (m_target.filename().empty()) return;
  if (injectedFailure()) {
    recordErrno();
    return;
  }
  const mode_t mode = modeFor(m_target);
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::filesystem::path candidate = m_target.parent_path() / TemporaryItemName("save");
    int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0) {
      m_fd = fd;
      m_temp = candidate;
      return;
    }
    if (errno != EEXIST) break;
  }
  recordErrno();
}

SafeSave::~SafeSave() { Abandon(); }

void SafeSave::fail() {
  recordErrno();
  discard();
}

void SafeSave::discard() {
  if (m_fd >= 0) ::close(m_fd);
  m_fd = -1;
  if (!m_temp.empty()) ::unlink(m_temp.c_str());
  m_temp.clear();
}

void SafeSave::Abandon() {
  if (!m_committed) discard();
}

bool SafeSave::Write(std::string_view bytes) {
  if (m_fd < 0) return false;
  if (!WriteAllAt(m_fd, bytes, m_written)) {
    fail();
    return false;
  }
  m_written += static_cast<off_t>(bytes.size());
  return true;
}

bool WriteAllAt(int fd, std::string_view bytes, off_t offset) {
  // An injected failure stands for what the first write gives: -1 with its
  // error, or 0 for kWritesNoByte.
  bool injected = injectedFailure();
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0 || injected) {
    const ssize_t n = !injected ? ::pwrite(fd, p, left, offset) : countdown().error == kWritesNoByte ? 0 : -1;
    injected = false;
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write that writes no byte sets no errno: what errno holds is an
      // earlier call's, so the step fails as an I/O error.
      if (n == 0) errno = EIO;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
    offset += n;
  }
  return true;
}

bool SafeSave::Commit(Sync sync) {
  if (m_fd < 0) return false;
  // A file the caller syncs later is started on its way to the disk now, so
  // that the later sync mostly finds it there.
  if (sync == Sync::kByCaller) ::sync_file_range(m_fd, 0, 0, SYNC_FILE_RANGE_WRITE);
  const bool closeFailed = injectedFailure() || (sync == Sync::kNow && ::fsync(m_fd) != 0);
  const bool closeError = ::close(m_fd) != 0;
  m_fd = -1;
  if (closeFailed || closeError) {
    fail();
    return false;
  }
  if (injectedFailure() || ::rename(m_temp.c_str(), m_target.c_str()) != 0) {
    fail();
    return false;
  }
  m_temp.clear();
  m_committed = true;
  if (sync == Sync::kNow) syncFolder(m_target.parent_path());
  return true;
}

bool SyncFiles(const std::vector<std::filesystem::path>& files, const std::filesystem::path& folder) {
  // The files' data were handed to the system as each was written, so by
  // now most of it is on its way to the disk and each sync waits little.
  for (const std::filesystem::path& file : files) {
    if (!syncPath(file, O_RDONLY)) {
      recordErrno();
      return false;
    }
  }
  if (syncPath(folder, O_RDONLY | O_DIRECTORY)) return true;
  recordErrno();
  return false;
}

}  // namespace rb
