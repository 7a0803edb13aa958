// The marker lines of the sequence view: one vertical segment per marker of
// the owning list window, on the right edge of the marker's base, from the
// top of the row above its line's sequence row to the bottom of the line's
// block end row.
#pragma once

#include <cstdint>
#include <vector>

#include "seqwindow/hilitedata.h"

class StrPageData;

namespace MarkerSegments {

// The sorted segments of markers (base numbers) on page, laid out at
// lineWidth in showMode. A marker outside 1 .. seqLength has no base and no
// line; markers in any order, repeats included, stand at their own base.
HiliteList Build(const StrPageData& page, int32_t lineWidth, int32_t showMode, int32_t seqLength,
                 const std::vector<int32_t>& markers);

}  // namespace MarkerSegments
