#include "app/app_.h"

#include "framework/exceptions.h"
#include "framework/graphics.h"
#include "framework/rbstring.h"
#include "framework/scheduler.h"

namespace App_ {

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
    // One UTF-8 character.
    size_t length = 1;
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead >= 0xF0)
      length = 4;
    else if (lead >= 0xE0)
      length = 3;
    else if (lead >= 0xC0)
      length = 2;
    const std::string_view ch(text.data() + at, std::min(length, text.size() - at));
    if (ch == "\r") {
      result += line;
      result += '\r';
      line.clear();
      columns = 0;
    } else {
      const int chWidth = rb::SjisLength(ch);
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
        rb::YieldToScheduler();
        continue;
      }
    }
    at += ch.size();
    rb::YieldToScheduler();
  }
  if (!line.empty())
    result += line;
  else if (!result.empty())
    result.pop_back();
  return result;
}

}  // namespace App_
