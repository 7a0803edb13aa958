/*
 * Sizes and draws a table of cut positions and fragment sizes in grid cells. Update derives the
 * item and title widths from the table and hands back the paper size. Paint places its texts by
 * those stored widths, so Update has to run first with the same table and circularity.
 */
#include "infowindow/lengthpane.h"

#include <string>

#include "app/fragmentlengthcolumns.h"
#include "framework/graphics.h"
#include "framework/rbstring.h"
#include "framework/scheduler.h"
#include "views/cdrawtool.h"

namespace {

constexpr int kPositionRow = 1;
constexpr int kSizeRow = 3;
constexpr int kSortedRow = 4;
// The widest decimal of a 32-bit integer (sign and ten digits), and of a
// position with its mark character.
constexpr size_t kWidestNumber = 11;
constexpr size_t kWidestPosition = kWidestNumber + 1;

void DrawText(CDrawTool& tool, const std::string& text, int col, int row) {
  tool.DrawStringWithAlignment(text, col, row, CDrawTool::TextAlignTop);
}

}  // namespace

void LengthPane::Update(const FragmentLengthTable& table, bool circular, int& columns, int& rows) {
  const int32_t count = table.Count();
  rows = 4;
  if (count == 0) {
    columns = 9;
    return;
  }
  // The last position and the first sorted size stand for the widest numbers, so both lists must
  // be ascending and descending respectively, and neither may be empty.
  itemWidth_ = FragmentLengthItemWidth(table.length.back(), table.sortedSize.front());
  titleWidth_ = rb::LenB(rb::Str(count) + " sites") + 2;
  const int32_t bandSizeWidth = rb::LenB("Band Size") + 2;
  // Only a linear table has a size right after the titles. With 5 cuts, "5 sites" gives 7 + 2 = 9,
  // which "Band Size" raises to 11.
  if (!circular && titleWidth_ < bandSizeWidth) titleWidth_ = bandSizeWidth;
  // A linear molecule has one fragment more than cuts: 5 cuts, items of 6 and a title of 11 give 6
  // * 6 + 11 = 47 columns.
  columns = circular ? rb::ToInteger(itemWidth_ * (count + 0.5) + titleWidth_) : itemWidth_ * (count + 1) + titleWidth_;
}

// Texts stand at fixed columns, so each is ruled out by the widest text its
// place can hold before any text is made.
void LengthPane::Paint(CDrawTool& tool, const FragmentLengthTable& table, const std::vector<bool>& selected,
                       bool circular, const CellArea& area) const {
  rb::Graphics* g = tool.GetGraphics();
  if (g == nullptr) return;
  const rb::Color textColor = g->ForeColor();
  const int32_t count = table.Count();
  if (area.Shows(1, kPositionRow, kWidestNumber + 6)) DrawText(tool, rb::Str(count) + " sites", 1, kPositionRow);
  if (area.Shows(1, kSizeRow, 9)) DrawText(tool, "Band Size", 1, kSizeRow);
  if (area.Shows(1, kSortedRow, 6)) DrawText(tool, "Sorted", 1, kSortedRow);
  if (count == 0) return;

  const int32_t W = itemWidth_;
  const int32_t T = titleWidth_;
  // With T = 11 and W = 6, H is 15: linear sizes start at column 12 and positions at 15, and
  // circular tables swap the two.
  const int32_t H = rb::ToInteger(T + W * 0.5 + 1.0);
  const int32_t positionColumn = circular ? T + 1 : H;
  const int32_t sizeColumn = circular ? H : T + 1;
  const auto drawSize = [&](size_t j) {
    const int col = sizeColumn + static_cast<int>(j) * W;
    if (area.Shows(col, kSizeRow, kWidestNumber)) DrawText(tool, rb::Str(table.size[j]), col, kSizeRow);
    if (area.Shows(col, kSortedRow, kWidestNumber)) DrawText(tool, rb::Str(table.sortedSize[j]), col, kSortedRow);
  };
  // Fragment 0 precedes the first cut, so the loop draws size k + 1 beside position k, and a
  // linear table needs count + 1 sizes.
  if (!circular) drawSize(0);
  for (int32_t i = 0; i < count; ++i) {
    const auto k = static_cast<size_t>(i);
    const int col = positionColumn + i * W;
    if (area.Shows(col, kPositionRow, kWidestPosition)) {
      // The selection may be shorter than the table; positions past its end keep the text colour.
      if (k < selected.size() && selected[k]) g->SetForeColor(rb::Color{kSelectedRed, 0, 0});
      DrawText(tool, rb::Str(table.length[k]) + table.lengthStr[k].substr(0, 1), col, kPositionRow);
      g->SetForeColor(textColor);
    }
    drawSize(circular ? k : k + 1);
    rb::YieldToScheduler();
  }
}
