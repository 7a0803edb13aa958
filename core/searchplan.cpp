#include "core/searchplan.h"

#include <algorithm>
#include <unordered_map>

#include "core/dnasequence.h"
#include "core/enzymearray.h"
#include "foundation/dynarrayindex.h"
#include "framework/scheduler.h"

namespace {

// Searched: a key isoschizomer or an enzyme outside every group. The other
// members of a group get their results from their key later.
bool isSearched(const Enzyme& e) { return e.IsKeyIsoshizomer() || !e.IsIsoschizomer(); }

// Two places of the search catalogue that are clones of one catalogue entry.
bool sameSource(const Enzyme& a, const Enzyme& b) {
  return a.id == b.id && a.key_pos == b.key_pos && a.cut_pos == b.cut_pos && a.seq_nums == b.seq_nums;
}

}  // namespace

SearchPlan::SearchPlan(const DNASequence& seq, EnzymeArray& searchCatalogue, bool circular)
    : length(seq.Length()), circular(circular) {
  addEntries(searchCatalogue);
  padMolecule(seq.seq_nums);
}

void SearchPlan::addEntries(EnzymeArray& catalogue) {
  // Entries by catalogue place; a place that is not searched stays empty.
  std::vector<SearchPlanEntry> atPlace(static_cast<size_t>(catalogue.GetCount()));
  std::vector<bool> searched(atPlace.size(), false);
  std::unordered_map<int32_t, int32_t> resultOfId;
  const Enzyme* previous = nullptr;
  for (int32_t i = 0; i < catalogue.GetCount(); ++i) {
    const EnzymePtr& e = catalogue.GetData(i);
    rb::YieldToScheduler();
    // A key outside the exact codons, or a key triplet outside the site,
    // cannot be joined against the sequence's codons.
    if (!isSearched(*e) || e->key < 0 || e->key > 63 || e->key_pos < 1 || e->key_pos + 2 > e->seq_length) {
      continue;
    }
    SearchPlanEntry& entry = atPlace[static_cast<size_t>(i)];
    searched[static_cast<size_t>(i)] = true;
    entry.key = e->key;
    entry.keyPos = e->key_pos;
    entry.cutPos = e->cut_pos;
    entry.dualCut = e->IsDualCut();
    entry.dualOffset = e->cut_pos2 - e->cut_pos;
    entry.siteBegin = static_cast<int32_t>(pool.size());
    entry.siteLength = e->seq_length;
    pool += e->seq_nums;
    entry.contextBegin = static_cast<int32_t>(contexts.size());
    for (size_t c = 0; c < e->m_met.size() && c < e->m_metOffset.size(); ++c) {
      contexts.push_back(
          {static_cast<int32_t>(pool.size()), static_cast<int32_t>(e->m_met[c].size()), e->m_metOffset[c]});
      pool += e->m_met[c];
    }
    entry.contextEnd = static_cast<int32_t>(contexts.size());
    entry.testsAmbiguous = previous == nullptr || !sameSource(*previous, *e);
    previous = e.get();

    const auto [place, added] = resultOfId.try_emplace(e->id, static_cast<int32_t>(results.size()));
    if (added) {
      auto r = std::make_shared<FindResult>(e);
      if (e->IsDualCut()) {
        r->isDual = true;
        r->dualOffset = e->cut_pos2 - e->cut_pos;
      }
      results.push_back(std::move(r));
    }
    entry.result = place->second;
    // The padding repeats a circular molecule, so a site longer than the
    // molecule would fit its repeats rather than the molecule: such a site is
    // never found, and its enzyme keeps an empty result.
    if (circular && e->seq_length > length) searched[static_cast<size_t>(i)] = false;
  }

  // The join runs over the entries in ascending key order.
  DynArrayIndex& byKey = catalogue.GetKeyIndex();
  entries.reserve(atPlace.size());
  for (int k = 0; k < byKey.GetCount(); ++k) {
    const auto place = static_cast<size_t>(byKey.Get(k));
    if (searched[place]) entries.push_back(atPlace[place]);
  }
}

void SearchPlan::padMolecule(const std::string& codes) {
  // Enough room for the longest reach of any site or context from a key
  // position, before and after it; in 64 bits, since offsets of either sign
  // enter the sums.
  int64_t reach = 0;
  for (const SearchPlanEntry& e : entries) {
    int64_t before = static_cast<int64_t>(e.keyPos) - 1;
    int64_t after = e.siteLength;
    for (int32_t c = e.contextBegin; c < e.contextEnd; ++c) {
      const SearchPlanContext& context = contexts[static_cast<size_t>(c)];
      const int64_t offset = context.offset;
      before = std::max<int64_t>(before, e.keyPos - int64_t{1} + std::max<int64_t>(offset, 0));
      after = std::max<int64_t>(after, context.length + std::max<int64_t>(-offset, 0));
    }
    reach = std::max({reach, before, after});
  }
  pad = reach + 3;
  if (length == 0) return;

  match.assign(static_cast<size_t>(length + 2 * pad), static_cast<char>(kNoBase));
  std::copy(codes.begin(), codes.end(), match.begin() + pad);
  if (!circular) return;
  // The padding repeats the molecule, however short it is.
  for (int64_t i = 0; i < pad; ++i) {
    const int64_t before = ((i - pad) % length + length) % length;
    match[static_cast<size_t>(i)] = codes[static_cast<size_t>(before)];
    match[static_cast<size_t>(pad + length + i)] = codes[static_cast<size_t>(i % length)];
  }
}
