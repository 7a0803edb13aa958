// The fragment-length table of an enzyme group: what a digest with all of
// the group's enzymes together gives. Plain data and functions, so that the
// window's current group, the printouts and the exports share one
// computation and the tests need no window.
//
// Cuts are placed as the search's per-cut split places them
// (FindResultArray::PlaceCut): every stored cut of a result, and for a dual
// cutter each cut plus the dual offset; a cut outside the molecule wraps on a
// circular molecule and is left out on a linear one. So on a circular
// molecule a cut at the length stands at 0, and no fragment has length 0.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/enzymemark.h"
#include "core/findresult.h"
#include "core/findresultarray.h"

struct FragmentLengthTable {
  // The distinct cut positions, ascending.
  std::vector<int32_t> length;
  // Fragment sizes in sequence order: linear, the stretch before the first
  // cut, those between neighbouring cuts and the one after the last (count +
  // 1); circular, those between neighbouring cuts and last the one across
  // the origin (count). None without a cut.
  std::vector<int32_t> size;
  // The sizes, largest first.
  std::vector<int32_t> sortedSize;
  // Per position: the marks of the enzymes cutting there, in group order,
  // each enzyme once; "" in a group of one enzyme.
  std::vector<std::string> lengthStr;
  // Per position: True when the first enzyme to cut there is blocked by
  // methylation and every later first cut there is blocked too. A second cut
  // of a dual cutter never sets or clears the flag, but an earlier one keeps
  // a later blocked cut from setting it.
  std::vector<bool> met;

  int32_t Count() const { return static_cast<int32_t>(length.size()); }
};

// Calls cut(site, isSecondCut, position) for every cut of r that the
// molecule holds, site by site, each first cut before its second one.
template <class CutFn>
void ForEachPlacedCut(const FindResult& r, int32_t seqLength, bool circular, CutFn&& cut) {
  for (int32_t site = 0; site < r.GetPosCount(); ++site) {
    const int64_t first = r.GetPos(site);
    int32_t place = 0;
    if (FindResultArray::PlaceCut(first, seqLength, circular, place)) cut(site, false, place);
    if (r.isDual && FindResultArray::PlaceCut(first + r.dualOffset, seqLength, circular, place)) cut(site, true, place);
  }
}

// The table of a group of results, in group order. It yields, and the
// window's group may change meanwhile: it reads its own copy of the group.
FragmentLengthTable MakeFragmentLengths(std::vector<FindResultPtr> group, int32_t seqLength, bool circular);

// One flag per position of the table: True where a cut of r lies (its
// second cuts included).
std::vector<bool> SelectedPositions(const FragmentLengthTable& table, const FindResult& r, int32_t seqLength,
                                    bool circular);
