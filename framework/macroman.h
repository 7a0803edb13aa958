// Mac OS Roman, the text encoding of PICT text opcodes.
#pragma once

#include <string>
#include <string_view>

namespace rb {

// The Mac OS Roman byte of a Unicode code point, or '?' for one the
// encoding lacks (control characters other than TAB included).
char ToMacRomanByte(char32_t codePoint);
// Each code point as one Mac OS Roman byte, so the result
// has as many bytes as the text has code points.
std::string ToMacRoman(std::u32string_view text);

}  // namespace rb
