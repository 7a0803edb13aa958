// The map row drawer: base line, ticks, markers, cuts, methylation marks,
// size labels and position marks, on screen and in print, checked call by
// call against worked examples, and pixel for pixel against drawing every
// cut one by one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "framework/picture.h"
#include "recordinggraphics.h"
#include "views/clistdrawtool.h"
#include "views/mapdrawer.h"
#include "views/viewenvironment.h"

namespace {

const rb::Color kGrey = rb::RGB(68, 68, 68);
const rb::Color kRed = rb::RGB(238, 0, 0);
const rb::Color kMarker = rb::RGB(85, 85, 238);
const rb::Color kMet = rb::RGB(238, 0, 255);

// A map source answering from plain arrays, one row.
class FakeMap : public MapDrawer {
 public:
  int length = 2000;
  int printStart = 0;
  int printEnd = 2000;
  std::vector<int> cuts;
  std::vector<bool> blocked;
  std::vector<int> markers;
  std::vector<std::string> marks;
  bool sizes = false;

  int GetDataCount() override { return 1; }
  int GetCount(int) override { return int(cuts.size()); }
  int GetPosition(int, int i) override { return i < int(cuts.size()) ? cuts[size_t(i)] : length; }
  int GetSeqLengthLocal() override { return length; }
  int GetMarkerCount() override { return int(markers.size()); }
  int GetMarker(int i) override { return markers[size_t(i)]; }
  int GetPrintStart() override { return printStart; }
  int GetPrintEnd() override { return printEnd; }
  bool IsMethylation(int, int i) override { return i < int(blocked.size()) && blocked[size_t(i)]; }
  int GetSize(int, int i) override {
    int from = i == 0 ? 0 : cuts[size_t(i - 1)];
    return GetPosition(0, i) - from;
  }
  bool IsDrawSize() override { return sizes; }
  std::string GetPositionMark(int, int i) override { return i < int(marks.size()) ? marks[size_t(i)] : ""; }
  bool IsDrawPositionMark() override { return !marks.empty(); }
};

// Paints row 0 with a row tool of width x height at `scale`.
void PaintOneRow(MapDrawer& map, rb::Graphics& g, int width, int height, bool printing, double scale = 1.0, int x = 0,
                 int y = 0) {
  CListDrawTool tool;
  tool.SetScale(scale);
  tool.SetSize(width, height);
  tool.SetGraphics(&g);
  tool.SetOffset(x, y);
  map.PaintBegin(tool, printing);
  map.PaintRow(tool, 0);
  map.PaintEnd(tool);
}

std::vector<DrawCall> LinesIn(const RecordingGraphics& g, rb::Color color) {
  std::vector<DrawCall> out;
  for (const DrawCall& c : g.Only("line")) {
    if (c.color == color) {
      out.push_back(c);
    }
  }
  return out;
}

TEST(MapDrawerTest, ScreenRowHasBaseLineAndTicksFromZeroToTheEnd) {
  FakeMap map;  // 2,000 bases on a 600-pixel row: ticks every 100
  RecordingGraphics g;
  PaintOneRow(map, g, 600, 20, false);
  EXPECT_EQ(map.GetScaleSize(), 100);
  std::vector<DrawCall> grey = LinesIn(g, kGrey);
  ASSERT_EQ(grey.size(), 1u + 21u);
  // Base line from the margin to the far margin, on the middle row.
  EXPECT_EQ(grey[0].x1, 9);
  EXPECT_EQ(grey[0].x2, 589);
  EXPECT_EQ(grey[0].y1, 10);
  // Position 0: the longest class, at the margin, 7 above and below.
  EXPECT_EQ(grey[1].x1, 9);
  EXPECT_EQ(grey[1].y1, 3);
  EXPECT_EQ(grey[1].y2, 17);
  // Position 500 (a 5-step), 1,000 (a 10-step) and the end.
  EXPECT_EQ(grey[6].x1, 154);
  EXPECT_EQ(grey[6].y1, 7);
  EXPECT_EQ(grey[6].y2, 13);
  EXPECT_EQ(grey[11].y1, 6);
  EXPECT_EQ(grey[21].x1, 589);
  // The row leaves the surface's colour and pen as it found them.
  EXPECT_EQ(g.ForeColor(), rb::kBlack);
  EXPECT_EQ(g.PenWidth(), 1);
}

TEST(MapDrawerTest, ThreeThousandBasesGetTicksEveryThousand) {
  FakeMap map;
  map.length = 3000;
  RecordingGraphics g;
  PaintOneRow(map, g, 600, 20, false);
  EXPECT_EQ(map.GetScaleSize(), 1000);
  EXPECT_EQ(LinesIn(g, kGrey).size(), 1u + 4u);
}

TEST(MapDrawerTest, CutsInsideTheRangeAreDrawnAndBlockedOnesInTheMethylationColour) {
  FakeMap map;
  map.cuts = {-1, 0, 1000, 1001, 2000, 2001};
  map.blocked = {false, false, false, true, false, false};
  RecordingGraphics g;
  PaintOneRow(map, g, 600, 20, false);
  std::vector<DrawCall> red = LinesIn(g, kRed);
  std::vector<DrawCall> met = LinesIn(g, kMet);
  // -1 and 2001 lie outside. 1,001 (x 300.29) falls on the column of 1,000
  // (x 300) and is drawn after it, so that column ends in the blocked colour.
  ASSERT_EQ(red.size(), 3u);
  EXPECT_EQ(red[0].x1, 9);
  EXPECT_EQ(red[1].x1, 299);
  EXPECT_EQ(red[2].x1, 589);
  EXPECT_EQ(red[0].y1, 4);  // half-height 6 around the middle row 10
  EXPECT_EQ(red[0].y2, 16);
  ASSERT_EQ(met.size(), 1u);
  EXPECT_EQ(met[0].x1, 299);
  const DrawCall lastCut = g.Only("line").back();
  EXPECT_EQ(lastCut.color, kMet);
  EXPECT_EQ(lastCut.x1, 299);
}

TEST(MapDrawerTest, MarkersRunTheFullRowHeight) {
  FakeMap map;
  map.markers = {500, 2500};
  RecordingGraphics g;
  PaintOneRow(map, g, 600, 20, false);
  std::vector<DrawCall> markers = LinesIn(g, kMarker);
  ASSERT_EQ(markers.size(), 1u);
  EXPECT_EQ(markers[0].x1, 154);
  EXPECT_EQ(markers[0].y1, 0);
  EXPECT_EQ(markers[0].y2, 19);
}

TEST(MapDrawerTest, PrintedRangeStartsTicksAtTheNextMultipleAndMarksBlockedCutsWithADiamond) {
  FakeMap map;
  map.printStart = 150;
  map.printEnd = 1150;  // 1,000 bases: ticks every 10 in print
  map.cuts = {100, 650, 900};
  map.blocked = {false, false, true};
  RecordingGraphics g;
  g.SetForeColor(rb::RGB(0, 0, 128));  // printing draws in the surface's colour
  PaintOneRow(map, g, 1200, 40, true, 2.0);
  EXPECT_EQ(map.GetScaleSize(), 10);
  std::vector<DrawCall> ink = LinesIn(g, rb::RGB(0, 0, 128));
  // Margin 20, drawable 1160, middle row 20; the first tick stands at 150.
  const DrawCall& firstTick = ink[1];
  EXPECT_EQ(firstTick.x1, 19);
  EXPECT_EQ(firstTick.y1, 20 - 6);  // 150 is a multiple of 5 steps: half Int(3 x 2)
  EXPECT_EQ(firstTick.y2, 20);      // and it stands on the line
  for (const DrawCall& c : ink) {
    EXPECT_GE(c.x1, 19 - 4) << "nothing left of the range start";
  }
  // White-outs behind the two cuts in range, 2 beyond the cut's half-height 12.
  std::vector<DrawCall> white = LinesIn(g, rb::kWhite);
  ASSERT_EQ(white.size(), 2u);
  EXPECT_EQ(white[0].x1, 20 + 580 - 1);
  EXPECT_EQ(white[0].y1, 20 - 12 - 2);
  EXPECT_EQ(white[0].y2, 20 + 12 + 2);
  // The blocked cut at 900: x = 20 + 750 x 1.16 = 890; k = Ceil(2 x 2) = 4;
  // a diamond above the line with a gap of k, then the shortened cut line.
  std::vector<DrawCall> tail(ink.end() - 6, ink.end());
  EXPECT_EQ(tail[0].x1, 599);  // the plain cut at 650
  EXPECT_EQ(tail[0].y1, 8);
  EXPECT_EQ(tail[0].y2, 32);
  EXPECT_EQ(tail[1].x1, 889);
  EXPECT_EQ(tail[1].y1, 8);  // diamond's lower corner at y0 - c
  EXPECT_EQ(tail[1].x2, 893);
  EXPECT_EQ(tail[1].y2, 4);
  EXPECT_EQ(tail[2].y2, 0);  // top corner at y0 - c - 2k
  EXPECT_EQ(tail[3].x2, 885);
  EXPECT_EQ(tail[5].y1, 12);  // cut line from y0 - c + k
  EXPECT_EQ(tail[5].y2, 32);
  EXPECT_EQ(tail[5].pen, 2);  // line width 1.0 at scale 2
}

TEST(MapDrawerTest, WithPositionMarksTheDiamondIsLoweredBySize) {
  FakeMap map;
  map.cuts = {1000};
  map.blocked = {true};
  map.marks = {"a"};
  RecordingGraphics g;
  PaintOneRow(map, g, 600, 40, true, 2.0);
  std::vector<DrawCall> ink = LinesIn(g, rb::kBlack);
  // y0 20, c 12, k 4: the diamond's lower corner meets the cut line.
  const DrawCall* diamond = nullptr;
  for (size_t i = 0; i + 4 < ink.size(); ++i) {
    if (ink[i].x2 == ink[i].x1 + 4 && ink[i + 4].y2 == 32) {
      diamond = &ink[i];
    }
  }
  ASSERT_NE(diamond, nullptr);
  EXPECT_EQ(diamond->y1, 20 + 4 - 12);
}

TEST(MapDrawerTest, SizeLabelsAreCentredUnderSegmentsThatHoldThem) {
  FakeMap map;
  map.length = 20000;
  map.sizes = true;
  map.cuts = {500, 2000, 2100};  // segments 500, 1500, 100 and 17,900
  RecordingGraphics g;
  PaintOneRow(map, g, 600, 40, false);
  std::vector<DrawCall> texts = g.Only("text");
  std::vector<std::string> labels;
  for (const DrawCall& t : texts) {
    labels.push_back(t.text);
  }
  // 500 spans 14 pixels: ".5" (12 wide) needs 14, so it is left out; the
  // 100-base segment spans 3 pixels.
  EXPECT_EQ(labels, (std::vector<std::string>{"1.5", "17.9"}));
  // "1.5": x0 = Int(24.5) = 24, x1 = Int(68) = 68, width 18: x = 37;
  // top at y0 + 2 = 22, so the baseline is 22 + 11 - 1.
  EXPECT_EQ(texts[0].x1, 37);
  EXPECT_EQ(texts[0].y1, 32);
  EXPECT_EQ(texts[0].color, kGrey);
  EXPECT_EQ(g.TextFont(), "Monaco");
  EXPECT_EQ(g.TextSize(), 9);
}

TEST(MapDrawerTest, BelowTwentyThousandLabelsAreBases) {
  FakeMap map;
  map.length = 19999;
  map.sizes = true;
  map.cuts = {1500};
  RecordingGraphics g;
  PaintOneRow(map, g, 600, 40, false);
  std::vector<DrawCall> texts = g.Only("text");
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].text, "1500");
  EXPECT_EQ(texts[1].text, "18499");
}

TEST(MapDrawerTest, RowWithoutCutsLabelsTheWholeMap) {
  FakeMap map;
  map.length = 1000;
  map.sizes = true;
  RecordingGraphics g;
  PaintOneRow(map, g, 600, 40, false);
  std::vector<DrawCall> texts = g.Only("text");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, "1000");
}

TEST(MapDrawerTest, PositionMarksShowTheirFirstLetterUnderlinedWhenLonger) {
  FakeMap map;
  map.cuts = {400, 1000, 1600};
  map.marks = {"ab", "", "c"};
  RecordingGraphics g;
  PaintOneRow(map, g, 600, 40, false);
  std::vector<DrawCall> texts = g.Only("text");
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].text, "a");
  EXPECT_TRUE(texts[0].underline);
  EXPECT_EQ(texts[1].text, "c");
  EXPECT_FALSE(texts[1].underline);
  // x = 126 - 6 / 2 = 123; bottom at y0 - 4 - 5 (the last tick, at 2,000,
  // is a 10-step of half 4): baseline 11 + 11 - 14 = 8.
  EXPECT_EQ(texts[0].x1, 123);
  EXPECT_EQ(texts[0].y1, 8);
  EXPECT_FALSE(g.Underline());
}

// Positions sharing a pixel column show each distinct mark there once,
// however many positions carry it; a mark of another column is drawn again.
TEST(MapDrawerTest, APixelColumnShowsEachMarkOnce) {
  FakeMap map;  // 2,000 bases on 600 pixels: about 3.4 bases a pixel
  map.cuts = {400, 400, 401, 401, 402, 1600};
  map.marks = {"a", "b", "a", "ab", "ab", "a"};
  RecordingGraphics g;
  PaintOneRow(map, g, 600, 40, false);
  std::vector<std::string> drawn;
  for (const DrawCall& c : g.Only("text")) drawn.push_back(c.text + (c.underline ? "_" : ""));
  EXPECT_EQ(drawn, (std::vector<std::string>{"a", "b", "a_", "a"}));
}

TEST(MapDrawerTest, NothingIsDrawnWithoutARangeOrRoomAndNoTicksWithoutAPass) {
  struct Case {
    const char* name;
    int length;
    int width;
  } cases[] = {{"span of zero", 0, 600}, {"width at twice the margin", 2000, 20}, {"no width", 2000, 0}};
  for (const Case& c : cases) {
    FakeMap map;
    map.length = c.length;
    map.cuts = {0, 10};
    map.sizes = true;
    map.marks = {"a", "b"};
    RecordingGraphics g;
    PaintOneRow(map, g, c.width, 20, false);
    EXPECT_TRUE(g.calls.empty()) << c.name;
  }
  // A row painted outside any pass has no tick spacing: its line, no ticks.
  FakeMap map;
  RecordingGraphics g;
  CListDrawTool tool(&g);
  tool.SetSize(600, 20);
  map.PaintRow(tool, 0);
  EXPECT_EQ(LinesIn(g, kGrey).size(), 1u);
}

TEST(MapDrawerTest, MyPowAndRowCount) {
  FakeMap map;
  EXPECT_EQ(MapDrawer::myPow(10, 0), 1);
  EXPECT_EQ(MapDrawer::myPow(10, -2), 1);
  EXPECT_EQ(MapDrawer::myPow(10, 4), 10000);
  EXPECT_EQ(map.GetRowCount(), 1);
  EXPECT_EQ(map.GetSeqLength(), 2000);
  EXPECT_EQ(map.CalcScaleSize(600, 1.0, false), 100);
  MapDrawer unanswered;
  EXPECT_EQ(unanswered.GetRowCount(), 0);
}

// Thousands of cuts on a narrow row: the drawer draws each column once, and
// the pixels are those of drawing every cut in turn.
struct ManyCutsCase {
  const char* name;
  bool printing;
  double scale;
};
class ManyCuts : public ::testing::TestWithParam<ManyCutsCase> {};

void DrawEveryCut(FakeMap& map, rb::Picture& picture, int width, int height, bool printing, double scale) {
  // Everything but the cuts, by the drawer itself...
  std::vector<int> cuts = map.cuts;
  map.cuts.clear();
  PaintOneRow(map, *picture.Graphics(), width, height, printing, scale, 3, 5);
  map.cuts = cuts;
  // ...then each cut as the row would draw it without merging any.
  CListDrawTool tool;
  tool.SetScale(scale);
  tool.SetGraphics(picture.Graphics());
  tool.SetOffset(3, 5);
  rb::Graphics* g = picture.Graphics();
  const int margin = int(10 * scale);
  const double w = width - 2 * margin;
  const double y0 = height / 2.0;
  const double c = int(6 * scale);
  const double k = std::ceil(2 * scale);
  auto xOf = [&](int p) {
    return margin +
           double(p - (printing ? map.printStart : 0)) * w / (printing ? map.printEnd - map.printStart : map.length);
  };
  auto inRange = [&](int p) {
    return printing ? (p >= map.printStart && p <= map.printEnd) : (p >= 0 && p <= map.length);
  };
  if (printing) {
    g->SetForeColor(rb::kWhite);
    tool.SetLineWidth(0.5);
    for (int p : map.cuts) {
      if (inRange(p)) tool.DrawLine(xOf(p), y0 - c - 2, xOf(p), y0 + c + 2);
    }
    g->SetForeColor(rb::kBlack);
  }
  tool.SetLineWidth(1.0);
  for (size_t i = 0; i < map.cuts.size(); ++i) {
    int p = map.cuts[i];
    if (!inRange(p)) continue;
    double x = xOf(p);
    if (!printing) {
      g->SetForeColor(map.blocked[i] ? kMet : kRed);
      tool.DrawLine(x, y0 - c, x, y0 + c);
    } else if (map.blocked[i]) {
      tool.DrawLine(x, y0 - c, x + k, y0 - k - c);
      tool.DrawLine(x + k, y0 - k - c, x, y0 - 2 * k - c);
      tool.DrawLine(x, y0 - 2 * k - c, x - k, y0 - k - c);
      tool.DrawLine(x - k, y0 - k - c, x, y0 - c);
      tool.DrawLine(x, y0 - c + k, x, y0 + c);
    } else {
      tool.DrawLine(x, y0 - c, x, y0 + c);
    }
  }
  g->SetForeColor(rb::kBlack);
}

TEST_P(ManyCuts, MergedColumnsGiveThePixelsOfDrawingEveryCut) {
  const bool printing = GetParam().printing;
  const double scale = GetParam().scale;
  const int width = int(300 * scale);
  const int height = int(20 * scale);
  FakeMap map;
  map.length = 5000000;
  map.printStart = 1000000;
  map.printEnd = 4000000;
  std::mt19937 random(7);
  std::uniform_int_distribution<int> position(-10, 5000010);
  for (int i = 0; i < 20000; ++i) {
    map.cuts.push_back(position(random));
    map.blocked.push_back(random() % 5 == 0);
  }
  rb::Picture merged(width + 10, height + 10);
  PaintOneRow(map, *merged.Graphics(), width, height, printing, scale, 3, 5);
  rb::Picture reference(width + 10, height + 10);
  DrawEveryCut(map, reference, width, height, printing, scale);
  EXPECT_TRUE(merged.Image() == reference.Image());

  // At most one drawing call per pixel column for the cuts (on screen,
  // neighbouring columns of one colour even share one fill).
  RecordingGraphics g;
  PaintOneRow(map, g, width, height, printing, scale);
  size_t cutCalls = 0;
  for (const DrawCall& c : g.calls) {
    if (c.color == kRed || c.color == kMet || (printing && c.color == rb::kBlack && c.op == "line")) {
      ++cutCalls;
    }
  }
  EXPECT_GT(cutCalls, 0u);
  EXPECT_LE(cutCalls, size_t(printing ? 6 * width : width));
}

// A wider pen on screen makes neighbouring columns overlap, which takes the
// drawer's other path.
INSTANTIATE_TEST_SUITE_P(ScreenAndPrint, ManyCuts,
                         ::testing::Values(ManyCutsCase{"Screen", false, 1.0},
                                           ManyCutsCase{"ScreenWidePen", false, 2.0}, ManyCutsCase{"Print", true, 3.0}),
                         [](const ::testing::TestParamInfo<ManyCutsCase>& info) { return info.param.name; });

}  // namespace
