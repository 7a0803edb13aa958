// A cell of a tab-separated line keeps its line's columns: TAB, CR and LF
// inside it become spaces; everything else, multi-byte text included, stays.
#include <string>

#include <gtest/gtest.h>

#include "app/textexport.h"

namespace {

TEST(TextExportCell, BreaksAndTabsBecomeSpaces) {
  struct Case {
    const char* name;
    std::string text;
    std::string cell;
  };
  const Case cases[] = {
      {"plain", "EcoRI/NEB", "EcoRI/NEB"},
      {"a TAB", "New\tEngland", "New England"},
      {"CR, LF and CR LF", "a\rb\nc\r\nd", "a b c  d"},
      {"multi-byte text", "\xE3\x82\xA2\tx", "\xE3\x82\xA2 x"},
      {"empty", "", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(TextExport::Cell(c.text), c.cell) << c.name;
}

}  // namespace
