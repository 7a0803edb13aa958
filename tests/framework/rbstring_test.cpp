#include "framework/rbstring.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(RbString, CharacterFunctionsCountCodePoints) {
  const std::string text =
      "a\xC3\xA9"
      "bc";  // "aébc": 4 characters, 5 bytes
  EXPECT_EQ(rb::Len(text), 4);
  EXPECT_EQ(rb::LenB(text), 5);
  EXPECT_EQ(rb::Mid(text, 2, 2),
            "\xC3\xA9"
            "b");
  EXPECT_EQ(rb::Mid(text, 3), "bc");
  EXPECT_EQ(rb::Mid(text, 9), "");
  EXPECT_EQ(rb::Left(text, 2), "a\xC3\xA9");
  EXPECT_EQ(rb::Right(text, 1), "c");
  EXPECT_EQ(rb::InStr(text, "BC"), 3);
  EXPECT_EQ(rb::InStrB(text, "bc"), 4);
  EXPECT_EQ(rb::InStr(4, text, "b"), 0);
  EXPECT_EQ(rb::InStr(text, ""), 0);
}

TEST(RbString, TextComparisonFoldsAsciiCase) {
  EXPECT_EQ(rb::CompareText("EcoRI", "ecori"), 0);
  EXPECT_LT(rb::CompareText("AatII", "acc65I"), 0);
  EXPECT_GT(rb::CompareText("abc", "ab"), 0);
  EXPECT_NE(rb::CompareBytes("EcoRI", "ecori"), 0);
}

struct FieldCase {
  const char* text;
  int count;
  const char* second;
};

TEST(RbString, FieldsTable) {
  const FieldCase cases[] = {{"", 0, ""}, {"a", 1, ""}, {"a\tb", 2, "b"}, {"\t", 2, ""}, {"a\t\tc", 3, ""}};
  for (const auto& c : cases) {
    EXPECT_EQ(rb::CountFields(c.text, "\t"), c.count) << c.text;
    EXPECT_EQ(rb::NthField(c.text, "\t", 2), c.second) << c.text;
  }
}

TEST(RbString, NumbersToAndFromText) {
  EXPECT_EQ(rb::Str(1.5), "1.5");
  EXPECT_EQ(rb::Str(3.14159265358979), "3.141593");
  EXPECT_EQ(rb::Str(int64_t{5000000000}), "5000000000");
  EXPECT_EQ(rb::GroupedNumber(0), "0");
  EXPECT_EQ(rb::GroupedNumber(999), "999");
  EXPECT_EQ(rb::GroupedNumber(100000), "100,000");
  EXPECT_EQ(rb::GroupedNumber(1234567), "1,234,567");
  EXPECT_EQ(rb::GroupedNumber(-1234), "-1,234");
  EXPECT_DOUBLE_EQ(rb::Val("  12abc"), 12.0);
  EXPECT_DOUBLE_EQ(rb::Val("&hFF"), 255.0);
  EXPECT_DOUBLE_EQ(rb::Val("abc"), 0.0);
  EXPECT_DOUBLE_EQ(rb::Val("inf"), 0.0);
  EXPECT_DOUBLE_EQ(rb::Val("-nan"), 0.0);
  EXPECT_DOUBLE_EQ(rb::Val("0x1F"), 0.0);
  EXPECT_EQ(rb::ToInteger(rb::Val(std::string(400, '9'))), INT32_MAX);
  EXPECT_EQ(rb::ToInteger(rb::Val("-1e999")), INT32_MIN);
  EXPECT_EQ(rb::ToInteger(1e12), INT32_MAX);
  EXPECT_EQ(rb::ToInteger(-2.9), -2);
}

TEST(RbString, ANumberBeyondADoubleIsTheLargestOfItsSign) {
  const struct {
    const char* text;
    double value;
    const char* shown;
  } cases[] = {
      {"1e400", std::numeric_limits<double>::max(), "1.797693e+308"},
      {"-1e400", -std::numeric_limits<double>::max(), "-1.797693e+308"},
      {" +9e999 bp", std::numeric_limits<double>::max(), "1.797693e+308"},
      {"1e-400", 0.0, "0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(rb::Val(c.text), c.value) << c.text;
    EXPECT_EQ(rb::Str(rb::Val(c.text)), c.shown) << c.text;
  }
}

TEST(RbString, TrimAndReplace) {
  EXPECT_EQ(rb::Trim(" \t x y \r\n"), "x y");
  EXPECT_EQ(rb::ReplaceAll("aAa", "a", "b"), "bbb");
  EXPECT_EQ(rb::ReplaceAllB("aAa", "a", "b"), "bAb");
}

TEST(RbString, ShiftJisColumnWidth) {
  EXPECT_EQ(rb::SjisLength("abc"), 3);
  EXPECT_EQ(rb::SjisLength("\xE3\x81\x82"), 2);  // hiragana A
  EXPECT_EQ(rb::SjisLength("\xEF\xBD\xB1"), 1);  // half-width katakana A
}

// A text from outside is shown with everything that would act instead of
// showing escaped: it cannot break the line, drive a terminal, reorder what
// follows it or hide itself, and an escape in it cannot pass for one of
// ours. Everything else, multi-byte text and white space included, shows as
// it is.
TEST(RbString, ShownEscapedWritesWhatWouldActAsAnEscape) {
  struct Case {
    const char* name;
    std::string text;
    std::string shown;
  };
  const Case cases[] = {
      {"plain text", "EcoRI/NEB", "EcoRI/NEB"},
      {"multi-byte text and a no-break space", "\xC3\xA9\xE6\x97\xA5 \xC2\xA0x", "\xC3\xA9\xE6\x97\xA5 \xC2\xA0x"},
      {"C0 controls", std::string("Eco\n\x1b[31mRI\0", 12), "Eco\\x0a\\x1b[31mRI\\x00"},
      {"DEL", "a\x7f", "a\\x7f"},
      {"a C1 control (the 8-bit CSI)",
       "\xC2\x9B"
       "31m",
       "\\u009b31m"},
      {"a right-to-left override",
       "\xE2\x80\xAE"
       "EcoRI",
       "\\u202eEcoRI"},
      {"isolates, marks and zero-width characters",
       "\xE2\x81\xA6\xE2\x81\xA9\xE2\x80\x8E\xD8\x9C\xE2\x80\x8B\xE2\x80\x8D\xEF\xBB\xBF\xC2\xAD",
       "\\u2066\\u2069\\u200e\\u061c\\u200b\\u200d\\ufeff\\u00ad"},
      {"a format character beyond U+FFFF (a tag)", "a\xF3\xA0\x81\x81", "a\\U000e0041"},
      {"line and paragraph separators",
       "a\xE2\x80\xA8"
       "b\xE2\x80\xA9",
       "a\\u2028b\\u2029"},
      {"a lone byte of no UTF-8",
       "x\x9b"
       "31m",
       "x\\x9b31m"},
      {"bytes of no UTF-8",
       "\xFF\xFE"
       "a",
       "\\xff\\xfea"},
      {"an overlong form", "\xC0\xAF", "\\xc0\\xaf"},
      {"a surrogate", "\xED\xA0\x80", "\\xed\\xa0\\x80"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
      {"a character cut short", "a\xE2\x80", "a\\xe2\\x80"},
      {"a lead byte before a letter",
       "\xE2"
       "A",
       "\\xe2A"},
      {"the backslash", "Eco\\x0aRI\\", "Eco\\\\x0aRI\\\\"},
  };
  for (const Case& c : cases) EXPECT_EQ(rb::ShownEscaped(c.text), c.shown) << c.name;
}

// A long text is shortened before it is escaped, so no escape is cut in
// half; a byte of no UTF-8 counts as a character of its own.
TEST(RbString, ShownEscapedShortensBeforeEscaping) {
  struct Case {
    const char* name;
    std::string text;
    int most;
    std::string shown;
  };
  std::string escapes;
  for (int i = 0; i < 9; ++i) escapes += "\\x1b";
  const Case cases[] = {
      {"short enough", "EcoRI\n", 6, "EcoRI\\x0a"},
      {"controls", std::string(50, '\x1b'), 10, escapes.substr(0, 20) + "\u2026" + escapes.substr(0, 16)},
      {"stray continuation bytes", std::string(50, '\x80'), 4, "\\x80\\x80\u2026\\x80"},
      {"multi-byte characters kept whole", "\xE2\x80\xAE" + std::string(20, 'a') + "\xC2\x9B", 5,
       "\\u202ea\u2026a\\u009b"},
  };
  for (const Case& c : cases) EXPECT_EQ(rb::ShownEscaped(c.text, c.most), c.shown) << c.name;
}

// A text shows as itself unless it is empty, opens or ends with white space,
// or holds anywhere a character that acts instead of showing (a control, a
// format character, a line or paragraph separator) or a byte of no UTF-8:
// each of these showed as nothing, or as another text ('Eco\u202eIR' as
// 'EcoRI'). White space inside shows.
TEST(RbString, ShowsAsItselfRefusesTextsThatShowAsNothingOrAsAnother) {
  struct Case {
    const char* label;
    std::string text;
    bool shows;
  };
  const Case cases[] = {
      {"empty", "", false},
      {"blanks", " \t ", false},
      {"a vertical tab", "\v", false},
      {"a no-break space", "\u00a0", false},
      {"a zero-width space", "\u200b", false},
      {"an ideographic space", "\u3000", false},
      {"ending in a space", "EcoRI ", false},
      {"opening with a space", " EcoRI", false},
      {"ending in a no-break space", "EcoRI\u00a0", false},
      {"opening with a right-to-left override", "\u202eEcoRI", false},
      {"ending in a byte-order mark", "EcoRI\ufeff", false},
      {"ending in an escape", "EcoRI\x1b", false},
      {"ending in a line separator", "EcoRI\u2028", false},
      // Inside, each of these reads as another name or breaks the line.
      {"a right-to-left override inside", "Eco\u202eIR", false},
      {"a zero-width space inside", "Eco\u200bRI", false},
      {"a left-to-right mark inside", "Eco\u200eRI", false},
      {"a byte-order mark inside", "Eco\ufeffRI", false},
      {"a left-to-right isolate inside", "Eco\u2066RI", false},
      {"a pop directional isolate inside", "Eco\u2069RI", false},
      {"a soft hyphen inside", "Eco\u00adRI", false},
      {"a line feed inside", "Eco\nRI", false},
      {"a tab inside", "Eco\tRI", false},
      {"a NUL inside", std::string("Eco\0RI", 6), false},
      {"DEL inside", "Eco\x7fRI", false},
      {"the 8-bit CSI inside", "Eco\u009bRI", false},
      {"a next-line control inside", "Eco\u0085RI", false},
      {"a line separator inside", "Eco\u2028RI", false},
      {"a paragraph separator inside", "Eco\u2029RI", false},
      {"a tag character inside", "Eco\U000e0001RI", false},
      {"a byte of no UTF-8 inside", "Eco\xffRI", false},
      {"a byte of no UTF-8 alone", "\xff", false},
      {"a character cut short at the end", "EcoRI\xe2\x80", false},
      {"a stray continuation byte first",
       "\x80"
       "EcoRI",
       false},
      {"an overlong slash inside", "Eco\xc0\xafRI", false},
      {"a surrogate inside", "Eco\xed\xa0\x80RI", false},
      {"a plain name", "EcoRI", true},
      {"a space inside", "Eco RI", true},
      {"a no-break space inside", "Eco\u00a0RI", true},
      {"a backslash inside", "Eco\\x0aRI", true},
      {"a letter of two bytes", "\u00e9", true},
      {"letters of three bytes", "\u65e5\u672c", true},
      {"a letter of four bytes", "Eco\U0001d400", true},
  };
  for (const Case& c : cases) EXPECT_EQ(rb::ShowsAsItself(c.text), c.shows) << c.label;
}

}  // namespace
