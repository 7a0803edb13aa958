// Setting fonts by name and wrapping text at a number of columns.
#include <gtest/gtest.h>

#include "app/app_.h"
#include "framework/exceptions.h"
#include "framework/picture.h"

namespace {

const std::string kWide = "\xE6\x97\xA5";      // a kanji: two columns
const std::string kHalfKana = "\xEF\xBD\xB1";  // half-width katakana: one column

TEST(TextFont, SetTextFontKeepsSizeAndStyle) {
  rb::Picture picture(10, 10);
  rb::Graphics* g = picture.Graphics();
  g->SetTextSize(9);
  g->SetBold(true);
  App_::SetTextFont(g, "Osaka\xE2\x88\x92\xE7\xAD\x89\xE5\xB9\x85");
  EXPECT_EQ(g->TextFont(), "Osaka\xE2\x88\x92\xE7\xAD\x89\xE5\xB9\x85");
  EXPECT_EQ(g->Font().family().toStdString(), "DejaVu Sans Mono");
  EXPECT_EQ(g->TextSize(), 9);
  EXPECT_TRUE(g->Bold());
  EXPECT_THROW(App_::SetTextFont(nullptr, "Monaco"), rb::NilObjectException);
}

struct WrapCase {
  const char* name;
  std::string text;
  int width;
  std::string expected;
};

TEST(TextFont, SetTextWrapBreaksByColumns) {
  const WrapCase cases[] = {
      {"empty", "", 100, ""},
      {"exactly the width", "abcdefghij", 10, "abcdefghij"},
      {"25 at 10", std::string(25, 'x'), 10, std::string(10, 'x') + "\r" + std::string(10, 'x') + "\r" + "xxxxx"},
      {"wide at the last column", "a" + kWide + kWide, 3, "a" + kWide + "\r" + kWide},
      {"wide character does not fit", "ab" + kWide, 3, "ab\r" + kWide},
      {"half-width katakana is one column", kHalfKana + kHalfKana + kHalfKana, 2,
       kHalfKana + kHalfKana + "\r" + kHalfKana},
      {"CR kept and counts nothing", "abc\rde", 3, "abc\r\rde"},
      {"LF is an ordinary column", "a\nb", 2, "a\n\rb"},
      {"closing CR removed", "ab\r", 10, "ab"},
      {"spaces kept", "ab cd", 3, "ab \rcd"},
      {"width two holds a wide character", kWide + kWide, 2, kWide + "\r" + kWide},
      // A stray lead byte is a two-column character of its own; the letters
      // after it are not swallowed into it.
      {"malformed UTF-8",
       "\xE3"
       "ab",
       2, "\xE3\rab"},
  };
  for (const WrapCase& c : cases) EXPECT_EQ(App_::SetTextWrap(c.text, c.width), c.expected) << c.name;
}

TEST(TextFont, SetTextWrapRefusesAWidthBelowTwo) {
  for (int width : {1, 0, -5}) EXPECT_THROW(App_::SetTextWrap("abc", width), rb::RuntimeException) << width;
}

}  // namespace
