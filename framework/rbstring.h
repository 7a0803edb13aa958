// String helpers with the framework's meaning: strings are bytes holding
// UTF-8 text; the character functions (Len, Mid, InStr, ...) count code
// points and are 1-based, the B functions count bytes. Text comparison folds
// ASCII letter case, as the framework's "=" and ordering do.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace rb {

// Characters (UTF-8 code points), 1-based.
int Len(std::string_view s);
std::string Mid(std::string_view s, int start, int length = -1);
std::string Left(std::string_view s, int count);
std::string Right(std::string_view s, int count);
// `s` whole up to `most` characters, else its beginning and its end around
// an ellipsis, `most` characters in all, so that both ends still show.
std::string Shortened(std::string_view s, int most);
// The length in bytes of the well-formed UTF-8 character at byte `i` of `s`
// (i < s.size()), with its code point; 0 when the bytes there are none: a
// stray continuation byte, a lead byte never used or cut short, an overlong
// form, a surrogate, a value beyond U+10FFFF.
size_t WellFormedCharacterAt(std::string_view s, size_t i, uint32_t& codePoint);
// A text from outside (a name, a stored value, a file name, a typed text)
// as a message, a box, a log line or a terminal shows it: first shortened
// to `most` characters (Shortened; whole when `most` is negative), then
// every character that would act instead of showing written as an escape,
// so that the text can neither break its line, drive the terminal nor
// reorder what follows it ("Eco\x0a\x1b[31mRI", "\u202eEcoRI"):
// C0 controls and DEL as \xHH; C1 controls, invisible format characters
// (Unicode's Cf: bidirectional controls, zero-width spaces, U+FEFF) and the
// line and paragraph separators as \uHHHH (\UHHHHHHHH beyond U+FFFF); each
// byte that is no part of well-formed UTF-8 as \xHH; and the backslash
// itself as \\, so that a stored "\x0a" is not read as an escaped line feed.
// Shortening comes first, so no escape is cut in half.
std::string ShownEscaped(std::string_view s, int most = -1);
// Whether `s` shows as itself, so that it can be told on screen from every
// other text and from none: it is not empty, its first and last characters
// are no white space ('EcoRI ' beside 'EcoRI'), and it holds nowhere a
// character that ShownEscaped writes as an escape: a control, an invisible
// format character or a line or paragraph separator ('Eco\u202eIR' reads as
// 'EcoRI', 'Eco\u200bRI' too), nor a byte of no UTF-8 (every such byte
// shows as the same replacement mark). White space inside shows.
bool ShowsAsItself(std::string_view s);
// 1-based character position of `find` in `s` from character `start`,
// ASCII case folded; 0 when absent or when `find` is empty.
int InStr(int start, std::string_view s, std::string_view find);
inline int InStr(std::string_view s, std::string_view find) { return InStr(1, s, find); }

// Bytes, 1-based.
int LenB(std::string_view s);
std::string MidB(std::string_view s, int start, int length = -1);
std::string LeftB(std::string_view s, int count);
std::string RightB(std::string_view s, int count);
int InStrB(int start, std::string_view s, std::string_view find);  // exact bytes
inline int InStrB(std::string_view s, std::string_view find) { return InStrB(1, s, find); }

// Comparison with ASCII case folding: negative, zero or positive.
int CompareText(std::string_view a, std::string_view b);
inline bool EqualsText(std::string_view a, std::string_view b) { return CompareText(a, b) == 0; }
// Byte-for-byte comparison (the framework's StrComp mode 0).
int CompareBytes(std::string_view a, std::string_view b);

std::string Uppercase(std::string_view s);  // ASCII letters only
std::string Lowercase(std::string_view s);

std::string Trim(std::string_view s);  // strips spaces, tabs, CR and LF at both ends
std::string LTrim(std::string_view s);
std::string RTrim(std::string_view s);

// Fields separated by `sep` (exact bytes), 1-based. CountFields of an empty
// string is 0; NthField out of range is "".
int CountFields(std::string_view s, std::string_view sep);
std::string NthField(std::string_view s, std::string_view sep, int n);

// Replace every occurrence; ReplaceAll folds ASCII case like the framework,
// ReplaceAllB matches exact bytes.
std::string ReplaceAll(std::string_view s, std::string_view find, std::string_view with);
std::string ReplaceAllB(std::string_view s, std::string_view find, std::string_view with);

// Number to text: integers in decimal; reals with up to 7 significant digits.
std::string Str(int64_t value);
std::string Str(int value);
std::string Str(double value);
// The decimal digits grouped by thousands with commas, as the pattern
// "###,###,###" formats a number (5386 gives 5,386, 0 gives 0).
std::string GroupedNumber(int64_t value);
// The leading number of `s` (after leading spaces), "&h" hex included; 0 when
// none; beyond the range of a double, the largest number of its sign.
double Val(std::string_view s);

std::string Chr(uint32_t codePoint);  // UTF-8 of one code point
std::string ChrB(int byte);           // one byte
uint32_t Asc(std::string_view s);     // first code point, 0 for ""
int AscB(std::string_view s);         // first byte, 0 for ""

// Real to Integer as the framework converts: the fraction dropped, saturated
// at the 32-bit limits instead of overflowing; NaN gives 0.
int32_t ToInteger(double value);
int64_t ToInt64(double value);

// Width of `s` in Shift_JIS (CP932) bytes: 1 for ASCII and half-width
// katakana, 2 for every other character. Used for column counts.
int SjisLength(std::string_view s);

}  // namespace rb
