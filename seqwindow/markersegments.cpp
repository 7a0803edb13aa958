#include "seqwindow/markersegments.h"

#include <algorithm>
#include <utility>

#include "framework/rbstring.h"
#include "framework/scheduler.h"
#include "seqwindow/strandrows.h"
#include "views/strpagedata.h"

namespace MarkerSegments {

HiliteList Build(const StrPageData& page, int32_t lineWidth, int32_t showMode, int32_t seqLength,
                 const std::vector<int32_t>& markers) {
  HiliteList segments;
  if (markers.empty() || lineWidth < 1) return segments;
  // Every line's first base (its start number) and sequence row, in page
  // order, so ascending.
  std::vector<std::pair<int64_t, int32_t>> lines;
  for (int32_t r = 0; r < page.GetCount(); ++r) {
    const StrRowData* row = page.GetRow(r);
    const int32_t i = row == nullptr ? -1 : row->FindDataIndex(0, StrFlagPosition);
    if (i >= 0) lines.emplace_back(rb::ToInteger(rb::Val(std::string(row->GetText(i)))), r);
    rb::YieldToScheduler();
  }
  // The segment reaches over the row above the sequence row, the sequence
  // row, the blank row under it, the lower rows and the block end row.
  const double length = 3 + StrandRows::Count(showMode) + 1;
  for (int32_t m : markers) {
    if (m < 1 || m > seqLength) continue;
    auto line = std::upper_bound(lines.begin(), lines.end(), std::make_pair(static_cast<int64_t>(m), INT32_MAX));
    if (line == lines.begin()) continue;
    --line;
    if (m >= line->first + lineWidth) continue;
    segments.emplace_back(line->second - 1, static_cast<double>(m - line->first + 16), length, true);
    rb::YieldToScheduler();
  }
  SortHilites(segments);
  return segments;
}

}  // namespace MarkerSegments
