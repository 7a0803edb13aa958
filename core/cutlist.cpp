/*
 * Turns search results into one sorted list of packed cuts. The results are first ranked by
 * display name, and each rank becomes a source index in the cut keys. Position and rank then share
 * one integer, so a single numeric sort gives the full order without comparing names per cut.
 */
#include "core/cutlist.h"

#include <algorithm>
#include <numeric>

#include "core/findresultarray.h"
#include "framework/rbstring.h"
#include "framework/scheduler.h"

std::unique_ptr<CutList> CutList::Split(const FindResultArray& results, int32_t seqLength, bool circular) {
  auto list = std::make_unique<CutList>();

  // Number the results in the order their cuts take at one position: the
  // shorter display name first, then names descending; equal names keep
  // the results' order.
  std::vector<uint32_t> byName(results.data.size());
  std::iota(byName.begin(), byName.end(), 0u);
  std::stable_sort(byName.begin(), byName.end(), [&results](uint32_t a, uint32_t b) {
    const Enzyme& ea = *results.data[a]->info;
    const Enzyme& eb = *results.data[b]->info;
    if (ea.GetLengthWithCC() != eb.GetLengthWithCC()) return ea.GetLengthWithCC() < eb.GetLengthWithCC();
    return rb::CompareText(ea.GetNameWithCC(), eb.GetNameWithCC()) > 0;
  });
  list->sources_.reserve(byName.size());
  std::vector<uint32_t> sourceOf(byName.size());
  // Inverts the ranking: byName maps rank to result, sourceOf maps result to rank. sources_ is
  // filled in rank order, so a rank is also its index there.
  for (uint32_t rank = 0; rank < byName.size(); ++rank) {
    const FindResult& r = *results.data[byName[rank]];
    list->sources_.push_back({r.info, r.dualOffset});
    sourceOf[byName[rank]] = rank;
  }

  size_t total = 0;
  // An upper limit for the reserve, since PlaceCut can leave cuts out.
  for (const FindResultPtr& r : results.data) total += static_cast<size_t>(r->GetPosCount()) * (r->isDual ? 2 : 1);
  std::vector<uint64_t>& keys = list->cuts_;
  keys.reserve(total);
  for (size_t i = 0; i < results.data.size(); ++i) {
    const FindResult& r = *results.data[i];
    // Source 3 as an unblocked second cut packs to 3 << 2 | 2 = 14.
    const uint32_t first = sourceOf[i] << kSourceShift;
    for (int32_t k = 0; k < r.GetPosCount(); ++k) {
      const uint32_t met = r.IsMet(k) ? kMetBit : 0;
      int32_t p = 0;
      if (FindResultArray::PlaceCut(r.GetPos(k), seqLength, circular, p)) keys.push_back(Key(p, first | met));
      if (r.isDual &&
          FindResultArray::PlaceCut(static_cast<int64_t>(r.GetPos(k)) + r.dualOffset, seqLength, circular, p)) {
        keys.push_back(Key(p, first | kDualBit | met));
      }
      rb::YieldToScheduler();
    }
  }
  std::sort(keys.begin(), keys.end());
  rb::YieldToScheduler();
  return list;
}
