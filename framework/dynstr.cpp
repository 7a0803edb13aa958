#include "framework/dynstr.h"

namespace {

bool InRange(std::string_view s, int32_t index) { return index >= 1 && static_cast<size_t>(index) <= s.size(); }

}  // namespace

int32_t DynStr_GetByte(std::string_view inStr, int32_t inIndex) {
  return InRange(inStr, inIndex) ? static_cast<unsigned char>(inStr[static_cast<size_t>(inIndex) - 1]) : 0;
}

std::string DynStr_GetChar(std::string_view inStr, int32_t inIndex) {
  return InRange(inStr, inIndex) ? std::string(1, inStr[static_cast<size_t>(inIndex) - 1]) : std::string();
}

int32_t DynStr_CountFields(std::string_view inSource, std::string_view inSeparator) {
  if (inSeparator.empty()) return 1;
  int32_t count = 1;
  for (size_t at = inSource.find(inSeparator); at != std::string_view::npos;
       at = inSource.find(inSeparator, at + inSeparator.size()))
    ++count;
  return count;
}

std::string DynStr_NthField(std::string_view inSource, std::string_view inSeparator, int32_t inFieldNumber) {
  if (inFieldNumber < 1) return {};
  if (inSeparator.empty()) return inFieldNumber == 1 ? std::string(inSource) : std::string();
  size_t start = 0;
  for (int32_t field = 1; field < inFieldNumber; ++field) {
    const size_t at = inSource.find(inSeparator, start);
    if (at == std::string_view::npos) return {};
    start = at + inSeparator.size();
  }
  const size_t end = inSource.find(inSeparator, start);
  return std::string(inSource.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
}
