#include "app/app_.h"

#include "app/app.h"
#include "framework/exceptions.h"
#include "framework/graphics.h"
#include "framework/rbstring.h"

namespace App_ {

std::string SystemFont() { return TheApp() ? TheApp()->GetDefaultSystemFont() : std::string("System"); }

std::string DateText() { return TheApp() ? TheApp()->PrintDateString() : std::string(); }

void SetTextFont(rb::Graphics* g, const std::string& name) {
  if (g == nullptr) throw rb::NilObjectException("App_.SetTextFont");
  g->SetTextFont(name);
}

std::string SetTextWrap(const std::string& text, int width) {
  if (width < 2) throw rb::RuntimeException();
  std::string result;
  std::string line;
  int columns = 0;
  size_t at = 0;
  while (at < text.size()) {
    // One character as Len and Mid count it: a byte and the continuation
    // bytes after it, so malformed UTF-8 falls apart into single bytes.
    size_t length = 1;
    while (at + length < text.size() && (static_cast<unsigned char>(text[at + length]) & 0xC0) == 0x80) ++length;
    const std::string_view ch(text.data() + at, length);
    if (ch == "\r") {
      result += line;
      result += '\r';
      line.clear();
      columns = 0;
    } else {
      // One column or two, never more: a wider count could never fit a
      // line and would start new lines for ever.
      const int chWidth = rb::SjisLength(ch) > 1 ? 2 : 1;
      if (columns + chWidth < width) {
        line += ch;
        columns += chWidth;
      } else if (columns + chWidth == width) {
        line += ch;
        result += line;
        result += '\r';
        line.clear();
        columns = 0;
      } else {
        // A wide character at the last column starts the next line.
        result += line;
        result += '\r';
        line.clear();
        columns = 0;
        continue;
      }
    }
    at += ch.size();
  }
  if (!line.empty())
    result += line;
  else if (!result.empty())
    result.pop_back();
  return result;
}

}  // namespace App_
