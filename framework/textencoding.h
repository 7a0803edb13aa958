// Text encodings as strings carry them: a String is bytes, and may say which
// encoding those bytes are in. Nothing here converts text; an encoding is a
// label that travels with the bytes (the preferences keep it beside a string
// by its internet name, such as "UTF-8" or "Shift_JIS").
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace rb {

class TextEncoding {
 public:
  enum class Id {
    None,
    ASCII,
    UTF8,
    ShiftJIS,
    Latin1,
    MacRoman,
    Windows1252,
    EUCJP,
    ISO2022JP,
    UTF16,
    UTF16BE,
    UTF16LE
  };

  // No encoding: the bytes are said to be in none.
  constexpr TextEncoding() = default;
  constexpr explicit TextEncoding(Id id) : m_id(id) {}

  static constexpr TextEncoding UTF8() { return TextEncoding(Id::UTF8); }
  static constexpr TextEncoding ShiftJIS() { return TextEncoding(Id::ShiftJIS); }
  static constexpr TextEncoding ASCII() { return TextEncoding(Id::ASCII); }

  constexpr Id GetId() const { return m_id; }
  constexpr bool IsNone() const { return m_id == Id::None; }
  // The IANA charset name ("UTF-8", "Shift_JIS", ...); "" for none.
  std::string InternetName() const;

  friend constexpr bool operator==(TextEncoding a, TextEncoding b) = default;

 private:
  Id m_id = Id::None;
};

// The encoding whose IANA name or registered alias is `name`, letter case
// ignored; an encoding of Id::None when the name is unknown.
TextEncoding GetInternetTextEncoding(std::string_view name);

// The mark some editors write at the start of a UTF-8 text. It is no character
// of the text where it opens a line: there, after files were joined one after
// the other (`cat a b`), or twice in a row in a file saved twice by such an
// editor. A reader drops the marks that open a line, so they hide no line's
// format or word; a mark after other bytes of its line is text.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// The number of bytes of the marks that open `line`, however many stand
// there one after the other; 0 when it opens with none.
constexpr size_t ByteOrderMarkBytesOpening(std::string_view line) {
  size_t bytes = 0;
  while (line.substr(bytes).starts_with(kUtf8ByteOrderMark)) bytes += kUtf8ByteOrderMark.size();
  return bytes;
}

}  // namespace rb
