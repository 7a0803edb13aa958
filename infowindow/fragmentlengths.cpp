/*
 * Builds the table in two passes over the cuts. The first gathers the positions and makes them
 * ascending and distinct; the second looks each cut up again to fill the marks and methylation
 * flags, and the sizes come last. Both passes must place cuts with the same seqLength and
 * circular, since IndexOf finds a position only if the first pass stored it.
 */
#include "infowindow/fragmentlengths.h"

#include <algorithm>
#include <functional>

#include "framework/scheduler.h"

namespace {

// The index of position p in the ascending, distinct positions (p is there).
size_t IndexOf(const std::vector<int32_t>& positions, int32_t p) {
  // For a position that is not there this gives the index of the next larger one, or the size of
  // the vector, so a caller unsure of p must check the result.
  return static_cast<size_t>(std::lower_bound(positions.begin(), positions.end(), p) - positions.begin());
}

void MakeSizes(FragmentLengthTable& t, int32_t seqLength, bool circular) {
  const std::vector<int32_t>& p = t.length;
  if (p.empty()) return;
  if (!circular) t.size.push_back(p.front());
  for (size_t i = 1; i < p.size(); ++i) t.size.push_back(p[i] - p[i - 1]);
  // With cuts at 10, 40 and 90 in 100 bases, a circular molecule gives 30, 50 and 100 - 90 + 10 =
  // 20; a linear one gives 10, 30, 50 and 10. A single circular cut gives the full length. In both
  // cases the sizes add up to seqLength.
  t.size.push_back(seqLength - p.back() + (circular ? p.front() : 0));
  t.sortedSize = t.size;
  std::sort(t.sortedSize.begin(), t.sortedSize.end(), std::greater<>());
}

}  // namespace

FragmentLengthTable MakeFragmentLengths(std::vector<FindResultPtr> group, int32_t seqLength, bool circular) {
  FragmentLengthTable t;
  for (const FindResultPtr& r : group) {
    ForEachPlacedCut(*r, seqLength, circular, [&t](int32_t, bool, int32_t p) { t.length.push_back(p); });
    rb::YieldToScheduler();
  }
  std::sort(t.length.begin(), t.length.end());
  // unique drops only neighbouring equals, so the sort has to come first; the binary search in
  // IndexOf needs that order too.
  t.length.erase(std::unique(t.length.begin(), t.length.end()), t.length.end());

  const size_t n = t.length.size();
  t.lengthStr.assign(n, std::string());
  t.met.assign(n, false);
  // Per position: the last group index that marked it (each enzyme marks a
  // position once) and whether any cut reached it yet.
  std::vector<int32_t> markedBy(n, -1);
  std::vector<bool> reached(n, false);
  const auto groupCount = static_cast<int32_t>(group.size());
  for (int32_t g = 0; g < groupCount; ++g) {
    const FindResult& r = *group[static_cast<size_t>(g)];
    const std::string mark = EnzymeMark(g, groupCount);
    ForEachPlacedCut(r, seqLength, circular, [&](int32_t site, bool second, int32_t p) {
      const size_t i = IndexOf(t.length, p);
      if (!second) {
        // An unblocked cut clears the flag for good, because reached then keeps later blocked cuts
        // from setting it. Blocked, unblocked, blocked ends False; blocked, blocked stays True.
        if (!r.IsMet(site)) {
          t.met[i] = false;
        } else if (!reached[i]) {
          t.met[i] = true;
        }
      }
      reached[i] = true;
      if (markedBy[i] != g) {
        markedBy[i] = g;
        t.lengthStr[i] += mark;
      }
      rb::YieldToScheduler();
    });
  }
  MakeSizes(t, seqLength, circular);
  return t;
}

std::vector<bool> SelectedPositions(const FragmentLengthTable& table, const FindResult& r, int32_t seqLength,
                                    bool circular) {
  std::vector<bool> selected(table.length.size(), false);
  if (selected.empty()) return selected;
  ForEachPlacedCut(r, seqLength, circular, [&](int32_t, bool, int32_t p) {
    const size_t i = IndexOf(table.length, p);
    // Unlike in MakeFragmentLengths, r need not belong to the group behind the table, so a cut
    // without an entry of its own is passed over.
    if (i < table.length.size() && table.length[i] == p) selected[i] = true;
  });
  return selected;
}
