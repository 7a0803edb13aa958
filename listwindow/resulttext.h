// ResultText: the two tab-separated text forms of a list window's results.
//
// With the map: a "Name", "CutNo" header, then a line per row with the
// enzyme's name, its cut count and every cut position, ascending. A
// dual-cut enzyme's second cut stands beside its first, and both are placed
// as the search places cuts: wrapped into the molecule on a circular one,
// left out where a linear molecule has no such cut; the cut count is the
// number of positions on the line.
//
// Without the map: two lists of name, cut number and rounded mean cut
// position (FindResult::RoundedMean) under a title and a "Name", "CutNo",
// "Average" header; the caller orders the rows for each list.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/findresult.h"

class FindResultArray;
namespace rb {
class TextOutputStream;
}

namespace ResultText {

// The rows exported: all of them, or, while the results without cuts are
// hidden (and so ordered last), only those with cuts.
int32_t ExportedRows(const FindResultArray& results, bool hideZero);

// The cuts of a result, placed on a molecule of seqLength bases, ascending.
// `cuts` is the caller's buffer, reused from row to row.
void PlacedCuts(const FindResult& r, int32_t seqLength, bool circular, std::vector<int32_t>& cuts);

// The text with the map: header and the first `rows` rows.
void WriteWithMap(rb::TextOutputStream& out, const FindResultArray& results, int32_t rows, int32_t seqLength,
                  bool circular);

// One list of the text without the map: title, header and the first `rows`
// rows in their present order.
void WriteList(rb::TextOutputStream& out, const std::string& title, const FindResultArray& results, int32_t rows);

}  // namespace ResultText
