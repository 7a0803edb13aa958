#include "core/find_.h"

#include <algorithm>

#include "core/dnasequence.h"
#include "core/enzymearray.h"
#include "core/findresultarray.h"
#include "core/searchplan.h"
#include "core/searchprogress.h"
#include "framework/scheduler.h"

namespace Find_ {

namespace {

constexpr int64_t kChunkPositions = 1000;

int groupOf(unsigned char codon) { return codon < 64 ? codon : SeqIndex::kAmbiguous; }

// A sequence base q fits a site or context base s when every base in q is
// also in s: (s AND q) = q. Compares n codes of `pattern` with `bases`.
inline bool fits(const unsigned char* pattern, const unsigned char* bases, int32_t n) {
  for (int32_t i = 0; i < n; ++i) {
    if ((pattern[i] & bases[i]) != bases[i]) return false;
  }
  return true;
}

// Where a site is stored: at its first cut, or nowhere (false) when no cut
// of the site lies on the molecule. Circular: the cut moves by whole lengths
// into 0 .. length; 0 and length themselves stay. Linear: the first cut is
// stored as it is, off the molecule too, as long as the site has a cut on
// the molecule (FindResultArray::PlaceCut decides), which for a dual cut may
// be its second cut alone.
inline bool storedCut(int64_t cut, const SearchPlanEntry& e, int64_t length, bool circular, int32_t& out) {
  if (circular) {
    if (cut < 0) {
      cut %= length;
      if (cut < 0) cut += length;
    } else if (cut > length) {
      cut = (cut - 1) % length + 1;
    }
  } else {
    const auto size = static_cast<int32_t>(length);
    int32_t place = 0;
    const bool onMolecule = FindResultArray::PlaceCut(cut, size, false, place) ||
                            (e.dualCut && FindResultArray::PlaceCut(cut + e.dualOffset, size, false, place));
    if (!onMolecule || cut < INT32_MIN || cut > INT32_MAX) return false;
  }
  out = static_cast<int32_t>(cut);
  return true;
}

}  // namespace

// Counting sort of the chunk's positions into 65 groups: the exact codons and
// one group for every ambiguous codon, whose positions are tested against
// every entry anyway.
void MakeSeqIndex(std::string_view codons, int32_t first, int32_t last, SeqIndex& index) {
  const auto* c = reinterpret_cast<const unsigned char*>(codons.data());
  const size_t n = last >= first ? static_cast<size_t>(last - first) + 1 : 0;
  index.m_start.fill(0);
  for (int32_t p = first; p <= last; ++p) ++index.m_start[static_cast<size_t>(groupOf(c[p - 1])) + 1];
  for (size_t g = 1; g < index.m_start.size(); ++g) index.m_start[g] += index.m_start[g - 1];
  if (index.m_positions.size() < n) index.m_positions.resize(n);
  std::array<int32_t, 66> next = index.m_start;
  for (int32_t p = first; p <= last; ++p) {
    index.m_positions[static_cast<size_t>(next[static_cast<size_t>(groupOf(c[p - 1]))]++)] = p;
  }
  index.m_count = n;
}

// The hot loop. For each entry in key order, the positions of the chunk whose
// codon equals its key are tested, then (first clone of an entry only) the
// ambiguous positions. A position p is the 1-based place of the key triplet;
// in the padded molecule the site then starts at byte pad + p - keyPos.
// A hit is stored as its cut position (see storedCut) and methylation flag;
// the cut is p - keyPos + cutPos, the cut after that many bases.
void FindSub(SearchPlan& plan, const SeqIndex& index) {
  const auto* match = reinterpret_cast<const unsigned char*>(plan.match.data());
  const auto* pool = reinterpret_cast<const unsigned char*>(plan.pool.data());
  const int64_t length = plan.length;
  const int64_t pad = plan.pad;
  const int32_t ambiguousBegin = index.Begin(SeqIndex::kAmbiguous);
  const int32_t ambiguousEnd = index.End(SeqIndex::kAmbiguous);

  for (const SearchPlanEntry& e : plan.entries) {
    const unsigned char* site = pool + e.siteBegin;
    FindResult& hits = *plan.results[static_cast<size_t>(e.result)];
    // Bases of the site after and before its key triplet.
    const int32_t afterKey = e.keyPos + 2;
    const int32_t beforeKey = e.keyPos - 1;
    // exactKey: the position's codon is this entry's key, so the triplet
    // already fits and only the rest of the site is compared; except on a
    // linear molecule's last two positions, whose codons wrap to its start.
    const auto test = [&](int32_t p, bool exactKey) {
      const int64_t siteStart = pad + p - e.keyPos;
      if (exactKey && (plan.circular || p <= length - 2)) {
        if (!fits(site + afterKey, match + siteStart + afterKey, e.siteLength - afterKey) ||
            !fits(site, match + siteStart, beforeKey)) {
          return;
        }
      } else if (!fits(site, match + siteStart, e.siteLength)) {
        return;
      }
      bool met = false;
      for (int32_t c = e.contextBegin; c < e.contextEnd && !met; ++c) {
        const SearchPlanContext& context = plan.contexts[static_cast<size_t>(c)];
        met = fits(pool + context.begin, match + siteStart - context.offset, context.length);
      }
      int32_t cut = 0;
      if (storedCut(static_cast<int64_t>(p) - e.keyPos + e.cutPos, e, length, plan.circular, cut)) hits.Add(cut, met);
    };
    for (int32_t place = index.Begin(e.key), end = index.End(e.key); place < end; ++place) test(index.Get(place), true);
    if (e.testsAmbiguous) {
      for (int32_t place = ambiguousBegin; place < ambiguousEnd; ++place) test(index.Get(place), false);
    }
    rb::YieldToScheduler();
  }
}

void Find_CutPos(const DNASequence& seq, const EnzymeArray& enzymes, bool circular, FindResultArray& results,
                 SearchProgress* progress) {
  // Codon numbers are what the join reads: a sequence without them (or with
  // a stale set) is not searched.
  const int64_t length = seq.seq_num3s.size() == seq.seq_nums.size() ? seq.Length() : 0;
  const int64_t chunkCount = std::max<int64_t>(1, (length + kChunkPositions - 1) / kChunkPositions);
  const int64_t chunkLength = (length + chunkCount - 1) / chunkCount;

  const std::unique_ptr<EnzymeArray> searchCatalogue = enzymes.Separate();
  SearchPlan plan(seq, *searchCatalogue, circular);
  if (progress) progress->Open("Searching...", static_cast<int32_t>(length));

  SeqIndex index;
  for (int64_t start = 1; start <= length; start += chunkLength) {
    const int64_t last = std::min(start + chunkLength - 1, length);
    MakeSeqIndex(seq.seq_num3s, static_cast<int32_t>(start), static_cast<int32_t>(last), index);
    FindSub(plan, index);
    if (progress) progress->SetValue(static_cast<int32_t>(std::min<int64_t>(start + chunkLength, INT32_MAX)));
    rb::YieldToScheduler();
  }

  if (progress) progress->SetMaximum(0);
  // Every searched enzyme has a result once a chunk was searched, hits or not.
  if (length > 0) results.data.insert(results.data.end(), plan.results.begin(), plan.results.end());
  results.Merge(static_cast<int32_t>(length), circular);
  if (progress) progress->Close();
}

}  // namespace Find_
