#include "seqwindow/markersegments.h"

#include <algorithm>

#include "framework/rbstring.h"
#include "framework/scheduler.h"
#include "seqwindow/strandrows.h"
#include "views/strpagedata.h"

namespace MarkerSegments {

namespace {

struct Line {
  int64_t start;   // the number of its first base
  int32_t top;     // the first row its markers reach over
  int32_t endRow;  // the row after its block end row
};

}  // namespace

HiliteList Build(const StrPageData& page, int32_t lineWidth, int32_t showMode, int32_t seqLength,
                 const std::vector<int32_t>& markers) {
  HiliteList segments;
  if (markers.empty() || lineWidth < 1) return segments;
  // Below the sequence row: the blank row, the lower rows and the block end
  // row.
  const int32_t rowsBelow = 1 + StrandRows::Count(showMode) + 1;
  // Every line in page order, so ascending by start number. The row above
  // a sequence row is a blank row of its block, or, on a line without
  // labels, the previous block's end row, which its marker leaves alone.
  std::vector<Line> lines;
  for (int32_t r = 0; r < page.GetCount(); ++r) {
    const StrRowData* row = page.GetRow(r);
    const int32_t i = row == nullptr ? -1 : row->FindDataIndex(0, StrFlagPosition);
    if (i >= 0) {
      const bool blankAbove = r > 0 && page.GetRow(r - 1) == nullptr;
      lines.push_back(
          {rb::ToInteger(rb::Val(std::string(row->GetText(i)))), blankAbove ? r - 1 : r, r + rowsBelow + 1});
    }
    rb::YieldToScheduler();
  }
  for (int32_t m : markers) {
    if (m < 0 || m > seqLength) continue;
    // Marker 0 lies before base 1, on the first line.
    const int64_t base = std::max(m, 1);
    auto line =
        std::upper_bound(lines.begin(), lines.end(), base, [](int64_t b, const Line& l) { return b < l.start; });
    if (line == lines.begin()) continue;
    --line;
    if (base >= line->start + lineWidth) continue;
    segments.emplace_back(line->top, static_cast<double>(m - line->start + 16), line->endRow - line->top, true);
    rb::YieldToScheduler();
  }
  SortHilites(segments);
  return segments;
}

}  // namespace MarkerSegments
