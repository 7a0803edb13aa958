// A pane paint draws only what can reach the area being painted, and the
// pixels are those of drawing everything: both panes are painted as the
// grid pane paints them (a picture of the visible cells, the tool offset by
// the scroll position), once with the whole paper as the area and once with
// the visible block, and the pictures compared.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "app/vendorcatalogue.h"
#include "core/enzymearray.h"
#include "framework/graphics.h"
#include "framework/picture.h"
#include "infofixture.h"
#include "infowindow/enzymeinfoblock.h"
#include "infowindow/enzymeinfopane.h"
#include "infowindow/lengthpane.h"
#include "views/cgriddrawtool.h"

namespace {

using Painter = std::function<void(CDrawTool& tool, const CellArea& area)>;

// The visible block's picture, in the information window's font.
QImage Render(const Painter& paint, const CellArea& visible, const CellArea& area) {
  // This tool only measures a cell in the window's font; the size sets both the picture's
  // dimensions and the drawing tool's cells.
  CGridDrawTool measure;
  measure.SetElemSizeWithFont("Monaco", 9);
  const double cw = measure.GetElemSizeX();
  const double ch = measure.GetElemSizeY();
  rb::Picture picture(static_cast<int>(visible.w * cw), static_cast<int>(visible.h * ch));
  rb::Graphics* g = picture.Graphics();
  // Must match the font measured above, or the texts would not fit their cells.
  g->SetTextFont("Monaco");
  g->SetTextSize(9);
  g->SetForeColor(rb::kBlack);
  CGridDrawTool tool;
  tool.SetPicture(&picture);
  tool.SetElemSize(cw, ch);
  // The negative offset brings the block's first cell to the picture's top left corner: a block at
  // column 500 is drawn with offset -500.
  tool.SetOffset(-visible.x, -visible.y);
  // The area is all that differs between the two renderings of a block; picture size and offset
  // come from the visible block.
  paint(tool, area);
  // A deep copy, so the result does not depend on the picture, which is destroyed on return.
  return picture.Image().copy();
}

void ExpectSamePixels(const Painter& paint, const CellArea& paper, const std::vector<CellArea>& blocks) {
  for (const CellArea& visible : blocks) {
    // Painting for the whole paper is the reference: whatever falls outside the block is clipped
    // by the picture's edges.
    const QImage whole = Render(paint, visible, paper);
    const QImage part = Render(paint, visible, visible);
    EXPECT_TRUE(whole == part) << "block at column " << visible.x << ", row " << visible.y;
  }
}

TEST(PartialPaint, LengthPaneGivesTheSamePixels) {
  // The fixed seed gives the same cuts on every run, so a failing block can be reproduced.
  std::mt19937 rng(7);
  std::vector<FindResultPtr> group;
  for (const char* name : {"A", "B", "C"}) {
    std::vector<infotest::Cut> cuts;
    // Positions run from 1 to 99000, inside the 100000 bases; repeats are possible.
    for (int k = 0; k < 60; ++k) cuts.push_back({static_cast<int32_t>(rng() % 99000) + 1});
    std::sort(cuts.begin(), cuts.end(), [](auto& a, auto& b) { return a.pos < b.pos; });
    group.push_back(infotest::Result(name, cuts));
  }
  for (bool circular : {false, true}) {
    const FragmentLengthTable table = MakeFragmentLengths(group, 100000, circular);
    // Selecting the second enzyme's positions puts both red and normal texts into the comparison.
    const std::vector<bool> selected = SelectedPositions(table, *group[1], 100000, circular);
    LengthPane pane;
    int columns = 0, rows = 0;
    // Has to come before Paint, as it sets the column widths from the table; it also gives the
    // paper's size.
    pane.Update(table, circular, columns, rows);
    const Painter paint = [&](CDrawTool& tool, const CellArea& area) {
      pane.Paint(tool, table, selected, circular, area);
    };
    // The blocks cover the left edge, a start at column 37, rows 1 and 2 alone, and the last 20
    // columns. A text that begins left of a block but reaches into it must still be drawn.
    ExpectSamePixels(paint, CellArea{0, 0, double(columns), double(rows)},
                     {{0, 0, 40, 4}, {37, 0, 23, 4}, {500, 1, 31, 2}, {double(columns) - 20, 0, 20, 4}});
  }
}

// Answers are fixed by their arguments, so both renderings of a block get identical texts.
class ManyVendors : public VendorCatalogue {
 public:
  int32_t VendorCount() override { return 12; }
  std::string ShortName(int32_t v) override { return "Vendor" + std::to_string(v); }
  std::string BufferTitle(int32_t) override { return "Buffers"; }
  std::vector<std::string> BufferTypes(int32_t) override { return {"1", "2", "3", "4"}; }
  int32_t RecordCount(int32_t) override { return 6; }
  // Alternates between 0 and 1, both within the six records RecordCount reports.
  int32_t FindRecord(int32_t, int32_t v) override { return v % 2; }
  std::string SuppliedBuffer() override { return "NEBuffer 2.1"; }
  std::string ReactionTemp() override { return "37 C"; }
  // Falls by ten for each step: 100, 90, 80 and 70 for j from 0 to 3, matching the four buffer
  // types.
  std::string Activity(int j) override { return std::to_string(100 - 10 * j); }
  std::string Code(int i) override { return i == 0 ? "R0101S" : "R0101L"; }
  std::string Units(int i) override { return i == 0 ? "2,000" : "10,000"; }
  std::string Updated() override { return "2024/6/11"; }
};

TEST(PartialPaint, EnzymeInfoPaneGivesTheSamePixels) {
  ManyVendors vendors;
  EnzymeArray catalogue;
  EnzymePtr key = infotest::Enz(1, "Sau3AI");
  key->SetHasIsoshizomers(true, true);
  key->seq_text = "GATC";
  key->dam = {"Blocked by overlapping Dam methylation", "", "", ""};
  key->star = "yes";
  // Only the middle member gets a cc text, so the list mixes members with and without one.
  for (int m = 0; m < 3; ++m) {
    EnzymePtr member = infotest::Enz(2 + m, "Member" + std::to_string(m), m == 1 ? "5" : "");
    member->seq_text = "GATC";
    member->SetHasIsoshizomers(true, false);
    key->AddIsoschizomer(member);
  }
  // A run of 230 letters with no blank to break at, then a second line whose descenders reach
  // below the baseline, where skipping a row too early would lose pixels.
  catalogue.SetComment(*key, std::string(230, 'c') + "\rA second line of the comment, with descenders: gjpqy.");
  EnzymeInfoBlock block(vendors, &catalogue, 13.0 / 12.0);
  // Taken from the same key and block that Paint uses, so the reference area spans every row of
  // the paper.
  const int rows = EnzymeInfoPane::PaperRows(*key, block);
  const Painter paint = [&](CDrawTool& tool, const CellArea& area) { EnzymeInfoPane::Paint(*key, block, tool, area); };
  ExpectSamePixels(paint, CellArea{0, 0, EnzymeInfoPane::kPaperColumns, double(rows)},
                   {{0, 0, 60, 14}, {13, 3, 40, 9}, {50, 20, 60, 30}, {70, 40, 40, 25}, {0, 90, 110, 40}});
}

}  // namespace
