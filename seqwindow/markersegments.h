// The marker lines of the sequence view: one vertical segment per marker of
// the owning list window, on the right edge of the marker's base, reaching
// over the rows of the marker's own line block: from the blank row above
// its line's sequence row (the sequence row itself when that row above is
// the previous block's end row) to the bottom of the line's block end row.
// A marker at 0, before the first base, stands on the left edge of base 1.
#pragma once

#include <cstdint>
#include <vector>

#include "seqwindow/hilitedata.h"

class StrPageData;

namespace MarkerSegments {

// The sorted segments of markers (base numbers) on page, laid out at
// lineWidth in showMode. A marker outside 0 .. seqLength has no place and
// no segment; markers in any order, repeats included, stand at their own
// base.
HiliteList Build(const StrPageData& page, int32_t lineWidth, int32_t showMode, int32_t seqLength,
                 const std::vector<int32_t>& markers);

}  // namespace MarkerSegments
