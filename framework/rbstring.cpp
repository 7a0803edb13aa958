/*
 * Works on UTF-8 text held as plain bytes. The character functions turn 1-based positions into
 * byte offsets with byteOffsetOfChar and back with charCountUpTo, while the B functions index
 * bytes directly. Two decoders serve the rest: WellFormedCharacterAt is strict and underlies
 * shortening and escaping, decodeAt is lenient and underlies Asc and SjisLength. The functions
 * keep no state between calls and hand back new strings or numbers, so they can be called in any
 * order.
 */
#include "rbstring.h"

#include <QChar>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace rb {
namespace {

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Byte offset of the character with 0-based index `index` (clamped to size).
size_t byteOffsetOfChar(std::string_view s, int64_t index) {
  size_t i = 0;
  int64_t seen = 0;
  while (i < s.size() && seen < index) {
    ++i;
    while (i < s.size() && isContinuation(static_cast<unsigned char>(s[i]))) ++i;
    ++seen;
  }
  return i;
}

// Counts the bytes before byteOffset that are not continuations, which turns an offset back into a
// number of characters: "éa" with offset 2 gives 1.
int charCountUpTo(std::string_view s, size_t byteOffset) {
  int n = 0;
  for (size_t i = 0; i < byteOffset && i < s.size(); ++i)
    if (!isContinuation(static_cast<unsigned char>(s[i]))) ++n;
  return n;
}

// Bytes of 0x80 and above pass unchanged, so multi-byte characters survive folding.
char foldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

size_t findFolded(std::string_view s, std::string_view find, size_t from) {
  if (find.empty() || find.size() > s.size()) return std::string_view::npos;
  for (size_t i = from; i + find.size() <= s.size(); ++i) {
    size_t k = 0;
    while (k < find.size() && foldAscii(s[i + k]) == foldAscii(find[k])) ++k;
    if (k == find.size()) return i;
  }
  return std::string_view::npos;
}

// What a shown text counts as its characters: each well-formed UTF-8
// character, and each byte that is no part of one (it shows, escaped or as
// a replacement mark, as a character of its own).
size_t shownCharacterLength(std::string_view s, size_t i) {
  uint32_t codePoint = 0;
  // A malformed byte yields 0; raising it to 1 keeps the loops that add this length moving.
  return std::max<size_t>(WellFormedCharacterAt(s, i, codePoint), 1);
}

size_t shownCharacterCount(std::string_view s) {
  size_t count = 0;
  for (size_t i = 0; i < s.size(); i += shownCharacterLength(s, i)) ++count;
  return count;
}

// The byte offset where shown character `index` (0-based) begins; s.size()
// past the last.
size_t shownCharacterStart(std::string_view s, size_t index) {
  size_t i = 0;
  for (size_t seen = 0; i < s.size() && seen < index; ++seen) i += shownCharacterLength(s, i);
  return i;
}

// Characters that act instead of showing where a text is printed: controls
// break lines and drive terminals, format characters reorder or hide text,
// separators break lines in a box.
bool actsInsteadOfShowing(uint32_t codePoint) {
  switch (QChar::category(static_cast<char32_t>(codePoint))) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
      return true;
    default:
      return false;
  }
}

bool isTrimSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

template <typename Finder>
std::string replaceAllWith(std::string_view s, std::string_view find, std::string_view with, Finder finder) {
  // With an exact-byte finder an empty find matches at every position without moving pos, so the
  // loop would never end.
  if (find.empty()) return std::string(s);
  std::string out;
  size_t pos = 0;
  for (;;) {
    size_t hit = finder(s, find, pos);
    if (hit == std::string_view::npos) break;
    out.append(s.substr(pos, hit - pos));
    out.append(with);
    pos = hit + find.size();
  }
  out.append(s.substr(pos));
  return out;
}

}  // namespace

size_t WellFormedCharacterAt(std::string_view s, size_t i, uint32_t& codePoint) {
  const auto byteAt = [s](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char lead = byteAt(i);
  if (lead < 0x80) {
    codePoint = lead;
    return 1;
  }
  // The lead byte gives the length, and with it the lowest value that needs
  // that length.
  size_t length = 0;
  uint32_t lowest = 0;
  // 0xC0 and 0xC1 could start only overlong forms, and 0xF5 upwards only values past U+10FFFF;
  // they fall to the last branch with stray continuation bytes.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    lowest = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    lowest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    lowest = 0x10000;
  } else {
    return 0;
  }
  // The mask keeps the lead's own bits of the value: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4.
  // The bytes E3 81 82 start as 3, then become 0xC1 and 0x3042.
  codePoint = lead & (0x7Fu >> length);
  if (s.size() - i < length) return 0;
  for (size_t k = 1; k < length; ++k) {
    if (!isContinuation(byteAt(i + k))) return 0;
    codePoint = (codePoint << 6) | (byteAt(i + k) & 0x3Fu);
  }
  // E0 80 80 decodes to 0, below 0x800, and is refused as overlong. codePoint may already be
  // changed when 0 is returned, so callers must test the length before using it.
  if (codePoint < lowest || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) return 0;
  return length;
}

int Len(std::string_view s) { return charCountUpTo(s, s.size()); }

std::string Mid(std::string_view s, int start, int length) {
  if (start < 1) start = 1;
  size_t from = byteOffsetOfChar(s, start - 1);
  if (length < 0) return std::string(s.substr(from));
  // The end is found relative to from, because length counts characters from there. With "aéb",
  // start 2 and length 1, from is 1 and to is 3, which gives "é".
  size_t to = from + byteOffsetOfChar(s.substr(from), length);
  return std::string(s.substr(from, to - from));
}

std::string Left(std::string_view s, int count) { return count <= 0 ? std::string() : Mid(s, 1, count); }

std::string Right(std::string_view s, int count) {
  int n = Len(s);
  if (count <= 0) return std::string();
  if (count >= n) return std::string(s);
  return Mid(s, n - count + 1);
}

std::string Shortened(std::string_view s, int most) {
  const size_t count = shownCharacterCount(s);
  if (count <= static_cast<size_t>(std::max(most, 0))) return std::string(s);
  // One place goes to the ellipsis: most 6 gives head 3 and tail 2, most 5 gives 2 and 2.
  const size_t head = static_cast<size_t>(std::max(most, 0) / 2);
  const size_t tail = static_cast<size_t>(std::max(most - static_cast<int>(head) - 1, 0));
  return std::string(s.substr(0, shownCharacterStart(s, head))) + "\u2026" +
         std::string(s.substr(shownCharacterStart(s, count - tail)));
}

// Walks the shortened copy one character at a time. The result can exceed most, as an escape takes
// 4, 6 or 10 characters and a doubled backslash 2.
std::string ShownEscaped(std::string_view s, int most) {
  static constexpr char kHex[] = "0123456789abcdef";
  const auto appendEscape = [](std::string& out, char kind, uint32_t value, int digits) {
    out += '\\';
    out += kind;
    // Writes the highest hex digit first: 0x1b with 2 digits takes shift 4 for 1, then shift 0 for
    // b.
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) out += kHex[(value >> shift) & 15];
  };
  const std::string shown = most < 0 ? std::string(s) : Shortened(s, most);
  std::string escaped;
  escaped.reserve(shown.size());
  for (size_t i = 0; i < shown.size();) {
    uint32_t codePoint = 0;
    const size_t length = WellFormedCharacterAt(shown, i, codePoint);
    if (length == 0) {
      appendEscape(escaped, 'x', static_cast<unsigned char>(shown[i]), 2);
      ++i;
      continue;
    }
    if (codePoint == '\\')
      escaped += "\\\\";
    else if (!actsInsteadOfShowing(codePoint))
      escaped.append(shown, i, length);
    else if (codePoint < 0x80)
      appendEscape(escaped, 'x', codePoint, 2);
    else if (codePoint <= 0xFFFF)
      appendEscape(escaped, 'u', codePoint, 4);
    else
      appendEscape(escaped, 'U', codePoint, 8);
    i += length;
  }
  return escaped;
}

bool ShowsAsItself(std::string_view s) {
  if (s.empty()) return false;
  for (size_t i = 0; i < s.size();) {
    uint32_t codePoint = 0;
    const size_t length = WellFormedCharacterAt(s, i, codePoint);
    if (length == 0 || actsInsteadOfShowing(codePoint)) return false;
    // Only a space separator at an end fails here, such as U+00A0 or U+3000; tabs and line feeds
    // already failed above as controls.
    const bool atAnEnd = i == 0 || i + length == s.size();
    if (atAnEnd && QChar::category(static_cast<char32_t>(codePoint)) == QChar::Separator_Space) return false;
    i += length;
  }
  return true;
}

int InStr(int start, std::string_view s, std::string_view find) {
  if (start < 1) start = 1;
  size_t from = byteOffsetOfChar(s, start - 1);
  size_t hit = findFolded(s, find, from);
  // The byte offset is turned back into a position: for "éa" and "a" the hit is at byte 2, one
  // character precedes it, and the result is 2.
  return hit == std::string_view::npos ? 0 : charCountUpTo(s, hit) + 1;
}

int LenB(std::string_view s) { return static_cast<int>(std::min<size_t>(s.size(), INT32_MAX)); }

std::string MidB(std::string_view s, int start, int length) {
  if (start < 1) start = 1;
  size_t from = static_cast<size_t>(start - 1);
  // substr throws for an offset past the end, so such a start returns early; a length beyond the
  // end is cut by substr itself.
  if (from >= s.size()) return std::string();
  if (length < 0) return std::string(s.substr(from));
  return std::string(s.substr(from, static_cast<size_t>(length)));
}

std::string LeftB(std::string_view s, int count) {
  return count <= 0 ? std::string() : std::string(s.substr(0, static_cast<size_t>(count)));
}

std::string RightB(std::string_view s, int count) {
  if (count <= 0) return std::string();
  size_t n = std::min(s.size(), static_cast<size_t>(count));
  return std::string(s.substr(s.size() - n));
}

int InStrB(int start, std::string_view s, std::string_view find) {
  if (start < 1) start = 1;
  if (find.empty() || static_cast<size_t>(start - 1) > s.size()) return 0;
  size_t hit = s.find(find, static_cast<size_t>(start - 1));
  return hit == std::string_view::npos ? 0 : static_cast<int>(hit) + 1;
}

int CompareText(std::string_view a, std::string_view b) {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    // Unsigned bytes order non-ASCII text after ASCII. Folding to lower case also places '_'
    // (0x5F) before the letters, so "_" sorts before "A".
    unsigned char x = static_cast<unsigned char>(foldAscii(a[i]));
    unsigned char y = static_cast<unsigned char>(foldAscii(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

int CompareBytes(std::string_view a, std::string_view b) {
  int c = a.compare(b);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

std::string Uppercase(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

std::string Lowercase(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = foldAscii(c);
  return out;
}

std::string LTrim(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && isTrimSpace(s[i])) ++i;
  return std::string(s.substr(i));
}

std::string RTrim(std::string_view s) {
  size_t n = s.size();
  while (n > 0 && isTrimSpace(s[n - 1])) --n;
  return std::string(s.substr(0, n));
}

std::string Trim(std::string_view s) { return LTrim(RTrim(s)); }

int CountFields(std::string_view s, std::string_view sep) {
  if (s.empty()) return 0;
  if (sep.empty()) return 1;
  int n = 1;
  // Each separator adds a field, empty ones included: "a,,b" gives 3 and "a," gives 2. The search
  // resumes after the whole separator, so matches do not overlap.
  for (size_t pos = s.find(sep); pos != std::string_view::npos; pos = s.find(sep, pos + sep.size())) ++n;
  return n;
}

std::string NthField(std::string_view s, std::string_view sep, int n) {
  if (n < 1 || s.empty()) return std::string();
  if (sep.empty()) return n == 1 ? std::string(s) : std::string();
  size_t from = 0;
  // Skips n - 1 separators. For "a,b,c" and n = 2, from becomes 2, to is 3 and the result is "b";
  // running out of separators gives empty text.
  for (int field = 1; field < n; ++field) {
    size_t pos = s.find(sep, from);
    if (pos == std::string_view::npos) return std::string();
    from = pos + sep.size();
  }
  size_t to = s.find(sep, from);
  return std::string(s.substr(from, to == std::string_view::npos ? std::string_view::npos : to - from));
}

std::string ReplaceAll(std::string_view s, std::string_view find, std::string_view with) {
  return replaceAllWith(s, find, with, findFolded);
}

std::string ReplaceAllB(std::string_view s, std::string_view find, std::string_view with) {
  return replaceAllWith(s, find, with,
                        [](std::string_view h, std::string_view f, size_t from) { return h.find(f, from); });
}

std::string Str(int64_t value) { return std::to_string(value); }
std::string Str(int value) { return std::to_string(value); }

std::string GroupedNumber(int64_t value) {
  std::string digits = std::to_string(value);
  const bool negative = value < 0;
  // Working on the text avoids negating the value, which would overflow for the lowest int64_t.
  if (negative) digits.erase(0, 1);
  std::string out = negative ? "-" : "";
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes where a multiple of three digits remains: 1234567 gets one before index 1 and
    // one before index 4, giving 1,234,567.
    if (i != 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

std::string Str(double value) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.7g", value);
  std::string out(buf);
  // Drop the exponent's leading zero so values read like the framework's ("1.234568e+7").
  size_t e = out.find('e');
  // e + 2 is the first exponent digit after the sign: "1e-05" becomes "1e-5", while "1e+10" stays.
  if (e != std::string::npos && e + 2 < out.size() && out[e + 2] == '0') out.erase(e + 2, 1);
  return out;
}

double Val(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  std::string_view rest = s.substr(i);
  if (rest.size() >= 2 && rest[0] == '&') {
    int base = 0;
    // The prefix letter counts in either case, and the digits are read as unsigned: "&hFF" gives
    // 255. An unknown letter leaves base 0 and ends in 0.0, as '&' starts no decimal number.
    char k = foldAscii(rest[1]);
    if (k == 'h')
      base = 16;
    else if (k == 'o')
      base = 8;
    else if (k == 'b')
      base = 2;
    if (base != 0) {
      std::string digits(rest.substr(2));
      return static_cast<double>(std::strtoull(digits.c_str(), nullptr, base));
    }
  }
  std::string text(rest);
  // strtod also reads "inf", "nan" and hex floats, which the framework does
  // not: the number must start with a digit or a point after its sign.
  size_t digitAt = (!text.empty() && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
  if (digitAt >= text.size() || !(std::isdigit(static_cast<unsigned char>(text[digitAt])) || text[digitAt] == '.'))
    return 0.0;
  if (text.size() > digitAt + 1 && text[digitAt] == '0' && (text[digitAt + 1] == 'x' || text[digitAt + 1] == 'X'))
    return 0.0;
  char* end = nullptr;
  double v = std::strtod(text.c_str(), &end);
  // A lone "." or "-." passes the test above but holds no number; strtod then leaves end at the
  // start.
  if (end == text.c_str() || std::isnan(v)) return 0.0;
  // A number too large for a double is the largest one of its sign, so that
  // callers converting to Integer saturate and no "INF" reaches a text the
  // program writes back.
  if (std::isinf(v)) return std::copysign(std::numeric_limits<double>::max(), v);
  return v;
}

// The lead byte's high bits tell the length, and each following byte carries six bits: U+3042
// becomes E3 81 82, the reverse of WellFormedCharacterAt.
std::string Chr(uint32_t cp) {
  std::string out;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return out;
}

std::string ChrB(int byte) { return std::string(1, static_cast<char>(byte & 0xFF)); }

namespace {
// Decodes the code point at s[i], advancing i; a malformed byte stands for itself.
uint32_t decodeAt(std::string_view s, size_t& i) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  // extra counts the bytes expected after the lead. ASCII and stray continuation bytes get 0 and
  // are returned as they are, as is a lead whose sequence runs past the end.
  int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
  if (extra == 0 || i + extra >= s.size()) {
    ++i;
    return c;
  }
  uint32_t cp = c & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    unsigned char d = static_cast<unsigned char>(s[i + k]);
    if (!isContinuation(d)) {
      ++i;
      return c;
    }
    cp = (cp << 6) | (d & 0x3F);
  }
  i += extra + 1;
  return cp;
}
}  // namespace

uint32_t Asc(std::string_view s) {
  if (s.empty()) return 0;
  size_t i = 0;
  return decodeAt(s, i);
}

int AscB(std::string_view s) { return s.empty() ? 0 : static_cast<unsigned char>(s[0]); }

int32_t ToInteger(double value) {
  if (std::isnan(value)) return 0;
  // The limits are tested first, since casting a double outside the target range is undefined in
  // C++.
  if (value >= 2147483647.0) return INT32_MAX;
  if (value <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(value);
}

int64_t ToInt64(double value) {
  if (std::isnan(value)) return 0;
  // The literal rounds up to 2^63, the first value that no longer fits, so >= is needed; > would
  // let 2^63 reach the cast.
  if (value >= 9223372036854775807.0) return INT64_MAX;
  if (value <= -9223372036854775808.0) return INT64_MIN;
  return static_cast<int64_t>(value);
}

int SjisLength(std::string_view s) {
  int width = 0;
  size_t i = 0;
  while (i < s.size()) {
    // decodeAt moves i on by at least one byte, so the loop ends. "ab" followed by U+3042 gives 1
    // + 1 + 2 = 4.
    uint32_t cp = decodeAt(s, i);
    bool single = cp < 0x80 || (cp >= 0xFF61 && cp <= 0xFF9F);
    width += single ? 1 : 2;
  }
  return width;
}

}  // namespace rb
