// The three printouts' page arithmetic as plain functions, on a recording
// Graphics with fixed metrics (6 x 12 pixel cells, characters 6 pixels
// wide): the fragment-length printout's paragraph, table blocks, rows and
// page starts; the enzyme-information printout's page starts and body size;
// the map printout's blocks and pages.
#include <algorithm>
#include <ostream>

#include <gtest/gtest.h>

#include "celltexts.h"
#include "core/enzyme.h"
#include "framework/rbstring.h"
#include "infofixture.h"
#include "infowindow/enzymeprintlayout.h"
#include "infowindow/fragmentlengths.h"
#include "infowindow/lengthprintlayout.h"
#include "infowindow/mapprintlayout.h"

namespace EnzymePrintLayout {

// Page starts in failure messages as (group, entry, part, row).
void PrintTo(const Position& p, std::ostream* out) {
  *out << "(" << p.group << ", " << p.entry << ", " << p.part << ", " << p.row << ")";
}

}  // namespace EnzymePrintLayout

namespace LengthPrintLayout {

// Page starts in failure messages as (group, row).
void PrintTo(const Position& p, std::ostream* out) { *out << "(" << p.group << ", " << p.row << ")"; }

}  // namespace LengthPrintLayout

namespace {

// The rows of a whole group, for PrintGroup to draw every text.
const PageBreaks::PageRows kWholeGroup{0, 1e9};

using infotest::Result;

// Builds an enzyme with the given cut positions for the layout functions. The static counter gives
// each call a new id, starting at 500 and running on across the tests, so no two enzymes made here
// share one. The site text is set on the enzyme before Result wraps it.
FindResultPtr Sited(const std::string& name, const std::string& site, const std::string& cc,
                    const std::vector<infotest::Cut>& cuts) {
  static int32_t id = 500;
  EnzymePtr e = infotest::Enz(id++, name, cc);
  e->seq_text = site;
  return Result(e, cuts);
}

// AbcI (GAATTC) cutting after 400 and 2100 and DefII/x (GGATCC) after 1200,
// on 3000 bases.
std::vector<FindResultPtr> TwoEnzymes() {
  // On a linear molecule these cuts leave 400, 800, 900 and 900 bases. On a circular one the
  // pieces at both ends join, 900 + 400 = 1300, which leaves 1300, 900 and 800. The expected texts
  // below use these numbers, and the two fragments of 900 show that equal sizes both print.
  return {Sited("AbcI", "GAATTC", "", {{400}, {2100}}), Sited("DefII", "GGATCC", "x", {{1200}})};
}

// One layout of TwoEnzymes at a given page width. The expected texts read "text@column,row", with
// rows counted from the group's first row and the left edge at column 3.
struct GroupCase {
  const char* name;
  bool circular;
  // Page width in character columns. At 31 the size after a band's second position starts at
  // column 25 and is 6 wide, so it ends exactly at the edge, and the third position goes to the
  // next band.
  int32_t columns;
  // Paragraph lines, two blank rows, then three rows a band with one blank row between bands. Two
  // lines over two bands give 2 + 4 * 2 + 1 = 11.
  int32_t rows;
  // Where a page may begin: the bands' first rows, and between the
  // paragraph's lines or below them.
  std::vector<int32_t> bands;
  // The last value is the paragraph's foot, a blank row above the first band, so a page can begin
  // there and still hold the whole table.
  std::vector<int32_t> lineBreaks;
  std::vector<std::string> texts;
};

// Columns follow from the title and number widths: the first number stands at 3 + 9 + 1 = 13, and
// each following position or size is half a column, 3, further right. In a linear group column 13
// holds fragment 0, while in a circular one it holds the first position, because no fragment comes
// before it.
TEST(LengthPrintLayoutTest, AGroupIsItsParagraphOverItsTableInBlocks) {
  // "3 sites" gives a title width t = 9, "2100" a column width w = 6.
  const GroupCase cases[] = {
      {"linear: fragment 0 first, each position half a column right of the fragment before it",
       false,
       80,
       6,
       {3},
       {1},
       {"a.AbcI GAATTC, b.DefII/x GGATCC@3,0", "3 sites@3,3", "Band Size@3,4", "Sorted@3,5", "400@13,4", "900@13,5",
        "400a@16,3", "800@19,4", "900@19,5", "1200b@22,3", "900@25,4", "800@25,5", "2100a@28,3", "900@31,4",
        "400@31,5"}},
      {"circular: each fragment half a column right of the position that starts it",
       true,
       80,
       6,
       {3},
       {1},
       {"a.AbcI GAATTC, b.DefII/x GGATCC@3,0", "3 sites@3,3", "Band Size@3,4", "Sorted@3,5", "400a@13,3", "800@16,4",
        "1300@16,5", "1200b@19,3", "900@22,4", "900@22,5", "2100a@25,3", "1300@28,4", "800@28,5"}},
      {"two positions a line: the table goes on in a block four rows down, without titles",
       false,
       31,
       11,
       {4, 8},
       {1, 2},
       {"a.AbcI GAATTC@3,0", "b.DefII/x GGATCC@3,1", "3 sites@3,4", "Band Size@3,5", "Sorted@3,6", "400@13,5",
        "900@13,6", "400a@16,4", "800@19,5", "900@19,6", "1200b@22,4", "900@25,5", "800@25,6", "2100a@16,8", "900@19,9",
        "400@19,10"}},
      {"a page narrower than the first size column: every position starts a block",
       false,
       19,
       19,
       {4, 8, 12, 16},
       {1, 2},
       {"a.AbcI GAATTC@3,0", "b.DefII/x GGATCC@3,1", "3 sites@3,4", "Band Size@3,5", "Sorted@3,6", "400@13,5",
        "900@13,6", "400a@16,8", "800@19,9", "900@19,10", "1200b@16,12", "900@19,13", "800@19,14", "2100a@16,16",
        "900@19,17", "400@19,18"}},
  };
  for (const GroupCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<FindResultPtr> group = TwoEnzymes();
    const FragmentLengthTable table = MakeFragmentLengths(group, 3000, c.circular);
    RecordingGraphics g;
    g.surfaceHeight = 10000;
    CGridDrawTool tool;
    infotest::BindGridTool(tool, g);
    // The empty row range makes this call measure only. Page breaking depends on these numbers, so
    // the drawing call below must report the same row count.
    const PageBreaks::PartRows measured = LengthPrintLayout::PrintGroup(tool, group, table, c.circular, c.columns, {});
    EXPECT_EQ(measured.rows, c.rows);
    EXPECT_EQ(measured.sectionBreaks, c.bands);
    EXPECT_EQ(measured.lineBreaks, c.lineBreaks);
    EXPECT_TRUE(g.calls.empty()) << "measuring draws nothing";
    EXPECT_EQ(LengthPrintLayout::PrintGroup(tool, group, table, c.circular, c.columns, kWholeGroup).rows, c.rows);
    EXPECT_EQ(infotest::Placed(g), c.texts);

    // Pages beginning at the paragraph's foot and at every band draw the
    // texts of their own rows, each text once, in order.
    std::vector<int32_t> tops = {0, c.lineBreaks.back()};
    // The first band is left out because the page that starts at the paragraph's foot already
    // holds it. With two lines over bands at 4 and 8 the pages start at rows 0, 2 and 8.
    tops.insert(tops.end(), c.bands.begin() + 1, c.bands.end());
    std::vector<std::string> printed;
    for (size_t p = 0; p < tops.size(); ++p) {
      // The end row is exclusive: it is the next page's first row, and the last page is left open.
      // A text on the boundary row therefore belongs to the later page alone.
      const double end = p + 1 < tops.size() ? tops[p + 1] : 1e9;
      g.calls.clear();
      // The recorded rows stay counted from the group's start, not from the page's top, so they
      // can be compared with the page's bounds and with the whole group's texts.
      LengthPrintLayout::PrintGroup(tool, group, table, c.circular, c.columns, {double(tops[p]), end});
      for (const infotest::CellText& t : infotest::Texts(g)) {
        EXPECT_TRUE(t.row >= tops[p] && t.row < end) << t.text << " at row " << t.row << " on a page from " << tops[p];
      }
      const std::vector<std::string> page = infotest::Placed(g);
      printed.insert(printed.end(), page.begin(), page.end());
    }
    // Joining the pages must give the undivided drawing again. A text lost at a break, drawn on
    // both sides of it or moved out of order makes the lists differ.
    EXPECT_EQ(printed, c.texts);
  }
}

// Sizes wider than the positions (cuts near the start of a long molecule)
// widen the columns: every number stands apart from the next, in every
// block of a table that wraps too.
TEST(LengthPrintLayoutTest, EveryNumberStandsApartFromTheNext) {
  // In these groups the largest fragment has more digits than the cut positions, so a column width
  // taken from the positions alone would let neighbouring sizes touch.
  struct Case {
    const char* name;
    std::vector<FindResultPtr> group;
    int32_t seqLength;
    bool circular;
    int32_t columns;
  };
  // The largest fragments are 4361 - 29 + 24 = 4356 across the origin of the circle, 10000 - 5 =
  // 9995, and 100000 - 15 = 99985. The last case also wraps, so its later bands must keep the
  // wider columns too.
  const Case cases[] = {
      {"cuts at 24, 24 and 29 of a circular 4,361 bases",
       {Sited("AbcI", "ATCGAT", "", {{24}}), Sited("DefI", "ATCGAT", "", {{24}}), Sited("GhiI", "AAGCTT", "", {{29}})},
       4361,
       true,
       80},
      {"one cut near the start of a linear 10,000 bases", {Sited("AbcI", "GAATTC", "", {{5}})}, 10000, false, 80},
      {"cuts near the start, in blocks of two",
       {Sited("AbcI", "GAATTC", "", {{3}, {6}, {9}, {12}, {15}})},
       100000,
       false,
       30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const FragmentLengthTable table = MakeFragmentLengths(c.group, c.seqLength, c.circular);
    RecordingGraphics g;
    g.surfaceHeight = 10000;
    CGridDrawTool tool;
    infotest::BindGridTool(tool, g);
    LengthPrintLayout::PrintGroup(tool, c.group, table, c.circular, c.columns, kWholeGroup);
    const std::vector<testsupport::ColumnText> texts = infotest::ColumnTexts(g);
    EXPECT_EQ(testsupport::TextsNotApart(texts), "");
    // The largest size has to be among the drawn texts. Without this check, a drawing that left
    // out the wide numbers would pass the spacing test.
    EXPECT_NE(std::find_if(texts.begin(), texts.end(),
                           [&](const testsupport::ColumnText& t) { return t.text == rb::Str(table.sortedSize[0]); }),
              texts.end());
  }
}

TEST(LengthPrintLayoutTest, GroupsWithoutATableTakeTheirParagraphRows) {
  RecordingGraphics g;
  g.surfaceHeight = 10000;
  CGridDrawTool tool;
  infotest::BindGridTool(tool, g);
  // Three enzymes without cuts, one item a line on a page of 20 columns:
  // the next group must start below all three lines.
  const std::vector<FindResultPtr> uncut = {Sited("AaaI", "AAAAAA", "", {}), Sited("BbbI", "CCCCCC", "", {}),
                                            Sited("CccI", "GGGGGG", "", {})};
  // Each item is 13 characters long, so two joined by a comma and a space need 28 and cannot share
  // a line of 20 columns.
  const PageBreaks::PartRows rows =
      LengthPrintLayout::PrintGroup(tool, uncut, MakeFragmentLengths(uncut, 900, false), false, 20, kWholeGroup);
  // Without a table the two blank rows and the bands fall away, so the height is the three lines
  // alone. Row 3 is the group's end and so is not listed as a break inside it.
  EXPECT_EQ(rows.rows, 3);
  EXPECT_EQ(rows.lineBreaks, (std::vector<int32_t>{1, 2})) << "a page may begin between the lines";
  EXPECT_EQ(infotest::Placed(g),
            (std::vector<std::string>{"a.AaaI AAAAAA@3,0", "b.BbbI CCCCCC@3,1", "c.CccI GGGGGG@3,2"}));
  g.calls.clear();
  // A group without enzymes measures zero rows and draws nothing. PageStarts is tested below with
  // such zero-row groups.
  EXPECT_EQ(LengthPrintLayout::PrintGroup(tool, {}, FragmentLengthTable{}, false, 20, kWholeGroup).rows, 0);
  EXPECT_TRUE(g.calls.empty());
}

// PrintNames takes its width in pixels, not columns. Three items of 9 characters and two
// separators of 2 make 31 characters, or 186 pixels at 6 each. At 185 the third item moves down
// and the separator before it is dropped.
TEST(LengthPrintLayoutTest, TheParagraphWrapsAtItemsAndMarksSeveralEnzymes) {
  struct Case {
    const char* name;
    int enzymes;
    int width;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"one enzyme has no mark", 1, 600, {"E1 ACGT"}},
      {"items joined while they fit", 3, 600, {"a.E1 ACGT, b.E2 ACGT, c.E3 ACGT"}},
      {"a line exactly as wide as the page stays whole", 3, 31 * 6, {"a.E1 ACGT, b.E2 ACGT, c.E3 ACGT"}},
      {"one character less wraps", 3, 31 * 6 - 1, {"a.E1 ACGT, b.E2 ACGT", "c.E3 ACGT"}},
      {"an item wider than the page stands alone, uncut", 2, 30, {"a.E1 ACGT", "b.E2 ACGT"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<FindResultPtr> group;
    for (int i = 1; i <= c.enzymes; ++i) group.push_back(Sited("E" + std::to_string(i), "ACGT", "", {}));
    RecordingGraphics g;
    EXPECT_EQ(LengthPrintLayout::PrintNames(g, group, c.width), c.lines);
  }
  std::vector<FindResultPtr> many;
  // Letters run out after the 26th enzyme, and all later ones share the mark "*". The 10000 pixel
  // width keeps the 28 items on one line, so a single search covers the change from z to *.
  for (int i = 1; i <= 28; ++i) many.push_back(Sited("E" + std::to_string(i), "A", "", {}));
  RecordingGraphics g;
  const std::vector<std::string> lines = LengthPrintLayout::PrintNames(g, many, 10000);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("z.E26 A, *.E27 A, *.E28 A"), std::string::npos) << lines[0];
}

// A group of `paragraph` lines over a table of `bands` bands, as PrintGroup
// measures it; without bands, a group of `paragraph` rows that breaks
// nowhere.
PageBreaks::PartRows Group(int32_t paragraph, int32_t bands = 0) {
  // With no breaks listed, a group that is still taller than a page is cut where the page is full:
  // 30 rows on pages of 17 continue at row 17.
  if (bands == 0) return {paragraph, {}, {}};
  // The first band lies two rows below the paragraph and the others follow every four rows.
  // Group(25, 3) has 25 + 12 + 1 = 38 rows, with bands at 27, 31 and 35.
  PageBreaks::PartRows group{paragraph + 4 * bands + 1, {}, {}};
  for (int32_t line = 1; line <= paragraph; ++line) group.lineBreaks.push_back(line);
  for (int32_t band = 0; band < bands; ++band) group.sectionBreaks.push_back(paragraph + 2 + 4 * band);
  return group;
}

// PageStarts gives the first position of each page and then an end mark, the group count with row
// 0, so there is one page fewer than there are entries. With no groups the single {0, 0} is the
// end mark itself and there is no page.
TEST(LengthPrintLayoutTest, GroupsMoveWholeToTheNextPageAndThoseTallerThanAPageGoOn) {
  using P = LengthPrintLayout::Position;
  // Two blank rows separate groups: 5 + 2 + 10 fills the 17 rows exactly, while 5 + 2 + 11 moves
  // the second group. In a tall group a band in reach is preferred to a line. Group(25, 3) has
  // only lines within its first 17 rows and breaks at 17; from there rows up to 34 are in reach,
  // so it breaks at band 31.
  struct Case {
    const char* name;
    std::vector<PageBreaks::PartRows> groups;
    // First row past the usable ones. Groups start at row 3 of a page, so a page holds lastRow - 3
    // rows.
    int32_t lastRow;
    std::vector<P> starts;
  };
  // Rows 3 to 19 of a page ending before row 20 hold 17 rows. Ten bands
  // under a line take 42 rows, starting at rows 3, 7, ..., 39.
  const Case cases[] = {
      {"everything on one page", {Group(5), Group(5)}, 20, {{0, 0}, {2, 0}}},
      {"a group reaching the last usable row stays", {Group(5), Group(10)}, 20, {{0, 0}, {2, 0}}},
      {"one row more moves it", {Group(5), Group(11)}, 20, {{0, 0}, {1, 0}, {2, 0}}},
      {"empty groups take their gaps only and open no page", {{}, {}, {}, {}, {}}, 10, {{0, 0}, {5, 0}}},
      {"no group, no page", {}, 20, {{0, 0}}},
      {"a group taller than a page goes on, each page ending at its last band that fits",
       {Group(1, 10)},
       20,
       {{0, 0}, {0, 15}, {0, 31}, {1, 0}}},
      {"after a group that fits it moves to the next page first",
       {Group(5), Group(1, 10)},
       20,
       {{0, 0}, {1, 0}, {1, 15}, {1, 31}, {2, 0}}},
      {"the next group follows its last 11 rows when it fits",
       {Group(1, 10), Group(4)},
       20,
       {{0, 0}, {0, 15}, {0, 31}, {2, 0}}},
      {"and moves when it does not", {Group(1, 10), Group(5)}, 20, {{0, 0}, {0, 15}, {0, 31}, {1, 0}, {2, 0}}},
      {"a paragraph taller than a page breaks between its lines, then at a band",
       {Group(25, 3)},
       20,
       {{0, 0}, {0, 17}, {0, 31}, {1, 0}}},
      {"a paragraph that fits stays whole, its table beginning on the next page",
       {Group(16, 5)},
       20,
       {{0, 0}, {0, 16}, {0, 30}, {1, 0}}},
      {"a page lower than a band breaks between its rows", {Group(1, 1)}, 5, {{0, 0}, {0, 1}, {0, 3}, {0, 5}, {1, 0}}},
      {"empty groups open no page after a tall group's last",
       {Group(30), {}, {}, Group(2)},
       20,
       {{0, 0}, {0, 17}, {3, 0}, {4, 0}}},
      {"nor before a tall group", {{}, {}, Group(30), Group(2)}, 20, {{0, 0}, {2, 13}, {3, 0}, {4, 0}}},
  };
  // Empty groups still add their gaps. After Group(30) leaves 13 rows on its second page, Group(2)
  // would fit directly at 13 + 2 + 2 = 17, but the two empty groups raise that to 21 and it moves.
  // Before a tall group their gaps take 4 rows, so its first page holds 13 rows and the next
  // starts at row 13.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LengthPrintLayout::PageStarts(c.groups, c.lastRow), c.starts);
  }
}

// A part of `rows` rows that may break before any row but those in
// `crossed` (a text lies across them), and best before `sections`.
PageBreaks::PartRows Lines(int32_t rows, std::vector<int32_t> sections = {}, const std::vector<int32_t>& crossed = {}) {
  PageBreaks::PartRows part{rows, std::move(sections), {}};
  // Row 0 is skipped because it is the part's own start, not a break inside it. Section rows are
  // also listed as line breaks unless a text crosses them.
  for (int32_t row = 1; row < rows; ++row) {
    if (std::find(crossed.begin(), crossed.end(), row) == crossed.end()) part.lineBreaks.push_back(row);
  }
  return part;
}

// Blocks that fit move whole to the next page, and taller ones are split at the last section break
// in reach, else the last line break, else where the page is full. Unlike the fragment lengths, an
// empty group here still takes a page of its own.
TEST(EnzymePrintLayoutTest, PagesBreakBetweenEntriesAndMemberBlocksAndInsideThoseTallerThanAPage) {
  using EnzymePrintLayout::EntryRows;
  using P = EnzymePrintLayout::Position;
  struct Case {
    const char* name;
    // Each entry is its own block followed by its member blocks. In the expected positions, part 0
    // is the entry's own block and part 1 the first member.
    std::vector<std::vector<EntryRows>> groups;
    int32_t rowsPerPage;
    // The list closes with an end mark, the group count followed by zeros. A position may stand
    // twice in a row: when the heading fills the first page, the second page begins at the same
    // entry and row.
    std::vector<P> starts;
  };
  const Case cases[] = {
      {"one group that fits", {{{Lines(9), {}}, {Lines(9), {}}}}, 20, {{0, 0, 0, 0}, {1, 0, 0, 0}}},
      {"the second entry would pass the page",
       {{{Lines(10), {}}, {Lines(10), {}}}},
       20,
       {{0, 0, 0, 0}, {0, 1, 0, 0}, {1, 0, 0, 0}}},
      {"a member block moves alone",
       {{{Lines(5), {Lines(10), Lines(10)}}}},
       20,
       {{0, 0, 0, 0}, {0, 0, 2, 0}, {1, 0, 0, 0}}},
      {"every group begins a page, its heading taking two rows",
       {{{Lines(9), {}}, {Lines(9), {}}}, {}, {{Lines(9), {}}}},
       20,
       {{0, 0, 0, 0}, {0, 1, 0, 0}, {1, 0, 0, 0}, {2, 0, 0, 0}, {3, 0, 0, 0}}},
      {"a group's first entry taller than a page starts under the heading and goes on",
       {{{Lines(50), {}}, {Lines(5), {}}}, {}},
       20,
       {{0, 0, 0, 0}, {0, 0, 0, 18}, {0, 0, 0, 38}, {1, 0, 0, 0}, {2, 0, 0, 0}}},
      {"a later entry taller than a page moves to the next page, then goes on",
       {{{Lines(5), {}}, {Lines(50), {}}}},
       20,
       {{0, 0, 0, 0}, {0, 1, 0, 0}, {0, 1, 0, 20}, {0, 1, 0, 40}, {1, 0, 0, 0}}},
      {"a member block taller than a page, the same",
       {{{Lines(5), {Lines(30)}}}},
       20,
       {{0, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 1, 20}, {1, 0, 0, 0}}},
      {"at the last section break that fits",
       {{{Lines(40, {9, 15, 21, 27, 33}), {}}}},
       20,
       {{0, 0, 0, 0}, {0, 0, 0, 15}, {0, 0, 0, 33}, {1, 0, 0, 0}}},
      {"no section break in reach: at the last line break",
       {{{Lines(30, {25}, {18, 19}), {}}}},
       19,
       {{0, 0, 0, 0}, {0, 0, 0, 17}, {1, 0, 0, 0}}},
      {"no break at all in reach: where the page is full",
       {{{PageBreaks::PartRows{30, {}, {}}, {}}}},
       20,
       {{0, 0, 0, 0}, {0, 0, 0, 20}, {1, 0, 0, 0}}},
      {"a heading that fills the page: the first entry begins on the next",
       {{{Lines(5), {}}}, {}},
       2,
       {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 2}, {0, 0, 0, 4}, {1, 0, 0, 0}, {2, 0, 0, 0}}},
  };
  // With several groups the heading takes two rows of a group's first page, so a first entry of 50
  // rows on pages of 20 breaks at 18 and then 38. With sections at 9, 15, 21, 27 and 33 of 40 rows
  // and no heading, the last one within 20 is 15, and from there the last one within 35 is 33.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(EnzymePrintLayout::PageStarts(c.groups, c.rowsPerPage), c.starts);
  }
}

// Where a part may break, from the rows of its texts and sections: not
// where a text placed between two rows lies across, and best between two
// vendor sections (before the first the block's heading would part from
// them).
TEST(EnzymePrintLayoutTest, APartBreaksWhereNoTextLiesAcross) {
  struct Case {
    const char* name;
    int32_t rows;
    // Rows at which texts start, possibly fractional. Each text is one row high, so one at 1.5
    // reaches to 2.5 and rules out a break before row 2, while one at 2 ends at 3 and leaves row 3
    // free.
    std::vector<double> texts;
    // The first rows of the sections in any order; the breaks come back sorted. From 14, 2 and 8
    // the smallest is dropped as a section break, though row 2 stays a line break.
    std::vector<int32_t> sections;
    std::vector<int32_t> sectionBreaks, lineBreaks;
  };
  const Case cases[] = {
      {"whole rows: before any row", 4, {0, 1, 2, 3}, {}, {}, {1, 2, 3}},
      {"a value a row and a half down lies across its second row", 5, {0, 1.5, 3}, {}, {}, {1, 3, 4}},
      {"comment lines a row and a twelfth apart", 6, {2, 3 + 1.0 / 12, 4 + 2.0 / 12}, {}, {}, {1, 2, 3}},
      {"between sections, not before the first", 21, {}, {14, 2, 8}, {8, 14}, {1,  2,  3,  4,  5,  6,  7,  8,  9,  10,
                                                                               11, 12, 13, 14, 15, 16, 17, 18, 19, 20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PageBreaks::PartRows part = EnzymePrintLayout::Part(c.rows, c.texts, c.sections);
    EXPECT_EQ(part.rows, c.rows);
    EXPECT_EQ(part.sectionBreaks, c.sectionBreaks);
    EXPECT_EQ(part.lineBreaks, c.lineBreaks);
  }
}

// BodySize starts at the given size and goes down until the callback reports at least 120 columns,
// stopping at 1 even if that is too few. For a width of 1200, size 12 gives 100 columns, 11 gives
// 109 and 10 gives 120.
TEST(EnzymePrintLayoutTest, TheBodyFontShrinksToOneHundredTwentyColumns) {
  struct Case {
    const char* name;
    int32_t pageWidth;
    int32_t size;
  };
  // Cells as wide as the font size.
  const Case cases[] = {
      {"wide enough at the window's size", 1440, 12},
      {"smaller until 120 columns fit", 1200, 10},
      {"never below 1", 100, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(EnzymePrintLayout::BodySize(12, [&](int32_t s) { return c.pageWidth / s; }), c.size);
  }
}

// Every block gets the height of the group with the most name lines, so a page holds a fixed
// number of groups. The height is 76 times the scale plus the name lines: 76 + 2 * 14 = 104, six
// of which fit in 700, and nine groups take two pages.
TEST(MapPrintLayoutTest, BlocksOfOneHeightFillPages) {
  struct Case {
    const char* name;
    int32_t available;
    // Scales the map row only; the line height is passed in already measured. At 300 / 72 the row
    // is about 316.7 and one line of 58 brings the block to 374, the fraction dropped.
    double scale;
    int32_t lineHeight, mostLines, groups;
    // When not even one block fits, both counts are 0. The page count is found by dividing by the
    // groups per page, so this case has to be handled apart.
    int32_t blockHeight, perPage, pages;
  };
  const Case cases[] = {
      {"the map row and two names lines", 700, 1.0, 14, 2, 9, 104, 6, 2},
      {"the last page holds the rest", 700, 1.0, 14, 2, 13, 104, 6, 3},
      {"groups without enzymes: the map row alone", 700, 1.0, 14, 0, 9, 76, 9, 1},
      {"at a printer's maximum resolution", 2900, 300.0 / 72, 58, 1, 4, 374, 7, 1},
      {"a page lower than one block holds none and has no page", 100, 1.0, 14, 2, 3, 104, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const MapPrintLayout::Pages p = MapPrintLayout::Paginate(c.available, c.scale, c.lineHeight, c.mostLines, c.groups);
    EXPECT_EQ(p.blockHeight, c.blockHeight);
    EXPECT_EQ(p.groupsPerPage, c.perPage);
    EXPECT_EQ(p.pages, c.pages);
  }
}

}  // namespace
