#include "foundation/misc_.h"

namespace Misc_ {

std::string FilenameFilter(const std::string& name) {
  std::string result = name;
  for (char& c : result) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '/' || c == ':' || byte < 0x20 || byte == 0x7F) c = '_';
  }
  return result;
}

}  // namespace Misc_
