/*
 * Builds the text for a failed save line by line: the file, then the temporary folder if one
 * failed, then the system's reason if there is one.
 */
#include "app/savefailuremessage.h"

#include <cerrno>

#include "framework/rbstring.h"

namespace {

constexpr int kShownCharacters = 60;

// The reason a system error gives for a failed save, as a sentence.
std::string Reason(std::error_code why) {
  // The E... constants are compared only within these two categories, because another category may
  // use the same number for a different error.
  if (why.category() == std::generic_category() || why.category() == std::system_category()) {
    switch (why.value()) {
      case EROFS:
        return "The file system is read-only.";
      case ENOSPC:
        return "There is no space left on the disk.";
      case EDQUOT:
        return "The disk quota is used up.";
      case ENAMETOOLONG:
        return "The name is too long.";
      case EACCES:
      case EPERM:
        return "Permission denied.";
      case ENOTDIR:
        return "A file stands where a folder is needed.";
      case EISDIR:
        return "A folder stands where a file is needed.";
      case EFBIG:
        return "The file is larger than the system allows.";
      case ENOENT:
        return "The folder no longer exists.";
      default:
        break;
    }
  }
  // Errors without a sentence above, and those of other categories, use the library's own text
  // with a full stop added.
  return why.message() + ".";
}

}  // namespace

std::string SaveFailureMessage(const std::string& fileName, std::error_code why,
                               const std::filesystem::path& failedTemporaryFolder) {
  std::string message = "The file " + ShownName(fileName) + " could not be saved.";
  if (!failedTemporaryFolder.empty())
    message += "\nThe temporary folder " + ShownName(failedTemporaryFolder.string()) + " could not be written.";
  // An error code of value 0 tests false, so no reason line is added.
  if (why) message += "\n" + Reason(why);
  return message;
}

std::string ShownName(const std::string& name) { return rb::ShownEscaped(name, kShownCharacters); }
