// The enzyme-information file that Save As Text writes for the current
// group: a header line, then one line per enzyme and vendor holding a record
// of it, with the enzyme's site, the vendor's catalogue data (supplied
// buffer, reaction temperature, buffer set, activity in each of its
// buffers, maker codes and units, last update), the Dam and Dcm methylation
// lines, the star activity and the catalogue comment. A key isoschizomer's
// members follow it, each with its own lines. Cells are separated by TAB,
// lines end with LF, and a TAB, CR or LF inside a cell becomes a space.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/findresult.h"

class EnzymeArray;
class VendorCatalogue;

namespace EnzymeInfoText {

// The number of activity columns: the most buffers any vendor's set holds,
// 0 without vendors. A vendor with fewer leaves the rest empty; a record
// holds five activities, so the buffers after the fifth stay empty too.
int32_t ActivityColumns(VendorCatalogue& vendors);

// comments: the catalogue whose comments are written (null: none).
std::string File(const std::vector<FindResultPtr>& group, VendorCatalogue& vendors, const EnzymeArray* comments);

}  // namespace EnzymeInfoText
