#include "infowindow/lengthprintlayout.h"

#include "app/fragmentlengthcolumns.h"
#include "core/enzyme.h"
#include "core/enzymemark.h"
#include "framework/graphics.h"
#include "framework/rbstring.h"
#include "framework/scheduler.h"
#include "infowindow/fragmentlengths.h"
#include "views/cgriddrawtool.h"
#include "views/g_.h"

namespace LengthPrintLayout {

std::vector<std::string> PrintNames(rb::Graphics& g, const std::vector<FindResultPtr>& group, int width) {
  std::vector<std::string> lines;
  std::string line;
  const auto count = static_cast<int32_t>(group.size());
  for (int32_t i = 0; i < count; ++i) {
    const Enzyme& e = *group[static_cast<size_t>(i)]->info;
    std::string item = e.GetNameWithCC() + " " + e.seq_text;
    if (count > 1) item = EnzymeMark(i, count) + "." + item;
    if (line.empty()) {
      line = std::move(item);
    } else if (G_StringWidth(&g, line + ", " + item) > width) {
      lines.push_back(std::move(line));
      line = std::move(item);
    } else {
      line += ", " + item;
    }
    rb::YieldToScheduler();
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

int32_t PrintGroup(CGridDrawTool& tool, const std::vector<FindResultPtr>& group, const FragmentLengthTable& table,
                   bool circular, int32_t columns, bool draw) {
  rb::Graphics* g = tool.GetGraphics();
  // A text whose top lies below the page cannot show: a group taller than
  // the page runs on past its bottom without being drawn there.
  const auto text = [&](const std::string& s, int32_t col, int32_t row) {
    if (draw && g != nullptr && tool.MapY(row) < g->Height()) {
      tool.DrawStringWithAlignment(s, col, row, CDrawTool::TextAlignTop);
    }
  };

  std::vector<std::string> lines;
  if (g != nullptr) lines = PrintNames(*g, group, rb::ToInteger((columns - kTextColumn) * tool.GetElemSizeX()));
  const auto paragraph = static_cast<int32_t>(lines.size());
  for (int32_t i = 0; i < paragraph; ++i) text(lines[static_cast<size_t>(i)], kTextColumn, i);
  const int32_t m = table.Count();
  if (m == 0) return paragraph;

  int32_t r = paragraph + 2;
  const std::string title = rb::Str(m) + " sites";
  const int32_t t = rb::LenB(title) + 2;
  const int32_t w = FragmentLengthItemWidth(table.length.back(), table.sortedSize.front());
  text(title, kTextColumn, r);
  text("Band Size", kTextColumn, r + 1);
  text("Sorted", kTextColumn, r + 2);

  // Linear: a position stands half a column right of the fragment before
  // it, and the first block starts with fragment 0. Circular: a fragment
  // stands half a column right of the position that starts it.
  int32_t firstPosition = 0;
  int32_t firstSize = 0;
  size_t j = 0;
  if (!circular) {
    firstPosition = rb::ToInteger(t + w / 2.0 + 4);
    firstSize = t + w + 4;
    text(rb::Str(table.size[0]), t + 4, r + 1);
    text(rb::Str(table.sortedSize[0]), t + 4, r + 2);
    j = 1;
  } else {
    firstPosition = t + 4;
    firstSize = rb::ToInteger(t + w / 2.0 + 4);
  }
  // The last value index of a block line; below 0 every position starts a
  // block of its own.
  const int32_t last = rb::ToInteger(double(columns - firstSize) / w - 1);
  int32_t x = firstPosition;
  int32_t s = firstSize;
  int32_t k = 0;
  for (size_t i = 0; i < table.length.size(); ++i, ++j) {
    if (k > last) {
      k = 0;
      x = firstPosition;
      s = firstSize;
      r += 4;
    }
    text(rb::Str(table.length[i]) + table.lengthStr[i].substr(0, 1), x, r);
    text(rb::Str(table.size[j]), s, r + 1);
    text(rb::Str(table.sortedSize[j]), s, r + 2);
    ++k;
    x += w;
    s += w;
    rb::YieldToScheduler();
  }
  return r + 3;
}

std::vector<int32_t> PageStarts(const std::vector<int32_t>& groupRows, int32_t lastRow) {
  const auto count = static_cast<int32_t>(groupRows.size());
  if (count == 0) return {0};
  std::vector<int32_t> starts = {0};
  int32_t y = kFirstRow;
  // An empty group draws nothing, so it never opens a page: a page of empty
  // groups alone would show its header only.
  bool pageShowsAGroup = false;
  for (int32_t i = 0; i < count; ++i) {
    const int32_t rows = groupRows[static_cast<size_t>(i)];
    if (rows > 0 && pageShowsAGroup && y + rows > lastRow) {
      starts.push_back(i);
      y = kFirstRow;
    }
    y += rows + kGroupGap;
    pageShowsAGroup = pageShowsAGroup || rows > 0;
  }
  starts.push_back(count);
  return starts;
}

}  // namespace LengthPrintLayout
