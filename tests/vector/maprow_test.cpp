// Map rows: the ruler's ticks and classes, marker lines, cut marks in their
// colours, fragment-size and info labels, the questions asked of the data
// source and their order, the zoom, and ranges and steps that cannot draw.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "vector/clinerun.h"
#include "vector/cmaprowvg.h"
#include "vector/cstringshape.h"
#include "vector/imaprowdraw.h"
#include "views/viewenvironment.h"

namespace {

// A source that answers from lists and writes down every question.
class RecordingSource : public IMapRowDraw {
 public:
  std::vector<int> positions;  // with labels, the last is the end of the map
  std::vector<bool> methylated;
  std::vector<std::string> info;
  bool withInfo = false;
  int count = -2;  // -2: the number of cuts in `positions`
  std::vector<std::string> asked;

  // With labels the last position is the end of the map and not a cut, so it is left out of the
  // count. A test can set count to force another answer, -1 included, which is why -2 is the mark
  // for "not set".
  int Cuts() const { return count != -2 ? count : int(positions.size()) - (withInfo ? 1 : 0); }
  int mrdCount(int row) override {
    asked.push_back("count " + std::to_string(row));
    return Cuts();
  }
  int mrdPosition(int, int j) override {
    asked.push_back("position " + std::to_string(j));
    // at() throws for an index outside the list, so a row that asks for a position the test did
    // not provide fails instead of reading past the end.
    return positions.at(size_t(j));
  }
  bool mrdIsMethylation(int, int j) override {
    asked.push_back("methylation " + std::to_string(j));
    // A list shorter than the cuts is allowed: the cuts beyond it are not methylated, and mrdInfo
    // answers them with no text in the same way.
    return j < int(methylated.size()) && methylated[size_t(j)];
  }
  bool mrdWithInfo() override {
    asked.push_back("with info");
    return withInfo;
  }
  std::string mrdInfo(int, int j) override {
    asked.push_back("info " + std::to_string(j));
    return j < int(info.size()) ? info[size_t(j)] : "";
  }
};

struct DrawnLine {
  double x;
  double top;
  double bottom;
  double width;
  rb::Color color;
};

struct DrawnText {
  std::string text;
  double x;
  double y;
  int alignment;
  bool underline;
  double size;
};

// Gathers the lines of every run in the order of the row's members. Since a change of pen begins a
// new run at the end, this is also the order of drawing, which the tests rely on when they index
// the result.
std::vector<DrawnLine> Lines(const CMapRowVG& row) {
  std::vector<DrawnLine> lines;
  for (int i = 0; i < row.Count(); ++i)
    if (const auto* run = dynamic_cast<const CLineRun*>(row.Item(i).get()))
      for (int k = 0; k < run->Count(); ++k) {
        const auto l = run->Item(k);
        // A line may have been drawn upwards or downwards, so its ends are sorted. Width and
        // colour belong to the run and hold for all its lines.
        lines.push_back({l.x1, std::min(l.y1, l.y2), std::max(l.y1, l.y2), run->BorderWidth(), run->BorderColor()});
      }
  return lines;
}

// The position is read through rb::Group2D to get pixels, which can be compared with the x of the
// lines.
std::vector<DrawnText> Texts(const CMapRowVG& row) {
  std::vector<DrawnText> texts;
  for (int i = 0; i < row.Count(); ++i)
    if (const auto* s = dynamic_cast<const CStringShape*>(row.Item(i).get()))
      texts.push_back(
          {s->Text(), s->rb::Group2D::X(), s->rb::Group2D::Y(), s->Alignment(), s->Underline(), s->TextSize()});
  return texts;
}

// Makes a row one grid unit high with columns of one pixel. The range is spread over the width, so
// position p lies at (p - start) * width / (end - start), and the middle of the row is at
// rowHeight / 2, 10 pixels by default.
std::unique_ptr<CMapRowVG> Row(int start, int end, int width, double zoom = 1.0, double rowHeight = 20) {
  auto row = std::make_unique<CMapRowVG>();
  row->SetXYgrid(1.0, rowHeight);
  row->SetWidth(width);
  row->SetHeight(1);
  row->SetDrawStart(start);
  row->SetDrawEnd(end);
  row->SetZoomRatio(zoom);
  return row;
}

TEST(MapRow, ANewRowHasZoomOneAndTheUndrawableRangeOneToOne) {
  CMapRowVG row;
  EXPECT_EQ(row.ZoomRatio(), 1.0);
  EXPECT_FALSE(row.Printing());
  EXPECT_EQ(row.DrawStart(), 1);
  EXPECT_EQ(row.DrawEnd(), 1);
  // With start and end equal there is no span to spread over the width, so even a good step draws
  // nothing, not so much as the base line.
  row.DrawRuler(10);
  EXPECT_EQ(row.Count(), 0);
}

TEST(MapRow, TheRulerTicksEveryStepWithTheClassOfItsMultiple) {
  auto row = Row(0, 1000, 500);
  row->DrawRuler(10);
  const auto lines = Lines(*row);
  // One base line, then the ticks at 0, 10, ..., 1000 with both ends included. The base line comes
  // first, so tick k is at index k + 1.
  ASSERT_EQ(lines.size(), 1u + 101u);
  EXPECT_EQ(lines[0].x, 0);
  EXPECT_EQ(lines[0].top, 10);
  EXPECT_EQ(lines[0].bottom, 10);
  EXPECT_EQ(lines[0].width, 0.5);
  EXPECT_EQ(lines[0].color, rb::Color::FromInteger(0x444444));
  for (int k = 0; k <= 100; ++k) {
    const DrawnLine& tick = lines[size_t(k + 1)];
    const int t = 10 * k;
    EXPECT_DOUBLE_EQ(tick.x, 5.0 * k);
    // The largest multiple decides: 500 is also a multiple of 100 and of 50 but gets 5, so the
    // tests must run from 1000 downwards. The width has fewer classes than the length, and
    // everything below 500 shares 0.5.
    const double half = t % 1000 == 0 ? 7 : t % 500 == 0 ? 5 : t % 100 == 0 ? 4 : t % 50 == 0 ? 3 : 2;
    const double width = t % 1000 == 0 ? 0.8 : t % 500 == 0 ? 0.7 : 0.5;
    EXPECT_EQ(tick.top, 10 - half) << t;
    EXPECT_EQ(tick.bottom, 10 + half) << t;
    EXPECT_EQ(tick.width, width) << t;
  }
}

TEST(MapRow, TicksCountFromTheStartAndStopAtTheEnd) {
  // The width equals the span of 963, so one base is one pixel and the last tick, 997, lies at 997
  // - 37 = 960.
  auto row = Row(37, 1000, 963);
  row->DrawRuler(10);
  const auto lines = Lines(*row);
  ASSERT_EQ(lines.size(), 1u + 97u);  // 37, 47, ..., 997
  EXPECT_DOUBLE_EQ(lines[1].x, 0);
  EXPECT_DOUBLE_EQ(lines.back().x, 960);
  // Counting from 37 every tick ends in 7 and none is a multiple of 50, so each has the smallest
  // class, 2 pixels up and 2 down.
  for (size_t i = 1; i < lines.size(); ++i) EXPECT_EQ(lines[i].bottom - lines[i].top, 4) << i;
}

TEST(MapRow, AStepBelowOneIsOneAndARangeThatCannotSpreadDrawsNothing) {
  auto row = Row(0, 10, 100);
  // The step is raised to 1, which gives 11 ticks from 0 to 10; a step of 0.25 would give 41.
  row->DrawRuler(0.25);
  EXPECT_EQ(Lines(*row).size(), 1u + 11u);
  // An empty range and a backward one must stop each of the three drawing methods. Position 5 lies
  // inside the range 5 to 5, so it is the missing span and not the range check that keeps it out.
  for (auto [start, end] : {std::pair{5, 5}, std::pair{9, 3}}) {
    auto flat = Row(start, end, 100);
    RecordingSource source;
    source.positions = {5};
    flat->DrawRuler(1);
    flat->DrawMarker({5});
    flat->DrawResult(source, 0);
    EXPECT_EQ(flat->Count(), 0) << start << "-" << end;
  }
}

TEST(MapRow, MarkersRunTheFullHeightAtPositionsInsideTheRange) {
  auto row = Row(100, 200, 50);
  // Both ends of the range count as inside: 100 and 200 are drawn, 99 and 201 are not. 150 lands
  // at 50 * 50 / 100 = 25.
  row->DrawMarker({100, 150, 99, 201, 200});
  const auto lines = Lines(*row);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].x, 0);
  EXPECT_EQ(lines[1].x, 25);
  EXPECT_EQ(lines[2].x, 50);
  EXPECT_EQ(lines[1].top, 0);
  EXPECT_EQ(lines[1].bottom, 20);
  EXPECT_EQ(lines[1].width, 0.5);
  EXPECT_EQ(lines[1].color, rb::Color::FromInteger(0x5555EE));
  auto none = Row(100, 200, 50);
  none->DrawMarker({});
  EXPECT_EQ(none->Count(), 0);
}

TEST(MapRow, CutsAreMarkedInTheirColoursAndOnlyInsideTheRange) {
  // The environment is shared by the tests of the program, so one that depends on its fonts or
  // colours installs the default sources first.
  ViewEnvironment::Install({});
  auto row = Row(0, 1000, 500);
  RecordingSource source;
  source.positions = {0, 400, 1000, 1001, -1};
  source.methylated = {false, true, false, true, false};
  row->DrawResult(source, 7);
  // A cut outside the range is dropped after its position is known, so 1001 and -1 are not
  // followed by a question about methylation. The second "with info" comes after all marks are
  // drawn and decides whether labels follow.
  EXPECT_EQ(source.asked, (std::vector<std::string>{"count 7", "with info", "position 0", "methylation 0", "position 1",
                                                    "methylation 1", "position 2", "methylation 2", "position 3",
                                                    "position 4", "with info"}));
  const auto lines = Lines(*row);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].x, 0);
  EXPECT_EQ(lines[0].top, 4);  // 6 pixels above and below the middle
  EXPECT_EQ(lines[0].bottom, 16);
  EXPECT_EQ(lines[0].width, 1);
  EXPECT_EQ(lines[0].color, rb::Color::FromInteger(0xEE0000));
  EXPECT_EQ(lines[1].color, ViewEnvironment::MetColor());
  EXPECT_EQ(lines[2].x, 500);
  EXPECT_TRUE(Texts(*row).empty());
}

TEST(MapRow, ASourceWithLabelsIsAskedForTheEndOfTheMapAndForItsInfo) {
  auto row = Row(0, 1000, 500);
  RecordingSource source;
  source.withInfo = true;
  source.positions = {300, 1000};
  source.info = {"E"};
  row->DrawResult(source, 0);
  // After the second "with info" the positions are asked for again: first for the fragment sizes,
  // where position 1 is the end of the map, then position 0 with its text for the info label. A
  // source that must be read in a certain order depends on this sequence.
  EXPECT_EQ(source.asked, (std::vector<std::string>{"count 0", "with info", "position 0", "methylation 0", "with info",
                                                    "position 0", "position 1", "position 0", "info 0"}));
  RecordingSource none;
  // A count of -1 must lead to no question about a position, not even the end of the map. The list
  // is empty here, so such a question would throw.
  none.count = -1;
  none.withInfo = true;
  Row(0, 1000, 500)->DrawResult(none, 0);
  EXPECT_EQ(none.asked, (std::vector<std::string>{"count 0", "with info", "with info"}));
}

TEST(MapRow, SizeLabelsSitUnderTheMiddleOfTheFragmentsThatHaveRoomForThem) {
  ViewEnvironment::Install({});
  RecordingSource source;
  source.withInfo = true;
  // Fragments 0-500, 500-3000 and 3000 to the end, 19999 or 20000; the cut at
  // 0 and a repeated one give no label.
  for (int end : {19999, 20000}) {
    // The gaps are 0, 500, 0, 2500 and the rest up to the end. The two of size 0 give no label,
    // which leaves three.
    source.positions = {0, 500, 500, 3000, end};
    source.asked.clear();
    auto row = Row(0, end, 2000);
    row->DrawResult(source, 0);
    const auto texts = Texts(*row);
    ASSERT_EQ(texts.size(), 3u) << end;
    // From a map end of 20000 on, sizes are written in thousands without a leading zero: 500
    // becomes ".5" and 17000 becomes "17". One base less and they are written in full, the last as
    // 16999.
    const std::vector<std::string> expected = end < 20000
                                                  ? std::vector<std::string>{"500", "2500", std::to_string(end - 3000)}
                                                  : std::vector<std::string>{".5", "2.5", "17"};
    for (size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(texts[i].text, expected[i]) << end;
      EXPECT_EQ(texts[i].alignment, 5);
      EXPECT_DOUBLE_EQ(texts[i].y, 12);  // 2 pixels under the middle
      EXPECT_EQ(texts[i].size, ViewEnvironment::FixedFontSize());
    }
    // The middle of the fragment from 500 to 3000 is 1750, scaled to the 2000 pixels of the row.
    EXPECT_DOUBLE_EQ(texts[1].x, 1750.0 * 2000 / end);
  }
}

TEST(MapRow, ALabelAsWideAsItsFragmentIsNotDrawnAndTheNextStillStartsAtItsCut) {
  // "Monaco" 9 is 5 pixels a character (at 1 pixel a column).
  ViewEnvironment::Sources fonts;
  fonts.fixedFont = [] { return std::string("Monaco"); };
  fonts.fixedFontSize = [] { return 9; };
  ViewEnvironment::Install(fonts);
  RecordingSource source;
  source.withInfo = true;
  source.positions = {15, 30, 45};  // fragments 15, 15 and 15 bases: "15" is 10 pixels
  // A label of 10 pixels fits a fragment of 11 columns, not one of exactly 10.
  auto exact = Row(0, 45, 30);  // 10 columns a fragment
  exact->DrawResult(source, 0);
  EXPECT_TRUE(Texts(*exact).empty());
  auto roomy = Row(0, 45, 33);  // 11 columns a fragment
  roomy->DrawResult(source, 0);
  const auto texts = Texts(*roomy);
  ASSERT_EQ(texts.size(), 3u);
  // The third fragment runs from 30 to 45 with its middle at 37.5, which holds only if the start
  // moves on to each cut in turn.
  EXPECT_DOUBLE_EQ(texts[2].x, 37.5 * 33 / 45);
  ViewEnvironment::Install({});
}

TEST(MapRow, InfoLabelsShowOneCharacterUnderlinedWhenCutShortAboveTheMark) {
  ViewEnvironment::Install({});
  RecordingSource source;
  source.withInfo = true;
  source.positions = {100, 200, 300, 1000};
  // "ab" loses a character and is underlined to tell so, "a" is complete and is not, and the cut
  // with no text gets no label.
  source.info = {"ab", "a", ""};
  for (double zoom : {1.0, 2.0}) {
    auto row = Row(0, 1000, 1000, zoom, 20 * zoom);
    row->DrawResult(source, 0);
    std::vector<DrawnText> info;
    // Size labels are in the same row with alignment 5; alignment 13 picks out the info labels.
    for (const DrawnText& t : Texts(*row))
      if (t.alignment == 13) info.push_back(t);
    ASSERT_EQ(info.size(), 2u) << zoom;
    EXPECT_EQ(info[0].text, "a");
    EXPECT_TRUE(info[0].underline);
    EXPECT_EQ(info[1].text, "a");
    EXPECT_FALSE(info[1].underline);
    EXPECT_EQ(info[0].x, 100);
    // 5 pixels over the top of the mark, whose half-length grows with the zoom.
    EXPECT_DOUBLE_EQ(info[0].y, 10 * zoom - (6 * zoom + 5));
    const auto lines = Lines(*row);
    EXPECT_EQ(lines[0].bottom - lines[0].top, 12 * zoom);
    EXPECT_EQ(lines[0].width, zoom);
  }
}

TEST(MapRow, WithZoomTicksAndWidthsDoubleButLabelGapsStay) {
  auto row = Row(0, 1000, 500, 2.0, 40);
  row->DrawRuler(10);
  const auto lines = Lines(*row);
  EXPECT_EQ(lines[0].width, 1.0);  // the base line
  // The tick at 0 has the largest class: half-length 7, doubled by the zoom, up and down makes 28,
  // and its width is 0.8 * 2. The next, at 10, has 2 * 2 * 2 = 8.
  EXPECT_EQ(lines[1].bottom - lines[1].top, 28);
  EXPECT_EQ(lines[1].width, 1.6);
  EXPECT_EQ(lines[2].bottom - lines[2].top, 8);
}

TEST(MapRow, WithoutCutsALabelledSourceGetsOneLabelForTheWholeMap) {
  ViewEnvironment::Install({});
  RecordingSource source;
  source.withInfo = true;
  // The only position is the end of the map, so the count is 0 and the single fragment runs from 0
  // to 5000, with its middle at 2500 * 600 / 5000 = 300.
  source.positions = {5000};
  auto row = Row(0, 5000, 600);
  row->DrawResult(source, 0);
  EXPECT_TRUE(Lines(*row).empty());
  const auto texts = Texts(*row);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, "5000");
  EXPECT_DOUBLE_EQ(texts[0].x, 300);
}

TEST(MapRow, CutsLieOverTheTicksOfTheSameRow) {
  auto row = Row(0, 100, 100);
  RecordingSource source;
  source.positions = {50};
  // Later members are drawn over earlier ones, so the ruler has to be drawn before the result.
  // Position 50 also has a tick, which the mark must cover.
  row->DrawRuler(10);
  row->DrawResult(source, 0);
  const auto lines = Lines(*row);
  EXPECT_EQ(lines.back().color, rb::Color::FromInteger(0xEE0000));
  EXPECT_EQ(lines.back().x, 50);
}

}  // namespace
