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

}  // namespace
