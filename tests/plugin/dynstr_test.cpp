// Byte access to strings, positions from 1.
#include <string>

#include "framework/dynstr.h"
#include "tandrelfixture.h"

namespace tandreltest {
namespace {

// Checks reading a string by byte position. Positions outside the string, negative ones and the
// int limits included, give 0, the same value as a real zero byte at position 3.
TEST(DynStr, GetByteIsUnsignedAndCountsFromOne) {
  const std::string s = Bytes({1, 130, 0, 255});
  const struct {
    int index;
    int value;
  } cases[] = {{1, 1}, {2, 130}, {3, 0}, {4, 255}, {0, 0}, {5, 0}, {-1, 0}, {INT32_MIN, 0}, {INT32_MAX, 0}};
  for (const auto& c : cases) EXPECT_EQ(DynStr_GetByte(s, c.index), c.value) << "position " << c.index;
  EXPECT_EQ(DynStr_GetByte("", 1), 0);
}

TEST(DynStr, GetCharGivesTheOneByteTextAtAPosition) {
  // The length 4 keeps the zero byte in the string; with the two bytes of the accented letter it
  // holds six, so position 7 is the first past the end.
  const std::string s = std::string("[A/\0", 4) + "\xC3\xA9";
  EXPECT_EQ(DynStr_GetChar(s, 1), "[");
  EXPECT_EQ(DynStr_GetChar(s, 3), "/");
  EXPECT_EQ(DynStr_GetChar(s, 4), std::string(1, '\0'));
  EXPECT_EQ(DynStr_GetChar(s, 5), "\xC3") << "positions count bytes, as DynStr_GetByte's do";
  EXPECT_EQ(DynStr_GetChar(s, 0), "");
  EXPECT_EQ(DynStr_GetChar(s, 7), "");
}

}  // namespace
}  // namespace tandreltest
