// Painting the page through a recording Graphics: texts at their cells,
// label underlines and lines down to the cut, rulers with their ticks, the
// colours of long-CC labels and markers, and which rows a partial paint
// draws. Cells are 6 x 12 pixels with an ascent of 11, so row r's text has
// its baseline at 12r + 10 and a line at cell x lies in pixel column 6x - 1.
#include <gtest/gtest.h>

#include "seqfixture.h"
#include "seqwindow/sequencepagelayout.h"
#include "seqwindow/sequencepainter.h"
#include "seqwindow/strandrows.h"
#include "views/cgriddrawtool.h"
#include "views/recordinggraphics.h"

namespace {

using seqtest::Bases;
using seqtest::CutsOf;
using seqtest::MakeEnzyme;

const rb::Color kText = rb::RGB(10, 20, 30);
const rb::Color kLongCC = rb::RGB(255, 51, 0);

class PainterTest : public seqtest::SeqWindowTest {
 protected:
  void Layout(const std::vector<seqtest::Hits>& hits, int32_t length, int32_t lineWidth = 100) {
    letters = Bases(length);
    cuts = CutsOf(hits, length, false);
    int32_t rows = 0;
    page = SequencePageLayout(letters, cuts.get(), lineWidth, ShowModeTwoChain).MakePageData(rows);
  }
  // Paints rows y .. y + h - 1 and returns the calls.
  std::vector<DrawCall> Paint(int y, int h, bool printing = false, const HiliteList& markers = {}) {
    RecordingGraphics g;
    g.SetForeColor(kText);
    CGridDrawTool tool;
    tool.SetGraphics(&g);
    tool.SetElemSize(6, 12);
    SequencePainter::Paint(tool, page.get(), markers, printing, kLongCC, CellArea{0, double(y), 1000, double(h)});
    EXPECT_EQ(g.ForeColor(), kText);
    return g.calls;
  }
  static std::vector<DrawCall> Lines(const std::vector<DrawCall>& calls, rb::Color color = kText) {
    std::vector<DrawCall> out;
    for (const DrawCall& c : calls) {
      if (c.op == "line" && c.color == color) out.push_back(c);
    }
    return out;
  }
  static std::string Texts(const std::vector<DrawCall>& calls) {
    std::string out;
    for (const DrawCall& c : calls) {
      if (c.op == "text")
        out += (out.empty() ? "" : " ") + c.text + "@" + std::to_string(c.x1) + "," + std::to_string(c.y1);
    }
    return out;
  }

  std::string letters;
  std::shared_ptr<CutList> cuts;
  std::unique_ptr<StrPageData> page;
};

std::string Line(const DrawCall& c) {
  return std::to_string(c.x1) + "," + std::to_string(c.y1) + "-" + std::to_string(c.x2) + "," + std::to_string(c.y2);
}

TEST_F(PainterTest, LabelTextUnderlineAndLineDownToItsCut) {
  Layout({{MakeEnzyme(1, "EcoRI", "GAATTC", 1, 5), {40}}}, 30 + 20);  // label row 1, sequence row 3
  const auto calls = Paint(0, 2);                                     // rows 0 and 1
  EXPECT_EQ(Texts(calls), "EcoRI@300,22");
  const auto lines = Lines(calls);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(Line(lines[0]), "323,23-329,23");  // under the last character, at the row's last pixel row
  EXPECT_EQ(Line(lines[1]), "329,23-329,35");  // down to one pixel above the sequence row
}

// A partial paint draws what reaches its rows: the lines coming down from
// label rows above them, and the text of a row either side, whose glyphs of
// full ascent put their tops in the last pixel row of the row above and
// whose descenders reach into the row below.
TEST_F(PainterTest, PartialPaintsDrawTheLabelLinesAndTextsReachingIntoThem) {
  Layout({{MakeEnzyme(1, "EcoRI", "GAATTC", 1, 5), {40}}}, 50);  // label row 1, sequence row 3
  struct Case {
    const char* name;
    int y, h;
    const char* labelLines;  // lines in the label's column
    bool label, sequence;    // whether the texts of rows 1 and 3 are drawn (baselines 22 and 46)
  };
  const Case cases[] = {
      {"the blank one over the sequence and below", 2, 10, "329,24-329,35", true, true},
      {"the sequence row and below", 3, 10, "", false, true},
      {"the label row and below", 1, 10, "323,23-329,23 329,23-329,35", true, true},
      {"the row above the label", 0, 1, "", true, false},
      {"the row under the sequence", 4, 1, "", false, true},
      {"the row under that", 5, 1, "", false, false},
  };
  for (const Case& c : cases) {
    const auto calls = Paint(c.y, c.h);
    std::string labelLines;
    for (const DrawCall& l : Lines(calls)) {
      if (l.x2 == 329 && l.y2 < 36) labelLines += (labelLines.empty() ? "" : " ") + Line(l);  // above row 3
    }
    EXPECT_EQ(labelLines, c.labelLines) << c.name;
    EXPECT_EQ(Texts(calls).find("EcoRI@300,22") != std::string::npos, c.label) << c.name;
    EXPECT_EQ(Texts(calls).find(",46") != std::string::npos, c.sequence) << c.name;
  }
}

TEST_F(PainterTest, LabelsHigherInTheStackEndTheirLinesAtTheSameHeight) {
  const auto enzyme = [](int id, const std::string& name) { return MakeEnzyme(id, name, "GAATTC", 1, 5); };
  Layout({{enzyme(1, "AbcdI"), {40}}, {enzyme(2, "AbcdeI"), {40}}, {enzyme(3, "AbcdefI"), {40}}}, 50);
  // Three label rows (distance 3, 2, 1 at rows 1, 2, 3), the sequence row at 5.
  const auto lines = Lines(Paint(0, 5));
  std::vector<std::string> downLines;
  for (const DrawCall& l : lines) {
    if (l.x1 == l.x2) downLines.push_back(Line(l));
  }
  EXPECT_EQ(downLines, (std::vector<std::string>{"329,23-329,59", "329,35-329,59", "329,47-329,59"}));
}

TEST_F(PainterTest, LongCCLabelsOnScreenAndOnPaper) {
  Layout({{MakeEnzyme(1, "AbcI", "GAATTC", 1, 5, "12"), {40}}}, 50);  // "AbcI/12" in columns 48 to 54
  for (bool printing : {false, true}) {
    const auto calls = Paint(0, 3, printing);
    ASSERT_EQ(calls.front().op, "text");
    EXPECT_EQ(calls.front().color, printing ? kText : kLongCC) << printing;
    const auto lines = Lines(calls);
    ASSERT_EQ(lines.size(), 2u) << printing;
    EXPECT_EQ(Line(lines[0]), "287,23-329,23") << printing;  // under the whole label
  }
}

TEST_F(PainterTest, RulerTicksFollowEveryTenthBase) {
  struct Case {
    const char* name;
    int32_t length;
    int32_t lineWidth;
    int sequenceRow;
    std::vector<int> longTicks;  // tick columns (cells)
    int shortTicks;
  };
  const Case cases[] = {
      {"line width 150: long after base 100", 150, 150, 1, {115}, 13},
      {"line width 100: every hundred at a line end", 250, 100, 5, {}, 9},
      {"a last line of 7 bases", 207, 100, 9, {}, 0},
  };
  for (const Case& c : cases) {
    Layout({}, c.length, c.lineWidth);
    const auto lines = Lines(Paint(c.sequenceRow, 1));
    ASSERT_FALSE(lines.empty()) << c.name;
    const int yr = static_cast<int>(std::round((c.sequenceRow + 11.0 / 12 + 0.5) * 12));
    EXPECT_EQ(lines[0].y1, yr) << c.name;  // the rule
    EXPECT_EQ(lines[0].x1, 86) << c.name;
    std::vector<int> longTicks;
    int shortTicks = 0;
    for (size_t i = 1; i < lines.size(); ++i) {
      const int span = lines[i].y2 - lines[i].y1;
      if (span > 10) {
        longTicks.push_back((lines[i].x1 + 1) / 6);
      } else {
        ++shortTicks;
      }
    }
    EXPECT_EQ(longTicks, c.longTicks) << c.name;
    EXPECT_EQ(shortTicks, c.shortTicks) << c.name;
  }
}

TEST_F(PainterTest, MarkersInTheirColourOnlyWhereTheyReachTheRows) {
  Layout({}, 250);
  const HiliteList markers = {HiliteData(0, 16, 5, true), HiliteData(4, 30, 5, true), HiliteData(8, 40, 5, true),
                              HiliteData(3, 20, 4, false)};
  const auto lines = Lines(Paint(5, 2, false, markers), SequencePainter::kMarkerColor);
  ASSERT_EQ(lines.size(), 2u);
  // Ending on the top of row 5, where its last pixel stands: drawn, so that
  // the pixel shows alike whether row 5 is the first row in view or not.
  EXPECT_EQ(Line(lines[0]), "95,0-95,60");
  EXPECT_EQ(Line(lines[1]), "179,48-179,108");  // partly above the rows: drawn whole
  EXPECT_EQ(Lines(Paint(6, 2, false, markers), SequencePainter::kMarkerColor).size(), 1u);
  const auto calls = Paint(0, 5, false, markers);
  int rects = 0;
  for (const DrawCall& c : calls) rects += c.op == "rect" && c.color == SequencePainter::kMarkerColor;
  EXPECT_EQ(rects, 1);
  EXPECT_TRUE(Lines(Paint(0, 5, false, {}), SequencePainter::kMarkerColor).empty());
}

// Highlights are drawn by inversion only where their first row is visible;
// drawing them twice leaves the same calls twice (each undoes the other on
// screen). The list, merged when it was made, is drawn as it is.
TEST_F(PainterTest, HighlightsAreDrawnWhereTheirFirstRowShows) {
  const HiliteList hilite = {HiliteData(2, 20, 9, false), HiliteData(9, 15, 3, false), HiliteData(4, 30, 1, true),
                             HiliteData(1, 40, 3, true)};
  RecordingGraphics g;
  CGridDrawTool tool;
  tool.SetGraphics(&g);
  tool.SetElemSize(6, 12);
  SequencePainter::PaintHilites(tool, hilite, 2, 5);  // rows 2 to 6
  ASSERT_EQ(g.calls.size(), 2u);
  EXPECT_EQ(g.calls[0].op, "hilite");
  EXPECT_EQ(Line(g.calls[0]), "120,24-54,12");  // columns 20 to 28 of row 2
  EXPECT_EQ(g.calls[1].op, "invert");
  EXPECT_EQ(Line(g.calls[1]), "179,48-1,12");  // the pixel column left of column 30, one row
}

TEST_F(PainterTest, NoPageDrawsNothing) {
  page.reset();
  EXPECT_TRUE(Paint(0, 10).empty());
}

}  // namespace
