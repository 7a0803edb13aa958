#include "foundation/misc_.h"

namespace Misc_ {
namespace {

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The first `bytes` bytes of UTF-8 text, or fewer so as not to split a
// character.
std::string CutToBytes(const std::string& text, size_t bytes) {
  if (text.size() <= bytes) return text;
  while (bytes > 0 && IsContinuationByte(text[bytes])) --bytes;
  return text.substr(0, bytes);
}

}  // namespace

std::string FilenameFilter(const std::string& name) {
  std::string result = name;
  for (char& c : result) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '/' || c == ':' || byte < 0x20 || byte == 0x7F) c = '_';
  }
  return result;
}

std::string ProposedFileName(const std::string& name, const std::string& suffix) {
  const size_t room = suffix.size() < kMaxFileNameBytes ? kMaxFileNameBytes - suffix.size() : 0;
  return FilenameFilter(CutToBytes(name, room) + suffix);
}

}  // namespace Misc_
