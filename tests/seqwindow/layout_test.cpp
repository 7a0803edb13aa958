// The page layout: numbered lines, the rows of a line block in each show
// mode, labels stacked over their cuts without overlap, and the switch of
// show mode that keeps every row but the lower ones.
#include <gtest/gtest.h>

#include "seqfixture.h"
#include "seqwindow/sequencepagelayout.h"
#include "seqwindow/strandrows.h"

namespace {

using seqtest::Bases;
using seqtest::CutsOf;
using seqtest::Hits;
using seqtest::MakeDualEnzyme;
using seqtest::MakeEnzyme;
using seqtest::RowText;

class LayoutTest : public seqtest::SeqWindowTest {};

// What each row of a page is: "-" blank, "S" sequence, "C" complement, "F"
// frame, "E" block end, "L<d>" label row at distance d.
std::string RowKinds(const StrPageData& page) {
  // The tests run from the general to the particular: a missing row stays "-", a distance above 0
  // makes a label row, and only then is an item looked for. Whatever holds neither sequence nor
  // complement falls through to "F", so a row of some new kind would read as a frame row here.
  std::string kinds;
  for (int32_t r = 0; r < page.GetCount(); ++r) {
    const StrRowData* row = page.GetRow(r);
    std::string kind = "-";
    if (row != nullptr) {
      if (row->GetDistance() > 0) {
        kind = "L" + std::to_string(row->GetDistance());
      } else if (row->GetCount() == 0) {
        kind = "E";
      } else if (row->FindDataIndex(0, StrFlagSequence) >= 0) {
        kind = "S";
      } else if (row->FindDataIndex(0, StrFlagComplement) >= 0) {
        kind = "C";
      } else {
        kind = "F";
      }
    }
    kinds += (kinds.empty() ? "" : " ") + kind;
  }
  return kinds;
}

// The counts come from one blank row at the top plus a block for each line. 250 bases at 100 a
// line make 3 lines: 3 x 4 + 1 = 13 rows with a complement, and 3 x 6 + 1 = 19 with three frame
// rows in its place.
TEST_F(LayoutTest, LineBlocksOfEachShowModeWithoutCuts) {
  const std::string letters = Bases(250);
  struct Case {
    int32_t mode;
    int32_t rows;
    const char* kinds;
  };
  const Case cases[] = {
      {ShowModeTwoChain, 13, "- S - C E S - C E S - C E"},
      {ShowModeAminoAcid, 19, "- S - F F F E S - F F F E S - F F F E"},
      {ShowModeORF, 19, "- S - F F F E S - F F F E S - F F F E"},
  };
  for (const Case& c : cases) {
    int32_t rows = 0;
    const auto page = SequencePageLayout(letters, nullptr, 100, c.mode).MakePageData(rows);
    // The count handed back through the argument and the page's own count are checked apart, as
    // they may differ: an empty sequence gives 1 and 0.
    EXPECT_EQ(rows, c.rows) << c.mode;
    EXPECT_EQ(page->GetCount(), c.rows) << c.mode;
    EXPECT_EQ(RowKinds(*page), c.kinds) << c.mode;
  }
}

// Start numbers are set flush right, ending in column 13: "1" stands at 13, "101" at 11 and
// "10001" at 9. The sequence begins at column 15, and the end number at 116, one blank column
// after a full line of 100.
TEST_F(LayoutTest, NumbersStandLeftAndRightOfEveryLine) {
  const std::string letters = Bases(250);
  int32_t rows = 0;
  const auto page = SequencePageLayout(letters, nullptr, 100, ShowModeTwoChain).MakePageData(rows);
  EXPECT_EQ(RowText(*page, 1), letters.substr(0, 100) + "@15 1@13 100@116");
  EXPECT_EQ(RowText(*page, 5), letters.substr(100, 100) + "@15 101@11 200@116");
  // The short last line keeps its end number where the others have it.
  EXPECT_EQ(RowText(*page, 9), letters.substr(200, 50) + "@15 201@11 250@116");
  // The items of a sequence row keep the order text, start number, end number, so index 2 is the
  // end number.
  EXPECT_EQ(page->GetRow(9)->GetData(0).GetFlags(), StrFlagSequence);
  EXPECT_EQ(page->GetRow(9)->GetData(2).GetFlags(), StrFlagPosition);

  const std::string longer = Bases(10050);
  const auto big = SequencePageLayout(longer, nullptr, 100, ShowModeTwoChain).MakePageData(rows);
  // Without labels a line takes 4 rows, so line index 100 has its sequence in row 401. Cutting off
  // the line's 50 bases leaves only the columns and numbers to compare.
  EXPECT_EQ(RowText(*big, 4 * 100 + 1).substr(50), "@15 10001@9 10050@116");

  const auto empty = SequencePageLayout("", nullptr, 100, ShowModeTwoChain).MakePageData(rows);
  EXPECT_EQ(rows, 1);
  EXPECT_EQ(empty->GetCount(), 0);
}

// A label's last character stands over the base before the cut, so its column is 15 + cut within
// the line - name length. EcoRI at 40 gives 15 + 40 - 5 = 50. A 20-letter name at 3 gives -2: the
// column may be negative and is not clamped. Cut 100 still belongs to the first line, while 101
// counts as 1 on the second and gives 11.
TEST_F(LayoutTest, LabelsEndOverTheBaseAfterWhichTheyCut) {
  struct Case {
    const char* what;
    int32_t length;
    bool circular;
    int32_t cut;
    std::string name;
    // Row 3 on the first line, after the top blank, the label row and the blank under it. It is 7
    // on the second line, when the first has no labels and takes rows 1 to 4.
    int32_t lineRow;  // the sequence row of the label's line
    int32_t column;
  };
  const Case cases[] = {
      {"inside the first line", 250, false, 40, "EcoRI", 3, 50},
      {"a long name over the start number", 250, false, 3, std::string(20, 'N'), 3, -2},
      {"circular cut at the origin", 250, true, 0, "SmaIx", 3, 10},
      {"at the end of the first line", 250, false, 100, "EcoRI", 3, 110},
      {"at the start of the second line", 250, false, 101, "EcoRI", 7, 11},
  };
  for (const Case& c : cases) {
    const auto cuts = CutsOf({{MakeEnzyme(1, c.name, "GAATTC", 1, 5), {c.cut}}}, c.length, c.circular);
    int32_t rows = 0;
    const auto page = SequencePageLayout(Bases(c.length), cuts.get(), 100, ShowModeTwoChain).MakePageData(rows);
    const StrRowData* labels = page->GetRow(c.lineRow - 2);
    ASSERT_NE(labels, nullptr) << c.what;
    EXPECT_EQ(labels->GetDistance(), 1) << c.what;
    EXPECT_EQ(RowText(*page, c.lineRow - 2), c.name + "@" + std::to_string(c.column)) << c.what;
    EXPECT_EQ(page->GetRow(c.lineRow - 1), nullptr) << c.what;
    EXPECT_NE(page->GetRow(c.lineRow)->FindDataIndex(0, StrFlagSequence), -1) << c.what;
  }
}

// AbcI/12 covers columns 68 to 74, and BaeI's second label would begin at 74, so it moves up a
// row. AbdI/8 begins at 89, clear of both, and drops back to the lowest row. The text after the
// slash counts towards a label's width but is not part of the enzyme's name.
TEST_F(LayoutTest, LabelFlagsTellSecondCutsAndLongCCTexts) {
  const auto cuts = CutsOf({{MakeDualEnzyme(1, "BaeI", "ACNNNNGTAYC", -10, -15, 23, 28), {30}},
                            {MakeEnzyme(2, "AbcI", "GAATTC", 1, 5, "12"), {60}},
                            {MakeEnzyme(3, "AbdI", "GAATTC", 1, 5, "8"), {80}}},
                           250, false);
  int32_t rows = 0;
  const auto page = SequencePageLayout(Bases(250), cuts.get(), 100, ShowModeTwoChain).MakePageData(rows);
  // Cuts at 30 (BaeI), 60 (AbcI/12), 63 (BaeI's second cut) and 80 (AbdI/8).
  EXPECT_EQ(RowText(*page, 1), "BaeI@74");
  EXPECT_EQ(RowText(*page, 2), "BaeI@41 AbcI/12@68 AbdI/8@89");
  EXPECT_EQ(page->GetRow(1)->GetFlags(0), StrFlagLabel | StrFlagSecondCut);
  const StrRowData& lowest = *page->GetRow(2);
  EXPECT_EQ(lowest.GetFlags(0), StrFlagLabel);
  EXPECT_EQ(lowest.GetFlags(1), StrFlagLabel | StrFlagLongCC);
  EXPECT_EQ(lowest.GetFlags(2), StrFlagLabel);  // a one-byte CC text is not long
  EXPECT_EQ(lowest.GetData(1).GetInfo()->GetName(), "AbcI");
}

// Labels go into the lowest row they fit in without passing under a row
// that is in their way; two labels of one row may touch.
TEST_F(LayoutTest, LabelsStackWithoutOverlap) {
  // The letter comes from the id (1 is B, 2 is C, 3 is D), so the expected text shows which enzyme
  // went where.
  const auto named = [](int32_t id, int length) {
    return MakeEnzyme(id, std::string(length, 'A' + id), "GAATTC", 1, 5);
  };
  struct Case {
    const char* what;
    std::vector<Hits> hits;
    const char* rows;  // the label rows from the top, then the sequence row's number
  };
  // B at cut 15 covers columns 25 to 29, and C at 35 covers 29 to 49, so they share column 29 and
  // C goes up. D at cut 36 begins at 40: free in B's row but under C, hence a third row. At cut 45
  // it begins at 55, past both. At cut 40 it begins at 50, right after C's last column, and still
  // goes lowest.
  const Case cases[] = {
      {"same cut, shorter name lowest", {{named(1, 5), {40}}, {named(2, 6), {40}}}, "CCCCCC@49 | BBBBB@50"},
      {"blocked by the top-most row: a new row",
       {{named(1, 5), {15}}, {named(2, 21), {35}}, {named(3, 11), {36}}},
       "DDDDDDDDDDD@40 | CCCCCCCCCCCCCCCCCCCCC@29 | BBBBB@25"},
      {"passes every row: the lowest",
       {{named(1, 5), {15}}, {named(2, 21), {35}}, {named(3, 5), {45}}},
       "CCCCCCCCCCCCCCCCCCCCC@29 | BBBBB@25 DDDDD@55"},
      {"touching the row's right end is allowed",
       {{named(1, 5), {15}}, {named(2, 21), {35}}, {named(3, 5), {40}}},
       "CCCCCCCCCCCCCCCCCCCCC@29 | BBBBB@25 DDDDD@50"},
  };
  for (const Case& c : cases) {
    const auto cuts = CutsOf(c.hits, 250, false);
    std::vector<std::unique_ptr<StrRowData>> labelRows;
    const SequencePageLayout layout(Bases(250), cuts.get(), 100, ShowModeTwoChain);
    // The result is the index of the first cut not yet placed; here one line takes them all, so it
    // equals the number of cuts.
    EXPECT_EQ(layout.MakePageLine(0, 1, labelRows), cuts->GetCount()) << c.what;
    std::string text;
    StrPageData page;
    // The layout gives the rows from the lowest up, distance 1 first, while a page counts from the
    // top, so they are added in reverse.
    for (size_t i = labelRows.size(); i > 0; --i) {
      EXPECT_EQ(labelRows[i - 1]->GetDistance(), static_cast<int32_t>(i)) << c.what;
      page.AddRow(static_cast<int32_t>(labelRows.size() - i), std::move(labelRows[i - 1]));
    }
    for (int32_t r = 0; r < page.GetCount(); ++r) text += (r ? " | " : "") + RowText(page, r);
    EXPECT_EQ(text, c.rows) << c.what;
  }
}

// Each call is given the index the last one returned. Cuts 50 and 100 belong to the line from base
// 1, 101 to the next and 250 to the third, so the index goes 0, 2, 3, 4.
TEST_F(LayoutTest, EachLineTakesOnlyItsOwnCuts) {
  const auto cuts = CutsOf({{MakeEnzyme(1, "EcoRI", "GAATTC", 1, 5), {50, 100, 101, 250}}}, 300, false);
  const SequencePageLayout layout(Bases(300), cuts.get(), 100, ShowModeTwoChain);
  std::vector<std::unique_ptr<StrRowData>> labelRows;
  EXPECT_EQ(layout.MakePageLine(0, 1, labelRows), 2);
  EXPECT_EQ(labelRows.size(), 1u);
  EXPECT_EQ(layout.MakePageLine(2, 101, labelRows), 3);
  EXPECT_EQ(layout.MakePageLine(3, 201, labelRows), 4);
}

// Frames are counted from the start of the sequence, not of the line, so their columns shift from
// line to line. Frame 0 has codons at bases 1, 4, ... 100, 103; on the line from 101 its first is
// 103, in column 15 + 2 = 17.
TEST_F(LayoutTest, FrameRowsStandUnderTheirCodons) {
  struct Case {
    int32_t lineStart;
    int32_t columns[3];
  };
  const Case cases[] = {{1, {15, 16, 17}}, {101, {17, 15, 16}}, {201, {16, 17, 15}}};
  const std::string letters = Bases(300);
  for (const Case& c : cases) {
    StrPageData page;
    EXPECT_EQ(StrandRows::Add(page, 0, ShowModeAminoAcid, c.lineStart, 100, letters), 3);
    for (int32_t f = 0; f < 3; ++f) {
      EXPECT_EQ(page.GetRow(f)->GetX(0), c.columns[f]) << c.lineStart << " frame " << f;
      EXPECT_EQ(page.GetRow(f)->GetFlags(0), 0);
    }
  }

  // Codons beginning in a line's last two bases are shown on that line.
  StrPageData first;
  StrandRows::Add(first, 0, ShowModeAminoAcid, 1, 100, Bases(102));
  EXPECT_EQ(first.GetRow(0)->GetText(0).size(), 102u);  // 34 codons, columns 15 to 116
  // The last codons of these two frames begin at bases 98 and 99; the next would begin at 101 and
  // 102, on the following line.
  EXPECT_EQ(first.GetRow(1)->GetText(0).size(), 99u);
  EXPECT_EQ(first.GetRow(2)->GetText(0).size(), 99u);

  // Bases left over at the end show nothing.
  StrPageData last;
  StrandRows::Add(last, 0, ShowModeAminoAcid, 201, 100, Bases(250));
  // Frame 0's first codon here begins at base 202; 202 to 250 is 49 bases, 16 codons and one base
  // over.
  EXPECT_EQ(last.GetRow(0)->GetX(0), 16);
  EXPECT_EQ(last.GetRow(0)->GetText(0).size(), 48u);  // 16 codons

  StrPageData tiny;
  StrandRows::Add(tiny, 0, ShowModeORF, 1, 100, "AC");
  // With no whole codon each frame still gets its row, holding an item with empty text, so the
  // block keeps its height.
  for (int32_t f = 0; f < 3; ++f) EXPECT_EQ(tiny.GetRow(f)->GetText(0), "") << f;
}

// Ambiguity codes are complemented too (M with K, R with Y), while W, S and N stay themselves. The
// ORF rows show only start and stop codons and put three dots for any other, which keeps the
// columns in step.
TEST_F(LayoutTest, LowerRowTextsOfEachShowMode) {
  struct Case {
    int32_t mode;
    const char* bases;
    const char* text;
  };
  const Case cases[] = {
      {ShowModeTwoChain, "ACGTN", "TGCAN"},
      {ShowModeTwoChain, "MRWSYKVHDB", "KYWSRMBDHV"},
      {ShowModeAminoAcid, "ATGGCCTAA", "MetAla***"},
      {ShowModeORF, "ATGGCCTAA", "Met...***"},
  };
  for (const Case& c : cases) {
    StrPageData page;
    StrandRows::Add(page, 0, c.mode, 1, 100, c.bases);
    EXPECT_EQ(page.GetRow(0)->GetText(0), c.text) << c.bases;
    EXPECT_EQ(page.GetRow(0)->GetX(0), 15) << c.bases;
    if (c.mode == ShowModeTwoChain) {
      EXPECT_EQ(page.GetRow(0)->GetFlags(0), StrFlagComplement);
    }
  }
}

TEST_F(LayoutTest, ShowModeSwitchReplacesOnlyTheLowerRows) {
  const auto cuts = CutsOf({{MakeEnzyme(1, "EcoRI", "GAATTC", 1, 5), {40, 140, 240}}}, 250, false);
  const std::string letters = Bases(250);
  int32_t rows = 0;
  auto page = SequencePageLayout(letters, cuts.get(), 100, ShowModeTwoChain).MakePageData(rows);
  EXPECT_EQ(RowKinds(*page), "- L1 - S - C E L1 - S - C E L1 - S - C E");
  std::vector<StrRowData*> kept;
  for (int32_t r = 0; r < page->GetCount(); ++r) {
    // Block end rows hold no items, so the search finds no complement and they count as kept.
    const StrRowData* row = page->GetRow(r);
    if (row != nullptr && row->FindDataIndex(0, StrFlagComplement) < 0) kept.push_back(page->GetRow(r));
  }

  auto amino = SequencePageLayout::ChangeShowMode(*page, letters, 100, ShowModeTwoChain, ShowModeAminoAcid, rows);
  EXPECT_EQ(rows, 25);  // two rows more per line
  EXPECT_EQ(RowKinds(*amino), "- L1 - S - F F F E L1 - S - F F F E L1 - S - F F F E");
  std::vector<StrRowData*> after;
  for (int32_t r = 0; r < amino->GetCount(); ++r) {
    const StrRowData* row = amino->GetRow(r);
    // The empty row is tested first, as it has no item 0 to ask for flags. Of the rest, only frame
    // rows have flags of 0.
    if (row != nullptr && (row->GetCount() == 0 || row->GetFlags(0) != 0)) after.push_back(amino->GetRow(r));
  }
  EXPECT_EQ(after, kept);  // the same row objects

  auto orf = SequencePageLayout::ChangeShowMode(*amino, letters, 100, ShowModeAminoAcid, ShowModeORF, rows);
  EXPECT_EQ(rows, 25);
  // The repeated bases hold neither a start nor a stop codon.
  EXPECT_EQ(RowText(*orf, 5), std::string(102, '.') + "@15");
  EXPECT_EQ(orf->GetRow(3)->GetText(0), letters.substr(0, 100));

  auto back = SequencePageLayout::ChangeShowMode(*orf, letters, 100, ShowModeORF, ShowModeTwoChain, rows);
  EXPECT_EQ(rows, 19);
  EXPECT_EQ(RowKinds(*back), "- L1 - S - C E L1 - S - C E L1 - S - C E");
}

}  // namespace
