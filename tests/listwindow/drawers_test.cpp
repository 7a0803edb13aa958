// The enzyme-list and map row drawers of a list window: text placement and
// shortening, isoschizomer styles, scaling for print, and the map rows'
// answers for dual cuts, methylation, hidden rows, markers and print range.
#include <gtest/gtest.h>

#include "core/findresultarray.h"
#include "listfixture.h"
#include "listwindow/enzymedrawer.h"
#include "listwindow/listwindowdata.h"
#include "listwindow/resultmapdrawer.h"
#include "views/clistdrawtool.h"
#include "views/recordinggraphics.h"

namespace {

// Records the italic style beside each text, which the plain recorder leaves out.
class StyleGraphics : public RecordingGraphics {
 public:
  std::vector<bool> italic;
  void DrawString(std::string_view s, int x, int y) override {
    RecordingGraphics::DrawString(s, x, y);
    italic.push_back(Italic());
  }
};

// A drawer whose rows are given directly.
class FixedRows : public EnzymeDrawer {
 public:
  std::string name = "EcoRI";
  int32_t count = 2;
  bool iso = false;
  bool key = false;
  std::string GetName(int) override { return name; }
  int32_t GetCount(int) override { return count; }
  int32_t GetDataCount() override { return 1; }
  bool IsIsoschizomer(int) override { return iso; }
  bool IsKeyIsoschizomer(int) override { return key; }
};

std::vector<DrawCall> PaintOneRow(EnzymeDrawer& drawer, StyleGraphics& g, double scale = 1.0) {
  CListDrawTool tool(&g);
  tool.SetScale(scale);
  tool.SetSize(400, 20);
  drawer.PaintBegin(tool, scale != 1.0);
  drawer.PaintRow(tool, 0);
  drawer.PaintEnd(tool);
  return g.Only("text");
}

struct TextCase {
  const char* name;
  std::string enzyme;
  int32_t count;
  int charWidth;
  const char* nameDrawn;
  int nameX;
  const char* countDrawn;
  int countX;
};

TEST(EnzymeRows, TextIsPlacedAndShortenedInItsColumn) {
  const TextCase cases[] = {
      // 6-pixel characters: the name column leaves 79 pixels, the count 24.
      {"fits", "EcoRI", 2, 6, "EcoRI", 5, "2", 89 + 9 + 5},
      {"long name gets the longest prefix that fits", "ABCDEFGHIJKLMNOPQRST", 2, 6, "ABCDEFGHIJ...", 5, "2",
       89 + 9 + 5},
      // A count wider than 24 pixels widens its column leftwards to its
      // width and 10 pixels, and the name column gives up that much.
      {"wide count shows whole", "EcoRI", 12345, 6, "EcoRI", 5, "12345", 89 - 6 + 5},
      {"wide count shortens a long name", "ABCDEFGHIJKLMNOPQRST", 1234567, 6, "ABCDEFG...", 5, "1234567", 89 - 18 + 5},
      {"one wide character becomes the ellipsis", "X", 1, 100, "...", 5, "1", 89 - 76 + 5},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.name);
    FixedRows drawer;
    drawer.name = c.enzyme;
    drawer.count = c.count;
    StyleGraphics g;
    g.charWidth = c.charWidth;
    const auto texts = PaintOneRow(drawer, g);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, c.nameDrawn);
    EXPECT_EQ(texts[0].x1, c.nameX);
    EXPECT_EQ(texts[0].y1, 15) << "baseline (row height + ascent) / 2";
    EXPECT_EQ(texts[1].text, c.countDrawn);
    EXPECT_EQ(texts[1].x1, c.countX);
  }
}

TEST(EnzymeRows, IsoschizomerStylesAndPlainCount) {
  struct StyleCase {
    const char* name;
    bool iso, key, underline, italic;
  };
  const StyleCase cases[] = {{"outside any group", false, false, false, false},
                             {"key isoschizomer", true, true, true, false},
                             {"other member", true, false, true, true}};
  for (const StyleCase& c : cases) {
    SCOPED_TRACE(c.name);
    FixedRows drawer;
    drawer.iso = c.iso;
    drawer.key = c.key;
    StyleGraphics g;
    const auto texts = PaintOneRow(drawer, g);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].underline, c.underline);
    EXPECT_EQ(g.italic[0], c.italic);
    EXPECT_FALSE(texts[1].underline) << "the count is always plain";
    EXPECT_FALSE(g.italic[1]);
  }
}

TEST(EnzymeRows, PrintScaleWidensColumnsButNotTheInset) {
  FixedRows drawer;
  drawer.name = "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJ";  // 216 pixels
  StyleGraphics g;
  const auto texts = PaintOneRow(drawer, g, 2.0);
  ASSERT_EQ(texts.size(), 2u);
  // Name column 178 wide leaves 158 pixels: 23 characters and "...".
  EXPECT_EQ(texts[0].text, "ABCDEFGHIJKLMNOPQRSTUVW...");
  EXPECT_EQ(texts[0].x1, 5);
  // Count column starts at 178, 68 wide, 48 of room; "2" centred then inset 5.
  EXPECT_EQ(texts[1].x1, 178 + (48 - 6) / 2 + 5);

  // Nine digits (54 pixels) need 74 of the 68: the count column starts at
  // 172 and the count prints whole.
  drawer.count = 123456789;
  StyleGraphics wide;
  const auto widened = PaintOneRow(drawer, wide, 2.0);
  ASSERT_EQ(widened.size(), 2u);
  EXPECT_EQ(widened[1].text, "123456789");
  EXPECT_EQ(widened[1].x1, 172 + 5);
}

TEST(EnzymeRows, EmptyNameDrawsNothing) {
  FixedRows drawer;
  drawer.name = "";
  StyleGraphics g;
  EXPECT_TRUE(PaintOneRow(drawer, g).empty());
}

TEST(ResultRows, AnswersFromTheResultsWithHiddenUncutRowsLeftOut) {
  auto results = listtest::PackedResults();
  results->SortName(true);  // the uncut last, as the window keeps them when hiding
  ResultEnzymeDrawer names(results);
  ListWindowData owner;
  ResultMapDrawer map(&owner, results, 1000, false);
  EXPECT_EQ(names.GetDataCount(), 5);
  EXPECT_EQ(map.GetDataCount(), 5);
  names.ShowHideZero(true);
  map.ShowHideZero(true);
  EXPECT_EQ(names.GetDataCount(), 3);
  EXPECT_EQ(map.GetDataCount(), 3);
  EXPECT_EQ(names.GetName(2), "Sau3AI");
  EXPECT_EQ(names.GetCount(2), 2);
  EXPECT_TRUE(names.IsIsoschizomer(2));
  EXPECT_TRUE(names.IsKeyIsoschizomer(2));

  ResultEnzymeDrawer none(nullptr);
  ResultMapDrawer noMap(&owner, nullptr, 1000, false);
  EXPECT_EQ(none.GetDataCount(), 0);
  EXPECT_EQ(none.GetName(0), "");
  EXPECT_EQ(noMap.GetDataCount(), 0);
  EXPECT_EQ(noMap.GetPosition(0, 0), -1);
}

TEST(ResultRows, DualCutsComeInPairsSharingTheirSiteFlag) {
  auto dual = std::make_shared<FindResult>(searchtest::Named(9, "BaeI"));
  dual->isDual = true;
  dual->dualOffset = 30;
  dual->Add(100, true);
  dual->Add(500, false);
  auto plain = searchtest::ResultWith(searchtest::Named(10, "PstI"), {10, 20, 30});
  auto results = std::make_shared<FindResultArray>();
  results->data = {dual, plain};
  ListWindowData owner;
  ResultMapDrawer map(&owner, results, 1000, false);
  ASSERT_EQ(map.GetCount(0), 4);
  const int expected[] = {100, 130, 500, 530};
  const bool met[] = {true, true, false, false};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(map.GetPosition(0, i), expected[i]) << i;
    EXPECT_EQ(map.IsMethylation(0, i), met[i]) << i;
  }
  EXPECT_EQ(map.GetCount(1), 3);
  EXPECT_EQ(map.GetPosition(1, 2), 30);
  EXPECT_FALSE(map.IsDrawSize());
  EXPECT_FALSE(map.IsDrawPositionMark());
}

// A dual-cut site at an end of a linear molecule keeps only the cut inside
// it; the other has no position on the map. On a circular molecule the
// second cut past the origin wraps to the start.
TEST(ResultRows, DualCutsAreDrawnWhereTheyLieOnTheMolecule) {
  auto ends = searchtest::ResultWith(searchtest::Named(9, "BcgI"), {-6, 980}, true, 34);
  auto results = std::make_shared<FindResultArray>();
  results->data = {ends};
  ListWindowData owner;
  ResultMapDrawer linear(&owner, results, 1000, false);
  ASSERT_EQ(linear.GetCount(0), 4);
  const int onLinear[] = {-1, 28, 980, -1};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(linear.GetPosition(0, i), onLinear[i]) << i;

  ResultMapDrawer circular(&owner, results, 1000, true);
  const int onCircle[] = {994, 28, 980, 14};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(circular.GetPosition(0, i), onCircle[i]) << i;
}

TEST(ResultRows, MarkersAndPrintRangeAreAskedFromTheDocumentAtEachPaint) {
  ListWindowData owner;
  ResultMapDrawer map(&owner, listtest::PackedResults(), 1000, false);
  owner.m_marker = {50, 700};
  owner.SetPrintRange(100, 800);
  EXPECT_EQ(map.GetMarkerCount(), 2);
  EXPECT_EQ(map.GetMarker(1), 700);
  EXPECT_EQ(map.GetPrintStart(), 100);
  EXPECT_EQ(map.GetPrintEnd(), 800);
  owner.m_marker.push_back(900);
  owner.SetPrintRange(800, 100);  // unchecked, as stored
  EXPECT_EQ(map.GetMarkerCount(), 3);
  EXPECT_EQ(map.GetPrintStart(), 800);
  EXPECT_EQ(map.GetSeqLengthLocal(), 1000);
}

}  // namespace
