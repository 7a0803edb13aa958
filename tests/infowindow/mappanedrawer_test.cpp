// The map pane's drawer: its answers to the map row drawer, and one row
// painted through a recording Graphics.
#include <gtest/gtest.h>

#include "infofixture.h"
#include "infowindow/mappanedrawer.h"
#include "views/clistdrawtool.h"
#include "views/recordinggraphics.h"

namespace {

using infotest::Result;

// Most tests build a table with MakeFragmentLengths, hand it to a MapPaneDrawer over 1000 bases
// and compare the drawer's answers. A drawer built from the length alone is filled through
// OwnTable instead. The last test runs PaintBegin, PaintRow and PaintEnd on a recording Graphics
// and searches the texts drawn.
struct Answers {
  std::vector<int> positions;  // GetPosition(0, i) for i = 0 .. count
  std::vector<int> sizes;      // GetSize(0, i) for i = 0 .. count
};

// Runs one index past the last cut to take in the closing stretch up to the molecule's end, so n
// cuts give n + 1 entries.
Answers AnswersOf(MapPaneDrawer& d) {
  Answers a;
  for (int i = 0; i <= d.GetCount(0); ++i) {
    a.positions.push_back(d.GetPosition(0, i));
    a.sizes.push_back(d.GetSize(0, i));
  }
  return a;
}

TEST(MapPaneDrawer, StretchesFollowTheDrawing) {
  struct Case {
    const char* name;
    bool circular;
    std::vector<FindResultPtr> group;
    std::vector<int> positions;
    std::vector<int> sizes;
  };
  const Case cases[] = {
      {"empty", false, {}, {1000}, {1000}},
      {"linear", false, {Result("A", {{100}, {400}})}, {100, 400, 1000}, {100, 300, 600}},
      // The fragment across the origin shows as its two stretches.
      {"circular", true, {Result("A", {{100}, {400}})}, {100, 400, 1000}, {100, 300, 600}},
      {"one cut", true, {Result("A", {{300}})}, {300, 1000}, {300, 700}},
  };
  for (const Case& c : cases) {
    const FragmentLengthTable table = MakeFragmentLengths(c.group, 1000, c.circular);
    MapPaneDrawer d(table, 1000);
    const Answers a = AnswersOf(d);
    EXPECT_EQ(a.positions, c.positions) << c.name;
    // For circular cuts at 100 and 400 the fragments are 300 and 700, but the row is drawn from 0
    // to 1000, so the 700 splits into 600 at the end and 100 at the start.
    EXPECT_EQ(a.sizes, c.sizes) << c.name;
    EXPECT_EQ(d.GetDataCount(), 1);
    EXPECT_EQ(d.GetSeqLengthLocal(), 1000);
    EXPECT_EQ(d.GetPrintStart(), 0);
    EXPECT_EQ(d.GetPrintEnd(), 1000);
    EXPECT_EQ(d.GetMarkerCount(), 0);
  }
}

TEST(MapPaneDrawer, MarksFlagsAndOtherRows) {
  // Both enzymes cut at 250 with the flag set, which makes one position with two marks; B's cut at
  // 600 is unflagged.
  const FragmentLengthTable table =
      MakeFragmentLengths({Result("A", {{250, true}}), Result("B", {{250, true}, {600}})}, 1000, false);
  MapPaneDrawer d(table, 1000);
  EXPECT_EQ(d.GetPositionMark(0, 0), "ab");
  EXPECT_EQ(d.GetPositionMark(0, 1), "b");
  EXPECT_TRUE(d.IsMethylation(0, 0));
  EXPECT_FALSE(d.IsMethylation(0, 1));
  EXPECT_EQ(d.GetCount(1), -1);
  EXPECT_EQ(d.GetPosition(1, 0), -1);
  EXPECT_FALSE(d.IsMethylation(1, 0));
  EXPECT_EQ(d.GetPositionMark(1, 0), "");
  EXPECT_TRUE(d.IsDrawSize());
  EXPECT_TRUE(d.IsDrawPositionMark());
}

TEST(MapPaneDrawer, ThePrintDrawerReadsItsOwnTable) {
  MapPaneDrawer d(1000);
  EXPECT_EQ(d.GetCount(0), 0);
  // An empty table leaves a single stretch, the whole molecule.
  EXPECT_EQ(d.GetSize(0, 0), 1000);
  // Filled after construction, and the answers must follow: 300, then 1000 - 300 = 700.
  d.OwnTable() = MakeFragmentLengths({Result("A", {{300}})}, 1000, false);
  EXPECT_EQ(AnswersOf(d).sizes, (std::vector<int>{300, 700}));
}

// On screen: one row over the canvas, the stretch lengths under the line,
// and a shared position's first mark underlined.
TEST(MapPaneDrawer, PaintsTheRow) {
  const FragmentLengthTable table =
      MakeFragmentLengths({Result("A", {{100}, {250}}), Result("B", {{250}})}, 1000, true);
  MapPaneDrawer d(table, 1000);
  RecordingGraphics g;
  CListDrawTool tool(&g);
  tool.SetSize(573, 169);
  d.PaintBegin(tool, false);
  d.PaintRow(tool, 0);
  d.PaintEnd(tool);
  std::vector<std::string> texts;
  bool underlinedA = false;
  for (const DrawCall& c : g.Only("text")) {
    texts.push_back(c.text);
    // The mark a belongs to 100 alone and to 250 shared with B, so it is enough that one of its
    // drawings is underlined.
    underlinedA = underlinedA || (c.text == "a" && c.underline);
  }
  for (const char* size : {"100", "150", "750"}) {
    EXPECT_NE(std::find(texts.begin(), texts.end(), size), texts.end()) << size;
  }
  // 850 is the fragment across the origin, 750 + 100, and must appear only as its two stretches.
  EXPECT_EQ(std::find(texts.begin(), texts.end(), "850"), texts.end());
  EXPECT_TRUE(underlinedA);
}

}  // namespace
