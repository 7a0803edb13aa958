/*
 * Edits a vector of marker positions in place. Toggle depends on the vector being ascending
 * already, while AddCuts and ShiftOrigin sort at the end and so restore that order for the next
 * Toggle.
 */
#include "listwindow/markerrules.h"

#include <algorithm>

#include "core/findresultarray.h"
#include "framework/scheduler.h"

namespace MarkerRules {

void Toggle(std::vector<int32_t>& markers, int32_t pos, const std::function<int(int32_t)>& columnOf) {
  const int x = columnOf(pos);
  for (size_t i = 0; i < markers.size(); ++i) {
    const int xi = columnOf(markers[i]);
    // Skips markers left of the column; the first one at or beyond it settles the matter. This
    // needs columns that never decrease as positions rise.
    if (xi < x) continue;
    if (xi == x) {
      // Only one marker goes, even if several share the column, and it need not equal pos.
      markers.erase(markers.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      markers.insert(markers.begin() + static_cast<std::ptrdiff_t>(i), pos);
    }
    return;
  }
  markers.push_back(pos);
}

bool AddCuts(std::vector<int32_t>& markers, const FindResult& result, int32_t seqLength, bool circular) {
  const size_t before = markers.size();
  int32_t place = 0;
  for (int32_t i = 0; i < result.GetPosCount(); ++i) {
    if (FindResultArray::PlaceCut(result.GetPos(i), seqLength, circular, place)) markers.push_back(place);
    // Widened to 64 bits before the offset is added, so the sum cannot overflow.
    if (result.isDual && FindResultArray::PlaceCut(static_cast<int64_t>(result.GetPos(i)) + result.dualOffset,
                                                   seqLength, circular, place)) {
      markers.push_back(place);
    }
    rb::YieldToScheduler();
  }
  std::sort(markers.begin(), markers.end());
  markers.erase(std::unique(markers.begin(), markers.end()), markers.end());
  return markers.size() != before;
}

void ShiftOrigin(std::vector<int32_t>& markers, int32_t origin, int32_t length) {
  // The sequence brings a whole turn back to no rotation; the markers must
  // too, or a marker at the last base would jump to 0.
  if (length > 0) origin %= length;
  for (int32_t& m : markers) {
    int64_t shifted = static_cast<int64_t>(m) - origin;
    // One turn is enough, since origin is now smaller than length. With length 1000 and origin
    // 300, marker 200 becomes -100 and then 900, while marker 300 becomes 0 and stays there.
    if (shifted < 0) {
      shifted += length;
    } else if (shifted > length) {
      shifted -= length;
    }
    m = static_cast<int32_t>(shifted);
    rb::YieldToScheduler();
  }
  std::sort(markers.begin(), markers.end());
}

}  // namespace MarkerRules
