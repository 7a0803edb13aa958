/*
 * Lays out a group's names and fragment table in grid rows and splits the groups into pages.
 * PrintGroup sets the lines of PrintNames over the table and notes the rows where a page may
 * break; PageStarts turns those notes into page starts. The printout runs PrintGroup once to
 * measure and again to draw, so font, columns and table must be the same both times or the breaks
 * miss their rows.
 */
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

// Widths are measured in the graphics' current font, so the caller sets it first. An item is never
// split: one wider than the line stands alone and overruns.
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

PageBreaks::PartRows PrintGroup(CGridDrawTool& tool, const std::vector<FindResultPtr>& group,
                                const FragmentLengthTable& table, bool circular, int32_t columns,
                                const PageBreaks::PageRows& page) {
  rb::Graphics* g = tool.GetGraphics();
  const auto text = [&](const std::string& s, int32_t col, int32_t row) {
    // Rows count from the group's own top, and the tool's offset moves them onto the page. The
    // page only filters texts; the returned rows do not depend on it.
    if (g != nullptr && page.Holds(row)) tool.DrawStringWithAlignment(s, col, row, CDrawTool::TextAlignTop);
  };

  std::vector<std::string> lines;
  if (g != nullptr) lines = PrintNames(*g, group, rb::ToInteger((columns - kTextColumn) * tool.GetElemSizeX()));
  const auto paragraph = static_cast<int32_t>(lines.size());
  PageBreaks::PartRows rows;
  for (int32_t i = 0; i < paragraph; ++i) {
    text(lines[static_cast<size_t>(i)], kTextColumn, i);
    if (i > 0) rows.lineBreaks.push_back(i);
  }
  rows.rows = paragraph;
  const int32_t m = table.Count();
  if (m == 0) return rows;
  // Three name lines fill rows 0 to 2, a break is allowed at 3, and the first block starts at 5.
  rows.lineBreaks.push_back(paragraph);

  int32_t r = paragraph + 2;
  rows.sectionBreaks.push_back(r);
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
    // With t = 9 and w = 6, fragment 0 stands at column 13, the first position at 16 and fragment
    // 1 at 19.
    firstPosition = rb::ToInteger(t + w / 2.0 + 4);
    firstSize = t + w + 4;
    text(rb::Str(table.size[0]), t + 4, r + 1);
    text(rb::Str(table.sortedSize[0]), t + 4, r + 2);
    // From here j runs one ahead of i, as fragment 0 is already drawn.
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
    // Tested before drawing, so no empty block follows the last value. With 80 columns, firstSize
    // 19 and w 6, last is 9: ten values to a block, the tenth at column 73.
    if (k > last) {
      k = 0;
      x = firstPosition;
      s = firstSize;
      // Three rows and a blank one; the only break noted is at a block's first row, which keeps
      // its rows together.
      r += 4;
      rows.sectionBreaks.push_back(r);
    }
    text(rb::Str(table.length[i]) + table.lengthStr[i].substr(0, 1), x, r);
    text(rb::Str(table.size[j]), s, r + 1);
    text(rb::Str(table.sortedSize[j]), s, r + 2);
    ++k;
    x += w;
    s += w;
    rb::YieldToScheduler();
  }
  rows.rows = r + 3;
  return rows;
}

// The list closes with an end position, so page p runs from entry p to entry p + 1 and there is
// one page fewer than entries; no groups give no pages.
std::vector<Position> PageStarts(const std::vector<PageBreaks::PartRows>& groups, int32_t lastRow) {
  const auto count = static_cast<int32_t>(groups.size());
  if (count == 0) return {{0, 0}};
  std::vector<Position> starts = {{0, 0}};
  int32_t used = 0;
  // An empty group draws nothing, so it never opens a page: a page of empty
  // groups alone would show its header only.
  bool pageShowsAGroup = false;
  for (int32_t i = 0; i < count; ++i) {
    const PageBreaks::PartRows& group = groups[static_cast<size_t>(i)];
    if (group.rows > 0) {
      PageBreaks::Place(group, pageShowsAGroup, lastRow - kFirstRow, used, [&](int32_t row) {
        // A row above 0 means the page begins inside group i, which the page before must also
        // draw, up to that row.
        starts.push_back({i, row});
      });
      pageShowsAGroup = true;
    }
    // Added for empty groups too, because the drawing loop in doPrintLength steps by the same gap.
    used += kGroupGap;
  }
  starts.push_back({count, 0});
  return starts;
}

}  // namespace LengthPrintLayout
