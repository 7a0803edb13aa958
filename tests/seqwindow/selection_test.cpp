// Highlight segments: their order and merge, a selected label's name, site
// and complementary cut across line breaks and the origin, every label of
// one enzyme, the hit test, and the marker lines.
#include <gtest/gtest.h>

#include <sstream>

#include "seqfixture.h"
#include "seqwindow/enzymeselection.h"
#include "seqwindow/markersegments.h"
#include "seqwindow/sequencepagelayout.h"
#include "seqwindow/strandrows.h"

namespace {

using seqtest::Bases;
using seqtest::CutsOf;
using seqtest::Hits;
using seqtest::MakeDualEnzyme;
using seqtest::MakeEnzyme;

// Segments as "h(row,column,length)" and "v(row,column,length)".
std::string Describe(const HiliteList& segments) {
  std::ostringstream out;
  for (const HiliteData& h : segments) {
    out << (out.tellp() > 0 ? " " : "") << (h.verLine ? "v(" : "h(") << h.y << "," << h.x << "," << h.length << ")";
  }
  return out.str();
}

HiliteList Parse(const std::string& text) {
  HiliteList segments;
  std::istringstream in(text);
  std::string token;
  while (in >> token) {
    double y = 0, x = 0, length = 0;
    sscanf(token.c_str() + 2, "%lf,%lf,%lf", &y, &x, &length);
    segments.emplace_back(y, x, length, token[0] == 'v');
  }
  return segments;
}

TEST(HiliteDataTest, SortPutsHorizontalSegmentsFirstThenByRowAndColumn) {
  HiliteList segments = Parse("v(3,9,1) h(5,2,1) v(1,40,1) h(1,30,4) h(1,12,2) v(1,7,1)");
  SortHilites(segments);
  EXPECT_EQ(Describe(segments), "h(1,12,2) h(1,30,4) h(5,2,1) v(1,7,1) v(1,40,1) v(3,9,1)");
  const HiliteData vertical(2, 3, 4, true);
  EXPECT_EQ(vertical.Clone(), HiliteData(2, 3, 4, false));
}

TEST(HiliteDataTest, MergeJoinsOverlapsOfOneRowAndKind) {
  struct Case {
    const char* name;
    const char* before;
    const char* after;
  };
  const Case cases[] = {
      {"overlapping", "h(1,20,6) h(1,24,5)", "h(1,20,9)"},
      {"touching stays apart", "h(1,20,4) h(1,24,5)", "h(1,20,4) h(1,24,5)"},
      {"inside", "h(1,20,9) h(1,22,2)", "h(1,20,9)"},
      {"a run collapses", "h(1,20,4) h(1,22,4) h(1,25,3)", "h(1,20,8)"},
      {"other rows stay", "h(1,20,6) h(2,22,4)", "h(1,20,6) h(2,22,4)"},
      {"duplicates", "h(1,20,6) h(1,20,6) h(3,15,2)", "h(1,20,6) h(3,15,2)"},
      {"verticals: the first keeps its length", "v(4,30,2) v(4,30,5)", "v(4,30,2)"},
      {"verticals elsewhere stay", "v(4,30,1) v(4,31,1) v(5,30,1)", "v(4,30,1) v(4,31,1) v(5,30,1)"},
      {"a horizontal and a vertical never merge", "h(4,30,3) v(4,30,1)", "h(4,30,3) v(4,30,1)"},
  };
  for (const Case& c : cases) {
    HiliteList segments = Parse(c.before);
    MergeHilites(segments);
    EXPECT_EQ(Describe(segments), c.after) << c.name;
  }
}

class SelectionTest : public seqtest::SeqWindowTest {
 protected:
  // Lays out `length` bases at 100 a line with the hits.
  void Layout(const std::vector<Hits>& hits, int32_t length, bool circular, int32_t mode = ShowModeTwoChain) {
    letters = Bases(length);
    cuts = CutsOf(hits, length, circular);
    int32_t rows = 0;
    page = SequencePageLayout(letters, cuts.get(), 100, mode).MakePageData(rows);
    this->mode = mode;
    this->circular = circular;
  }
  // The segments of the index-th label of page row `row`.
  std::string Select(int32_t row, int32_t index) {
    HiliteList hilite;
    EnzymeSelection(*page, mode, circular).SelectLabel(EnzymeSelection::LabelAt(*page, row, index), row, hilite, true);
    return Describe(hilite);
  }

  std::string letters;
  std::shared_ptr<CutList> cuts;
  std::unique_ptr<StrPageData> page;
  int32_t mode = ShowModeTwoChain;
  bool circular = false;
};

// EcoRI: site GAATTC, cut after its first base on top, after its fifth on the
// complementary strand.
EnzymePtr EcoRI() { return MakeEnzyme(1, "EcoRI", "GAATTC", 1, 5); }

TEST_F(SelectionTest, ASiteInsideItsLine) {
  Layout({{EcoRI(), {40}}}, 250, false);  // label row 1, sequence row 3
  EXPECT_EQ(Select(1, 0), "h(1,50,5) h(3,54,6) h(5,54,6) v(6,59,1)");
  for (int32_t mode : {ShowModeAminoAcid, ShowModeORF}) {
    Layout({{EcoRI(), {40}}}, 250, false, mode);
    EXPECT_EQ(Select(1, 0), "h(1,50,5) h(3,54,6)") << mode;
  }
}

TEST_F(SelectionTest, ASiteAcrossALineBreakIsSplit) {
  // Site bases 98 to 103: three at the end of line 1 (row 3), three at the
  // start of line 2 (row 7); the complementary cut after base 102.
  Layout({{EcoRI(), {98}}}, 250, false);
  EXPECT_EQ(Select(1, 0), "h(1,108,5) h(3,112,3) h(5,112,3) h(7,15,3) h(9,15,3) v(10,17,1)");

  // A label on line 2 whose site begins on line 1: cut after base 103, site
  // bases 99 to 104, the complementary cut after base 99.
  Layout({{MakeEnzyme(2, "UpI", "GAATTC", 5, 1), {103}}}, 250, false);  // label row 5, sequence rows 1 and 7
  EXPECT_EQ(Select(5, 0), "h(1,113,2) h(3,113,2) h(5,15,3) h(7,15,4) h(9,15,4) v(4,114,1)");
  // A label on line 1 whose site reaches into line 2: cut after base 96,
  // site bases 100 to 105, the complementary cut after base 101.
  Layout({{MakeEnzyme(2, "PosI", "GAATTC", -3, 2), {96}}}, 250, false);  // site 100 to 105, cut after 96
  EXPECT_EQ(Select(1, 0), "h(1,107,4) h(3,114,1) h(5,114,1) h(7,15,5) h(9,15,5) v(10,16,1)");
}

TEST_F(SelectionTest, ACutOnTheComplementaryStrandOnAnEdgeIsMarkedOnThatEdge) {
  // Cut after base 95 with the complementary cut 5 further: after base 100,
  // the right edge of line 1.
  Layout({{MakeEnzyme(3, "EdgI", "GAATTC", 1, 6), {95}}}, 250, false);
  EXPECT_EQ(Select(1, 0), "h(1,106,4) h(3,109,6) h(5,109,6) v(6,115,1)");
}

TEST_F(SelectionTest, ASiteAcrossTheOriginOnlyOnACircularMolecule) {
  // Site bases 248, 249, 250, 1, 2, 3; the complementary cut after base 2.
  Layout({{EcoRI(), {248}}}, 250, true);  // label row 9 over sequence row 11; line 1 at row 1
  EXPECT_EQ(Select(9, 0), "h(1,15,3) h(3,15,3) h(9,58,5) h(11,62,3) h(13,62,3) v(4,17,1)");
  Layout({{EcoRI(), {248}}}, 250, false);
  EXPECT_EQ(Select(9, 0), "h(9,58,5) h(11,62,3) h(13,62,3)");
}

TEST_F(SelectionTest, BothLabelsOfADualCutterHighlightOneSite) {
  // Cuts 10 bases before and 12 after an 11-base site: stored cut 30 gives
  // the site bases 41 to 51 and the second cut after base 63.
  Layout({{MakeDualEnzyme(4, "BaeI", "ACNNNNGTAYC", -10, -15, 23, 28), {30}}}, 250, false, ShowModeAminoAcid);
  ASSERT_EQ(page->GetRow(1)->GetCount(), 2);  // both labels in one row
  const std::string site = "h(3,55,11)";
  EXPECT_EQ(Select(1, 0), "h(1,41,4) " + site);
  EXPECT_EQ(Select(1, 1), "h(1,74,4) " + site);

  HiliteList all;
  EnzymeSelection(*page, mode, circular).SelectAll("baei", all);
  EXPECT_EQ(Describe(all), "h(1,41,4) h(1,74,4) h(3,55,11) h(3,55,11)");  // the merge joins the two sites
  EnzymeSelection(*page, mode, circular).SelectAll("EcoRI", all);
  EXPECT_TRUE(all.empty());
}

TEST_F(SelectionTest, SelectAllTakesEveryLabelOfTheName) {
  Layout({{EcoRI(), {40, 140}}, {MakeEnzyme(5, "EcoRV", "GATATC", 3, 3), {60}}}, 250, false, ShowModeORF);
  HiliteList all;
  EnzymeSelection(*page, mode, circular).SelectAll("ECORI", all);
  EXPECT_EQ(Describe(all), "h(1,50,5) h(3,54,6) h(9,50,5) h(11,54,6)");
}

TEST_F(SelectionTest, HitTestFindsALabelOnlyOnItsText) {
  Layout({{EcoRI(), {40}}}, 250, false);  // "EcoRI" in columns 50 to 54 of row 1
  struct Case {
    double x, y;
    bool hit;
  };
  const Case cases[] = {{50.0, 1.5, true},  {54.9, 1.0, true},   {55.0, 1.2, false},  {49.9, 1.0, false},
                        {60.0, 3.5, false}, {20.0, 0.5, false},  {50.0, -0.5, false}, {50.0, 13.0, false},
                        {50.0, 2.0, false}, {50.0, 900.0, false}};
  for (const Case& c : cases) {
    int32_t row = -1, index = -1;
    EXPECT_EQ(EnzymeSelection::HitLabel(*page, c.x, c.y, row, index), c.hit) << c.x << "," << c.y;
    if (c.hit) {
      EXPECT_EQ(row, 1);
      EXPECT_EQ(index, 0);
    }
  }
}

TEST_F(SelectionTest, MarkerLinesStandOnTheRightEdgeOfTheirBaseWithinTheirBlock) {
  // Sequence rows 3, 7, 11; only the first line has a label row (row 1) and
  // the blank row 2 above its sequence row. Rows 6 and 10 end blocks.
  Layout({{EcoRI(), {40}}}, 250, false);
  struct Case {
    const char* name;
    std::vector<int32_t> markers;
    const char* segments;
  };
  const Case cases[] = {
      {"none", {}, ""},
      {"first, last base of a line, next lines without labels start at their sequence row",
       {1, 100, 101, 250},
       "v(2,16,5) v(2,115,5) v(7,16,4) v(11,65,4)"},
      {"0 stands on the left edge of base 1", {0, 1}, "v(2,15,5) v(2,16,5)"},
      {"outside the molecule", {-1, -5, 251, 100000}, ""},
      {"unsorted and repeated", {250, 101, 100, 101}, "v(2,115,5) v(7,16,4) v(7,16,4) v(11,65,4)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Describe(MarkerSegments::Build(*page, 100, ShowModeTwoChain, 250, c.markers)), c.segments) << c.name;
  }
  // No labels: the first line's segment starts in the blank row 0, the
  // second line's at its sequence row 7, under the end row of the first.
  Layout({}, 250, false, ShowModeAminoAcid);
  EXPECT_EQ(Describe(MarkerSegments::Build(*page, 100, ShowModeAminoAcid, 250, {0, 1, 150})),
            "v(0,15,7) v(0,16,7) v(7,65,6)");
}

}  // namespace
