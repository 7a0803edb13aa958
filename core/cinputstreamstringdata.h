// A line reader over one string: the text stream the clipboard item hands to
// the sequence reader, so clipboard text is read exactly like a text file.
//
// The text is cut into lines at every line end, CR, LF and CR LF alike: n line
// ends give n + 1 lines, so a text that ends with a line end ends with an
// empty line, and the empty text gives no line at all. A Ctrl-Z ending the
// text is its end mark, as in a text file (rb::kEndOfTextMark), not a
// character of its last line. Lines come back as the UTF-8 they were given;
// no other encoding is ever produced, so the bytes of a multi-byte character
// can never be read as sequence letters.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "framework/textstream.h"

class CInputStreamStringData : public rb::TextInputStream {
 public:
  explicit CInputStreamStringData(std::string_view text);

  // The next line; "" when none is left (and nothing changes).
  std::string ReadLine() override;
  // True when no line is left; at once for a text without lines.
  bool IsEOF() const override;
  // The lines not yet read, joined with LF; "" when none is left. Every line
  // counts as read afterwards.
  std::string ReadAll() override;
  // Drops every line: IsEOF is True and ReadLine gives "" afterwards.
  void Close() override;

 private:
  std::vector<std::string> mData;
  // The next line to hand out.
  size_t mNext = 0;
};
