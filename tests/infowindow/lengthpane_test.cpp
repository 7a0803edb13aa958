// The "Length Info." pane: column widths, paper size and the texts it draws
// at their cells, with the selected enzyme's positions in red.
#include <gtest/gtest.h>

#include "celltexts.h"
#include "infofixture.h"
#include "infowindow/lengthpane.h"

namespace {

using infotest::Result;
using Strings = std::vector<std::string>;

struct PaneCase {
  const char* name;
  bool circular;
  int32_t seqLength;
  std::vector<FindResultPtr> group;
  int columns;
  Strings texts;
};

std::vector<PaneCase> Cases() {
  return {
      {"Empty", false, 1000, {}, 9, {"0 sites@1,1", "Band Size@1,3", "Sorted@1,4"}},
      // W = 5, T = 11 (raised from 9), H = 14: positions between fragments.
      {"Linear 100 and 250",
       false,
       1000,
       {Result("A", {{100}, {250}})},
       26,
       {"2 sites@1,1", "Band Size@1,3", "Sorted@1,4", "100@12,3", "750@12,4", "100@14,1", "150@17,3", "150@17,4",
        "250@19,1", "750@22,3", "100@22,4"}},
      // T = 9, no minimum; each fragment between the positions that bound it.
      {"Circular 100 and 250",
       true,
       1000,
       {Result("A", {{100}, {250}})},
       21,
       {"2 sites@1,1", "Band Size@1,3", "Sorted@1,4", "100@10,1", "150@12,3", "850@12,4", "250@15,1", "850@17,3",
        "150@17,4"}},
      // A size with more digits than the largest position widens the items
      // to it and a blank column: W = 5, H = 14.
      {"Single cut at 5",
       false,
       10000,
       {Result("A", {{5}})},
       21,
       {"1 sites@1,1", "Band Size@1,3", "Sorted@1,4", "5@12,3", "9995@12,4", "5@14,1", "9995@17,3", "5@17,4"}},
      // Three enzymes cutting a circular 4,361 bases at 24, 24 and 29: the
      // sizes 5 and 4356 take W = 5, not the positions' 4. T = 9, H = 12.
      {"Circular cuts at 24 24 and 29",
       true,
       4361,
       {Result("A", {{24}}), Result("B", {{24}}), Result("C", {{29}})},
       21,
       {"2 sites@1,1", "Band Size@1,3", "Sorted@1,4", "24a@10,1", "5@12,3", "4356@12,4", "29c@15,1", "4356@17,3",
        "5@17,4"}},
      // Two enzymes at 250: the position shows the first one's mark only.
      {"Marks",
       false,
       1000,
       {Result("A", {{250}}), Result("B", {{250}, {600}})},
       26,
       {"2 sites@1,1", "Band Size@1,3", "Sorted@1,4", "250@12,3", "400@12,4", "250a@14,1", "350@17,3", "350@17,4",
        "600b@19,1", "400@22,3", "250@22,4"}},
  };
}

class LengthPaneCases : public ::testing::TestWithParam<PaneCase> {};

TEST_P(LengthPaneCases, DrawTheirTable) {
  const PaneCase& c = GetParam();
  const FragmentLengthTable table = MakeFragmentLengths(c.group, c.seqLength, c.circular);
  LengthPane pane;
  int columns = 0, rows = 0;
  pane.Update(table, c.circular, columns, rows);
  EXPECT_EQ(columns, c.columns);
  EXPECT_EQ(rows, 4);
  RecordingGraphics g;
  CGridDrawTool tool;
  infotest::BindGridTool(tool, g);
  pane.Paint(tool, table, {}, c.circular, CellArea{0, 0, 200, 10});
  EXPECT_EQ(infotest::Placed(g), c.texts);
  EXPECT_EQ(testsupport::TextsNotApart(infotest::ColumnTexts(g)), "");
}

INSTANTIATE_TEST_SUITE_P(LengthPane, LengthPaneCases, ::testing::ValuesIn(Cases()), [](const auto& info) {
  std::string n = info.param.name;
  std::replace(n.begin(), n.end(), ' ', '_');
  return n;
});

TEST(LengthPane, SelectedPositionsAreRedAndSizesNever) {
  const auto a = Result("A", {{100}});
  const auto b = Result("B", {{300}, {700}});
  const FragmentLengthTable table = MakeFragmentLengths({a, b}, 1000, false);
  LengthPane pane;
  int columns = 0, rows = 0;
  pane.Update(table, false, columns, rows);
  RecordingGraphics g;
  g.SetForeColor(rb::Color{0, 0, 120});  // the pane's text colour
  CGridDrawTool tool;
  infotest::BindGridTool(tool, g);
  pane.Paint(tool, table, SelectedPositions(table, *b, 1000, false), false, CellArea{0, 0, 200, 10});
  const rb::Color red{238, 0, 0};
  for (const infotest::CellText& t : infotest::Texts(g)) {
    const bool selectedPosition = t.row == 1 && (t.text == "300b" || t.text == "700b");
    EXPECT_EQ(t.color == red, selectedPosition) << t.text << " row " << t.row;
    if (!selectedPosition) {
      EXPECT_TRUE(t.color == (rb::Color{0, 0, 120})) << t.text;
    }
  }
  EXPECT_TRUE(g.ForeColor() == (rb::Color{0, 0, 120}));
}

// An empty group after a full one keeps the widths but shrinks the paper.
TEST(LengthPane, AnEmptyTableKeepsTheWidths) {
  LengthPane pane;
  int columns = 0, rows = 0;
  pane.Update(MakeFragmentLengths({Result("A", {{12345}})}, 20000, false), false, columns, rows);
  EXPECT_EQ(pane.ItemWidth(), 7);
  pane.Update(FragmentLengthTable{}, false, columns, rows);
  EXPECT_EQ(columns, 9);
  EXPECT_EQ(pane.ItemWidth(), 7);
  EXPECT_EQ(pane.TitleWidth(), 11);
}

}  // namespace
