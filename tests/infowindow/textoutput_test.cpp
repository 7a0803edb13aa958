// The information window's texts as plain functions: the clipboard block of
// a group and how blocks join (byte for byte, LF line ends), the
// fragment-length file and the enzyme-information file's cells.
#include <gtest/gtest.h>

#include "app/fakevendors.h"
#include "core/enzyme.h"
#include "core/enzymearray.h"
#include "framework/rbstring.h"
#include "infofixture.h"
#include "infowindow/enzymeinfotext.h"
#include "infowindow/fragmentlengths.h"
#include "infowindow/fragmentlengthtext.h"

namespace {

using infotest::Cut;

// The cc argument is what the texts print behind the name after a slash: "DefII" with "x" becomes
// "DefII/x", and with the empty default the name stands alone.
EnzymePtr Sited(int32_t id, const std::string& name, const std::string& site, const std::string& cc = "") {
  EnzymePtr e = infotest::Enz(id, name, cc);
  e->seq_text = site;
  return e;
}

FindResultPtr Cutting(EnzymePtr e, const std::vector<Cut>& cuts) { return infotest::Result(std::move(e), cuts); }

// Splits at LF and returns the lines without it. A tail after the last LF is not returned, but it
// fails the expectation below, so a caller can't mistake a cut-off text for a complete one. An
// empty text gives no lines and passes.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t from = 0;
  for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', from)) {
    lines.push_back(text.substr(from, at - from));
    from = at + 1;
  }
  EXPECT_EQ(from, text.size()) << "the last line ends with LF";
  return lines;
}

// Fields are numbered from 1, and empty ones count, trailing ones too. The column tests depend on
// that, since they compare row sizes in which the last cells may be empty.
std::vector<std::string> Cells(const std::string& line) {
  std::vector<std::string> cells;
  const int n = rb::CountFields(line, "\t");
  for (int i = 1; i <= n; ++i) cells.push_back(rb::NthField(line, "\t", i));
  return cells;
}

// One row of the two tables below. The length and the circular flag go into MakeFragmentLengths,
// whose table is then passed with the same group to the text function; text is the whole expected
// output.
struct TextCase {
  const char* name;
  std::vector<FindResultPtr> group;
  int32_t length;
  bool circular;
  std::string text;
};

TEST(FragmentLengthTextTest, ClipboardBlocksAsTheWorkedExample) {
  // AbcI cuts after 400 and 2100, DefII/x after 1200.
  const auto abc = [] { return Cutting(Sited(1, "AbcI", "GAATTC"), {{400}, {2100}}); };
  // The lambdas build new enzymes and results at each call, so the cases share no objects.
  const auto def = [] { return Cutting(Sited(2, "DefII", "GGATCC", "x"), {{1200}}); };
  // The bands are the distances between neighbouring cuts. Linear, 400, 1200 and 2100 on 3000
  // bases give 400, 800, 900 and the tail of 900. Circular, head and tail are one band, 3000 -
  // 2100 + 400 = 1300, listed last. The marks a and b follow the enzyme's place in the group and
  // are left out when it has one enzyme. Without a cut there is no band, linear or circular.
  const TextCase cases[] = {
      {"two enzymes, linear",
       {abc(), def()},
       3000,
       false,
       "AbcI\tDefII/x\nGAATTC\tGGATCC\n3 sites\t400a\t1200b\t2100a\nBand Size\t400\t800\t900\t900\n"
       "Sorted\t900\t900\t800\t400\n"},
      {"two enzymes, circular",
       {abc(), def()},
       3000,
       true,
       "AbcI\tDefII/x\nGAATTC\tGGATCC\n3 sites\t400a\t1200b\t2100a\nBand "
       "Size\t800\t900\t1300\nSorted\t1300\t900\t800\n"},
      {"one enzyme: bare positions",
       {abc()},
       3000,
       false,
       "AbcI\nGAATTC\n2 sites\t400\t2100\nBand Size\t400\t1700\t900\nSorted\t1700\t900\t400\n"},
      {"one position cut by two enzymes carries both marks",
       {abc(), Cutting(Sited(3, "GhiI", "CCGG"), {{400}})},
       3000,
       false,
       "AbcI\tGhiI\nGAATTC\tCCGG\n2 sites\t400ab\t2100a\nBand Size\t400\t1700\t900\nSorted\t1700\t900\t400\n"},
      {"no cut, linear",
       {Cutting(Sited(4, "NonI", "GCGGCCGC"), {})},
       3000,
       false,
       "NonI\nGCGGCCGC\n0 sites\nBand Size\nSorted\n"},
      {"no cut, circular",
       {Cutting(Sited(4, "NonI", "GCGGCCGC"), {})},
       3000,
       true,
       "NonI\nGCGGCCGC\n0 sites\nBand Size\nSorted\n"},
      {"a TAB or line break in a name or site becomes a space",
       {Cutting(Sited(5, "Odd\tI", "AC\rGT", "n\ny"), {})},
       3000,
       false,
       "Odd I/n y\nAC GT\n0 sites\nBand Size\nSorted\n"},
      {"an empty group has no block", {}, 3000, false, ""},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FragmentLengthText::CopyBlock(c.group, MakeFragmentLengths(c.group, c.length, c.circular)), c.text);
  }
}

// The separator depends on the text gathered so far, not on the block being added. Once something
// is there, each further block brings two LFs even if it is empty, so "A\n", "", "B\n" has five
// LFs between A and B. While the text is still empty nothing is put in front, so leading empty
// blocks leave no trace.
TEST(FragmentLengthTextTest, BlocksJoinWithTwoEmptyLinesEvenForAnEmptyGroup) {
  struct Case {
    const char* name;
    std::vector<std::string> blocks;
    std::string text;
  };
  const Case cases[] = {
      {"two groups", {"A\n", "B\n"}, "A\n\n\nB\n"},
      {"an empty group between", {"A\n", "", "B\n"}, "A\n\n\n\n\nB\n"},
      {"an empty group last", {"A\n", ""}, "A\n\n\n"},
      {"empty groups first add nothing", {"", "", "B\n"}, "B\n"},
      {"all empty", {"", ""}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text;
    for (const std::string& block : c.blocks) FragmentLengthText::AppendBlock(text, block);
    EXPECT_EQ(text, c.text);
  }
}

TEST(FragmentLengthTextTest, TheLengthFileAsTheWorkedExample) {
  // AbcI cuts after 120 and 700, XyzII after 450, on 900 bases.
  const auto abc = [] { return Cutting(Sited(1, "AbcI", "CCTAGG"), {{120}, {700}}); };
  const auto xyz = [] { return Cutting(Sited(2, "XyzII", "GACGTC"), {{450}}); };
  // 27 enzymes are one more than there are letters, which is needed to reach the mark used after
  // "z".
  std::vector<FindResultPtr> many;
  for (int i = 0; i < 27; ++i) many.push_back(Cutting(Sited(10 + i, "E" + std::to_string(i), "A"), {}));
  // Unlike the clipboard block, this file has one line per enzyme and puts the marks in a row of
  // their own under the positions. That row starts with an empty label cell, so two unmarked cuts
  // still give two TABs. Circular, the closing band is 900 - 700 + 120 = 320.
  const TextCase cases[] = {
      {"two enzymes, linear",
       {abc(), xyz()},
       900,
       false,
       "a\tAbcI\tCCTAGG\nb\tXyzII\tGACGTC\n\n3 sites\t120\t450\t700\n\ta\tb\ta\nBand Size\t120\t330\t250\t200\n"
       "Sorted\t330\t250\t200\t120\n"},
      {"two enzymes, circular",
       {abc(), xyz()},
       900,
       true,
       "a\tAbcI\tCCTAGG\nb\tXyzII\tGACGTC\n\n3 sites\t120\t450\t700\n\ta\tb\ta\nBand Size\t330\t250\t320\n"
       "Sorted\t330\t320\t250\n"},
      {"one enzyme: no mark cell, empty marks",
       {abc()},
       900,
       false,
       "AbcI\tCCTAGG\n\n2 sites\t120\t700\n\t\t\nBand Size\t120\t580\t200\nSorted\t580\t200\t120\n"},
      {"no cut",
       {Cutting(Sited(4, "NonI", "GCGGCCGC"), {})},
       900,
       true,
       "NonI\tGCGGCCGC\n\n0 sites\n\nBand Size\nSorted\n"},
      {"an empty group", {}, 900, false, "\n0 sites\n\nBand Size\nSorted\n"},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FragmentLengthText::LengthFile(c.group, MakeFragmentLengths(c.group, c.length, c.circular)), c.text);
  }
  // An empty table will do here, because just the enzyme lines at the top are looked at.
  const std::vector<std::string> lines = Lines(FragmentLengthText::LengthFile(many, FragmentLengthTable{}));
  // Stops the test before lines[26] could read past the end.
  ASSERT_GE(lines.size(), 27u);
  // Index 25 takes the last letter; index 26 and its "*" show what happens when the letters run
  // out.
  EXPECT_EQ(lines[25], "z\tE25\tA");
  EXPECT_EQ(lines[26], "*\tE26\tA");
}

class EnzymeInfoTextTest : public ::testing::Test {
 protected:
  // The worked example's vendors: VA with four buffers, VB with two.
  void SetUp() override {
    vendors.configured = {{"VA", "Set A", {"A1", "A2", "A3", "A4"}}, {"VB", "Set B", {"B1", "B2"}}};
  }
  // The cells of the whole file: row 0 is the header, and the rows after it are one per enzyme and
  // vendor that has a record.
  std::vector<std::vector<std::string>> Rows(const std::vector<FindResultPtr>& group) {
    std::vector<std::vector<std::string>> rows;
    for (const std::string& line : Lines(EnzymeInfoText::File(group, vendors, &catalogue))) {
      rows.push_back(Cells(line));
    }
    return rows;
  }

  // Records are keyed by enzyme id and vendor index, so {1, 0} is enzyme 1 at VA and {1, 1} the
  // same enzyme at VB. An enzyme gets no row at a vendor without such an entry.
  testsupport::FakeVendors vendors;
  EnzymeArray catalogue;
};

// VA's four buffers set the number of activity columns for the whole file: 21 fixed columns and 4
// for activities make 25, with the activities at indexes 6 to 9.
TEST_F(EnzymeInfoTextTest, ActivityColumnsFollowTheLargestBufferSet) {
  EnzymePtr e = Sited(1, "AbcI", "CCTAGG");
  vendors.records[{1, 0}] = {};
  vendors.records[{1, 1}] = {};
  const auto rows = Rows({Cutting(e, {})});
  ASSERT_EQ(rows.size(), 3u);
  for (const auto& row : rows) EXPECT_EQ(row.size(), 25u);
  EXPECT_EQ(rows[0][6], "% Activity (1)");
  EXPECT_EQ(rows[0][9], "% Activity (4)");
  EXPECT_EQ(rows[0][10], "Dam Metylation(GATC) (1)");
  // VB's two buffers leave two empty cells, so Dam stays in its column.
  EXPECT_EQ((std::vector<std::string>(rows[2].begin() + 6, rows[2].begin() + 10)),
            (std::vector<std::string>{"100", "75", "", ""}));

  // Without vendors: no activity column, no row.
  vendors.configured.clear();
  // With no activity column the Dam column moves from index 10 to 6, and just the header is left.
  vendors.vendors = 0;
  const auto none = Rows({Cutting(e, {})});
  ASSERT_EQ(none.size(), 1u);
  EXPECT_EQ(none[0].size(), 21u);
  EXPECT_EQ(none[0][6], "Dam Metylation(GATC) (1)");
}

TEST_F(EnzymeInfoTextTest, ABufferSetLongerThanARecordLeavesTheFurtherCellsEmpty) {
  // Seven buffers against the five activities of a record: the header still gets seven columns, at
  // indexes 6 to 12, and the last two cells of the row stay empty.
  vendors.configured = {{"VL", "Long", {"1", "2", "3", "4", "5", "6", "7"}}};
  vendors.records[{1, 0}] = {};
  const auto rows = Rows({Cutting(Sited(1, "AbcI", "CCTAGG"), {})});
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0][12], "% Activity (7)");
  // The fake table fails the test when a sixth activity is read.
  EXPECT_EQ((std::vector<std::string>(rows[1].begin() + 6, rows[1].begin() + 13)),
            (std::vector<std::string>{"100", "75", "50", "10", "0", "", ""}));
}

TEST_F(EnzymeInfoTextTest, MembersFollowTheirKeyAndEnzymesWithoutRecordsAreLeftOut) {
  EnzymePtr key = Sited(1, "KeyI", "GATC");
  EnzymePtr member = Sited(2, "MemI", "GATC");
  // The second argument makes the enzyme the key of its isoschizomers; the member passes false
  // there.
  key->SetHasIsoshizomers(true, true);
  member->SetHasIsoshizomers(true, false);
  key->AddIsoschizomer(member);
  EnzymePtr bare = Sited(3, "BareI", "AAGCTT");
  vendors.records[{1, 1}] = {};
  vendors.records[{2, 0}] = {};
  vendors.records[{2, 1}] = {};
  const auto rows = Rows({Cutting(key, {}), Cutting(bare, {}), Cutting(member, {})});
  std::vector<std::string> named;
  for (size_t i = 1; i < rows.size(); ++i) named.push_back(rows[i][0] + "@" + rows[i][2]);
  // KeyI has a record at VB alone, and MemI's two rows follow it. BareI has no record and gives
  // nothing. MemI is also in the group itself, so its rows come a second time: duplicates are
  // kept.
  EXPECT_EQ(named, (std::vector<std::string>{"KeyI@VB", "MemI@VA", "MemI@VB", "MemI@VA", "MemI@VB"}));
}

TEST_F(EnzymeInfoTextTest, OneFinalCRLeavesTheCommentAndOtherBreaksBecomeSpaces) {
  struct Case {
    const char* comment;
    const char* cell;
  };
  // One CR is taken off the end before the other breaks are replaced, which is why "\r\r" leaves a
  // single space and a lone final CR leaves nothing.
  const Case cases[] = {
      {"Blocked by overlapping methylation", "Blocked by overlapping methylation"},
      {"Ends with CR\r", "Ends with CR"},
      {"Two CRs\r\r", "Two CRs "},
      {"Line\rbreak\tand\ntab\r", "Line break and tab"},
      {"", ""},
  };
  // Without a record the enzyme would have no row in which to show its comment.
  vendors.records[{1, 0}] = {};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.comment);
    catalogue.SetComment(1, c.comment);
    const auto rows = Rows({Cutting(Sited(1, "AbcI", "CCTAGG"), {})});
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].back(), c.cell);
    // A TAB left in the comment would split the cell and make the row longer than the header.
    EXPECT_EQ(rows[1].size(), rows[0].size());
  }
}

}  // namespace
