// How the sequence view is cut into printed pages: the print line width
// narrowed until a line fits across, the line blocks of a print range found
// by their block end rows, and blocks packed onto pages, a block taller
// than a page cut into pieces of one row less than a page.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "seqfixture.h"
#include "seqwindow/sequencepagelayout.h"
#include "seqwindow/sequenceprintpages.h"
#include "views/strpagedata.h"

namespace {

using namespace SequencePrintPages;

TEST(PrintLineWidth, NarrowedByTensUntilALineFitsButNeverBelowThirty) {
  struct Case {
    const char* name;
    int32_t width, columnsPerPage, expected;
  };
  const Case cases[] = {
      {"fits already", 100, 125, 100},
      {"125 columns on a page of 80: 90, 80, 70, 60, 50", 100, 80, 50},
      {"stops at 30 on a page too narrow even for it", 100, 40, 30},
      {"a width of 35 goes to 30, not to 25", 35, 50, 30},
      {"a width of 30 is never narrowed", 30, 10, 30},
      {"nor one below 30", 20, 10, 20},
      {"one column per page", 300, 1, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FitLineWidth(c.width, c.columnsPerPage), c.expected);
  }
}

// A page from a picture of its rows: '-' a blank row, 'x' a row with an
// item, 'E' a block end row (a row without items).
StrPageData PageOf(const std::string& rows) {
  StrPageData page;
  for (size_t i = 0; i < rows.size(); ++i) {
    std::unique_ptr<StrRowData> row;
    if (rows[i] != '-') row = std::make_unique<StrRowData>();
    if (rows[i] == 'x') {
      StringData item;
      item.SetData("ACGT", 15);
      row->AddData(item);
    }
    page.AddRow(static_cast<int32_t>(i), std::move(row));
  }
  return page;
}

TEST(PrintLineBlocks, EveryLineHoldingABaseOfTheRangePrintsWhole) {
  // Three lines of 100 bases: rows 0-3, 5-10 (two label rows), 12-14, each
  // followed by its block end row; the blank rows inside end no block.
  const StrPageData page = PageOf(
      "-x-xE"
      "xx-x-xE"
      "x-xE");
  struct Case {
    const char* name;
    int32_t start, end;
    std::vector<int32_t> blocks;
  };
  const Case cases[] = {
      {"whole sequence, the first block from row 0", 0, 250, {0, 3, 5, 10, 12, 14}},
      {"base 100 alone: the first line", 99, 100, {0, 3}},
      {"base 101 alone: the second line", 100, 101, {5, 10}},
      {"bases 100 to 201 touch all three", 99, 201, {0, 3, 5, 10, 12, 14}},
      {"the last base", 249, 250, {12, 14}},
      {"bases inside one line", 120, 130, {5, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LineBlocks(page, 100, c.start, c.end), c.blocks);
  }
  EXPECT_EQ(LineBlocks(StrPageData(), 100, 0, 250), std::vector<int32_t>{});
}

TEST(PrintLineBlocks, FoundOnTheLaidOutPage) {
  // 250 bases at 100 a line in two chains: rows 0 blank, then per line the
  // sequence row, a blank row, the complement and the block end row.
  const std::string letters = seqtest::Bases(250);
  int32_t rows = 0;
  const auto page = SequencePageLayout(letters, nullptr, 100, 1).MakePageData(rows);
  EXPECT_EQ(LineBlocks(*page, 100, 0, 250), (std::vector<int32_t>{0, 3, 5, 7, 9, 11}));
}

TEST(PrintPages, BlocksArePackedWholeAndOnlyAPageTallBlockIsCut) {
  struct Case {
    const char* name;
    std::vector<int32_t> blocks;
    int32_t rowsPerPage;
    std::vector<int32_t> pages;
  };
  const Case cases[] = {
      {"two blocks of 7 rows fit, the third does not", {0, 6, 8, 14, 16, 22}, 20, {0, 14, 16, 22}},
      {"a block of 45 rows in pieces of 19", {5, 49}, 20, {5, 23, 24, 42, 43, 49}},
      {"a block of exactly a page", {0, 19}, 20, {0, 19}},
      {"a block one row taller than a page", {0, 20}, 20, {0, 18, 19, 20}},
      {"the rest of a cut block shares its page with the next blocks", {0, 12, 14, 15, 17, 18}, 10, {0, 8, 9, 18}},
      {"a cut block's rest too tall to share its page", {0, 24, 26, 30}, 10, {0, 8, 9, 17, 18, 24, 26, 30}},
      {"two rows a page make progress", {0, 3}, 2, {0, 0, 1, 1, 2, 3}},
      {"no block, no page", {}, 20, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PackPages(c.blocks, c.rowsPerPage), c.pages);
  }
}

}  // namespace
