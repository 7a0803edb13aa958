#include "framework/dynstr.h"

#include "framework/rbstring.h"

namespace {

bool InRange(std::string_view s, int32_t index) { return index >= 1 && static_cast<size_t>(index) <= s.size(); }

}  // namespace

int32_t DynStr_GetByte(std::string_view inStr, int32_t inIndex) {
  return InRange(inStr, inIndex) ? static_cast<unsigned char>(inStr[static_cast<size_t>(inIndex) - 1]) : 0;
}

std::string DynStr_GetChar(std::string_view inStr, int32_t inIndex) {
  return InRange(inStr, inIndex) ? std::string(1, inStr[static_cast<size_t>(inIndex) - 1]) : std::string();
}

// The framework's field helpers, except that the empty text is one empty
// field here rather than none.
int32_t DynStr_CountFields(std::string_view inSource, std::string_view inSeparator) {
  return inSource.empty() ? 1 : rb::CountFields(inSource, inSeparator);
}

std::string DynStr_NthField(std::string_view inSource, std::string_view inSeparator, int32_t inFieldNumber) {
  return rb::NthField(inSource, inSeparator, inFieldNumber);
}
