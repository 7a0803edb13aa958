// Byte access to strings, positions from 1, and fields split at exact bytes.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "framework/dynstr.h"

namespace {

TEST(DynStr, GetByteIsUnsignedAndCountsFromOne) {
  // The explicit length keeps the zero byte and what follows it; without it the string would end
  // after two bytes.
  const std::string s("\x01\x82\x00\xFF", 4);
  // Byte 0x82 must read as 130, where a signed char would give -126. Positions outside 1 to 4 give
  // 0, and INT32_MIN is included because subtracting 1 from it overflows.
  const struct {
    int index;
    int value;
  } cases[] = {{1, 1}, {2, 130}, {3, 0}, {4, 255}, {0, 0}, {5, 0}, {-1, 0}, {INT32_MIN, 0}, {INT32_MAX, 0}};
  for (const auto& c : cases) EXPECT_EQ(DynStr_GetByte(s, c.index), c.value) << "position " << c.index;
  EXPECT_EQ(DynStr_GetByte("", 1), 0);
}

TEST(DynStr, GetCharGivesTheOneByteTextAtAPosition) {
  // Four counted bytes plus the two of the accented letter make six, so position 7 is the first
  // past the end.
  const std::string s = std::string("[A/\0", 4) + "\xC3\xA9";
  EXPECT_EQ(DynStr_GetChar(s, 1), "[");
  EXPECT_EQ(DynStr_GetChar(s, 3), "/");
  EXPECT_EQ(DynStr_GetChar(s, 4), std::string(1, '\0'));
  EXPECT_EQ(DynStr_GetChar(s, 5), "\xC3") << "positions count bytes, as DynStr_GetByte's do";
  EXPECT_EQ(DynStr_GetChar(s, 0), "");
  EXPECT_EQ(DynStr_GetChar(s, 7), "");
}

TEST(DynStr, FieldsSplitAtTheSeparator) {
  struct Case {
    const char* text;
    const char* separator;
    int count;
    const char* second;
  };
  // A trailing separator adds an empty last field, hence 3 in the first row. Empty text still
  // counts as one field, and an empty separator leaves the text whole.
  const Case cases[] = {
      {"EcoRI\rBamHI\r", "\r", 3, "BamHI"},
      {"", "\r", 1, ""},
      {"a, b, c", ", ", 3, "b"},
      {"one", "", 1, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DynStr_CountFields(c.text, c.separator), c.count) << c.text;
    EXPECT_EQ(DynStr_NthField(c.text, c.separator, 2), c.second) << c.text;
  }
  EXPECT_EQ(DynStr_NthField("a\rb", "\r", 1), "a");
  // Field numbers past either end give empty text, the same result as a field that is really
  // empty.
  EXPECT_EQ(DynStr_NthField("a\rb", "\r", 3), "");
  EXPECT_EQ(DynStr_NthField("a\rb", "\r", 0), "");
}

}  // namespace
