// The pages chosen in a print dialog: the texts typed in its "Pages" field
// that list pages and those that do not, and which pages a choice holds.
#include "framework/pagerange.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Spans = std::vector<rb::PageRange::Span>;
constexpr int kLargest = rb::PageRange::kLargestTypedPage;

// A list of pages reads as its spans in ascending order, apart: each page
// once, however it was typed.
TEST(PageRange, ATypedListReadsAsItsPagesInAscendingOrder) {
  struct Case {
    const char* typed;
    Spans spans;
  };
  const Case cases[] = {
      {"2", {{2, 2}}},
      {"1-3", {{1, 3}}},
      {"27000-27010", {{27000, 27010}}},
      {"1-3, 7, 27000-27010", {{1, 3}, {7, 7}, {27000, 27010}}},
      {"2,27000-27002", {{2, 2}, {27000, 27002}}},
      {" 2 , 27000 - 27002 ", {{2, 2}, {27000, 27002}}},
      {"\t4\t-\t6", {{4, 6}}},
      {"5-5", {{5, 5}}},
      {"007", {{7, 7}}},
      {"7, 1-3", {{1, 3}, {7, 7}}},
      {"1-5, 3-7", {{1, 7}}},
      {"2-4, 3", {{2, 4}}},
      {"1-2, 3, 4-6", {{1, 6}}},
      {"9, 9", {{9, 9}}},
      {"1, 3, 5", {{1, 1}, {3, 3}, {5, 5}}},
      {"2147483646", {{kLargest, kLargest}}},
      {"5-99999999999999999999", {{5, kLargest}}},
      {"99999999999", {{kLargest, kLargest}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const std::optional<rb::PageRange> pages = rb::PageRange::FromText(c.typed);
    ASSERT_TRUE(pages.has_value());
    EXPECT_EQ(pages->Spans(), c.spans);
    EXPECT_FALSE(pages->IsEveryPage());
    EXPECT_EQ(pages->copies, 1);
  }
}

// A text that is no list of pages reads as nothing.
TEST(PageRange, ATextThatIsNoListOfPagesReadsAsNothing) {
  for (const char* typed : {"",
                            " ",
                            "0",
                            "0-3",
                            "3-0",
                            "5-3",
                            "-3",
                            "3-",
                            "-",
                            "1-3-5",
                            "1,,3",
                            "1-3,",
                            ",2",
                            "1;3",
                            "1 3",
                            "1-3 7",
                            "+2",
                            "2.5",
                            "1e3",
                            "abc",
                            "2a",
                            "all",
                            "\xEF\xBC\x92" /* a wide 2 */,
                            "1\xE2\x80\x93"
                            "3" /* an en dash */,
                            "99999999999-5"}) {
    SCOPED_TRACE(typed);
    EXPECT_FALSE(rb::PageRange::FromText(typed).has_value());
  }
}

// Which pages a choice holds, and the first of them.
TEST(PageRange, AChoiceHoldsThePagesOfItsSpans) {
  struct Case {
    const char* name;
    rb::PageRange range;
    std::vector<int> chosen, left;
    int first;
  };
  const Case cases[] = {
      {"every page", rb::PageRange(), {1, 2, 27863, rb::PageRange::kEveryPage}, {0, -1}, 1},
      {"one span", rb::PageRange(2, 3), {2, 3}, {1, 4}, 2},
      {"a list", *rb::PageRange::FromText("27000-27002, 2"), {2, 27000, 27001, 27002}, {1, 3, 26999, 27003}, 2},
      {"spans given out of order", rb::PageRange(Spans{{9, 9}, {4, 5}}), {4, 5, 9}, {3, 6, 8, 10}, 4},
      {"no span", rb::PageRange(Spans{}), {}, {1, 2}, rb::PageRange::kEveryPage},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int page : c.chosen) EXPECT_TRUE(c.range.Chooses(page)) << page;
    for (int page : c.left) EXPECT_FALSE(c.range.Chooses(page)) << page;
    EXPECT_EQ(c.range.FirstChosen(), c.first);
  }
  EXPECT_TRUE(rb::PageRange().IsEveryPage());
  EXPECT_TRUE(rb::PageRange(1, rb::PageRange::kEveryPage, 3, true).IsEveryPage());
  EXPECT_FALSE(rb::PageRange(1, kLargest).IsEveryPage());
}

}  // namespace
