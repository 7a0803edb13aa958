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
