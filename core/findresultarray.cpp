#include "core/findresultarray.h"

#include <algorithm>
#include <unordered_map>

#include "core/findresultsortfunc.h"
#include "foundation/dynarray_.h"
#include "framework/scheduler.h"

namespace {

int32_t upperBound(const std::vector<FindResultPtr>& data) { return static_cast<int32_t>(data.size()) - 1; }

// The cuts a result stands for on the molecule, counted and added site by
// site: each stored position is a site's first cut and, for a dual cut, its
// second cut lies dualOffset from it. On a linear molecule each cut that
// PlaceCut puts on the molecule adds at that place. On a circular one every
// cut counts, and each site adds where it lies: a single cut where PlaceCut
// puts it (a cut at the origin, stored as 0 or as the length, adds 0); a dual
// cut's two cuts taken around the site, the second beside the first, not
// wrapped, and then both moved by whole turns together until their mean lies
// on the molecule (0 <= mean < length). So a site across the origin stands
// beside it, and each site where it lies before the sites are averaged: on a
// circle of 300, AloI's cuts 282 and 314 (shown as 282 and 14) add as a site
// at 298; cuts 288 and 320 (20) add as a site at 4, and beside a site cutting
// 23 and 55 the two average 21.5, where turning the mean of all four cuts as
// they lie would give 171.5, across the circle. 64-bit: a genome's positions
// add up far beyond 32 bits, and a second cut past the length of a genome
// lies beyond them.
struct CutTally {
  int32_t count = 0;
  int64_t sum = 0;
};

// v brought by whole periods into 0 .. period - 1; unchanged for a period of
// 0 or less.
int64_t wrapInto(int64_t v, int64_t period) {
  if (period <= 0) return v;
  v %= period;
  return v < 0 ? v + period : v;
}

CutTally tallyCuts(const FindResult& r, int32_t seqLength, bool circular) {
  CutTally tally;
  int32_t place = 0;
  if (circular) {
    for (int32_t k = 0; k < r.GetPosCount(); ++k) {
      const int64_t first = r.GetPos(k);
      if (r.isDual) {
        // The two cuts add twice the site's mean, so a turn of the site is
        // two turns of their sum; a first cut stored as the length is one
        // turn from its place and drops out with the others.
        tally.count += 2;
        tally.sum += wrapInto(2 * first + r.dualOffset, 2 * static_cast<int64_t>(seqLength));
      } else {
        FindResultArray::PlaceCut(first, seqLength, true, place);  // always on a circle
        tally.count += 1;
        tally.sum += place;
      }
    }
    return tally;
  }
  const auto add = [&tally](int64_t cut) {
    ++tally.count;
    tally.sum += cut;
  };
  for (int32_t k = 0; k < r.GetPosCount(); ++k) {
    const int64_t first = r.GetPos(k);
    if (FindResultArray::PlaceCut(first, seqLength, false, place)) add(place);
    if (r.isDual && FindResultArray::PlaceCut(first + r.dualOffset, seqLength, false, place)) add(place);
  }
  return tally;
}

// The mean cut position of a tally: 0.0 without cuts. On a circular molecule
// every site adds on the molecule, so the mean lies in 0 <= mean < length;
// one within half a base before the origin is taken a turn back, to
// -0.5 <= mean < 0, so that it rounds, as FindResult::RoundedMean rounds, to
// the origin's 0 and never to the length: the circle's means lie in
// -0.5 <= mean < length - 0.5, and the map order takes such a mean with the
// origin, as the texts write it.
double meanOf(const CutTally& tally, int32_t seqLength, bool circular) {
  if (tally.count < 1) return 0.0;
  double mean = static_cast<double>(tally.sum) / static_cast<double>(tally.count);
  if (circular && seqLength > 0 && mean >= seqLength - 0.5) mean -= seqLength;
  return mean;
}

// For each place, the place of its unsymmetrical partner, or -1. Partners
// are the two results whose enzymes name each other's id as pair id, both
// non-palindromic; the first result of an id counts.
std::vector<int32_t> findPartners(const std::vector<FindResultPtr>& data) {
  std::unordered_map<int32_t, int32_t> placeOfId;
  placeOfId.reserve(data.size());
  for (size_t i = 0; i < data.size(); ++i) placeOfId.emplace(data[i]->info->id, static_cast<int32_t>(i));
  std::vector<int32_t> partner(data.size(), -1);
  for (size_t i = 0; i < data.size(); ++i) {
    const Enzyme& e = *data[i]->info;
    if (e.IsSymmetrical() || placeOfId.at(e.id) != static_cast<int32_t>(i)) continue;
    const auto found = placeOfId.find(e.unsymmetrical_pair_id);
    if (found == placeOfId.end() || found->second == static_cast<int32_t>(i)) continue;
    const Enzyme& other = *data[static_cast<size_t>(found->second)]->info;
    if (!other.IsSymmetrical() && other.unsymmetrical_pair_id == e.id) partner[i] = found->second;
  }
  return partner;
}

}  // namespace

void FindResultArray::Merge(int32_t seqLength, bool circular) {
  FindResult_IdSortFunc byId(*this);
  DynArray_::DynArray_Sort(0, upperBound(data), byId);
  foldRuns();
  scoreResults(seqLength, circular);
}

// Folds every run of one id into its first entry, then sorts that entry's
// positions and removes repeats: of equal positions the first in sorted order
// (the unflagged one, when there is one) survives.
void FindResultArray::foldRuns() {
  size_t kept = 0;
  for (size_t i = 0; i < data.size(); ++kept) {
    FindResultPtr first = data[i];
    size_t j = i + 1;
    for (; j < data.size() && data[j]->info->id == first->info->id; ++j) {
      const FindResult& other = *data[j];
      const int32_t n = other.GetPosCount();
      first->ReservePos(first->GetPosCount() + n);
      for (int32_t k = 0; k < n; ++k) first->AppendPos(other.GetPos(k), other.IsMet(k));
      rb::YieldToScheduler();
    }
    first->SortPos();
    first->RemoveRepeatedPos();
    first->count = first->GetPosCount();
    first->score = first->count;
    data[kept] = std::move(first);
    i = j;
    rb::YieldToScheduler();
  }
  data.resize(kept);
}

// The cut number of a result (of a pair: of both together) is the number of
// its cuts on the molecule; the mean averages them as tallyCuts adds them. A
// result without any cut there has cut number 0 and mean 0.0.
void FindResultArray::scoreResults(int32_t seqLength, bool circular) {
  const std::vector<int32_t> partner = findPartners(data);
  for (size_t i = 0; i < data.size(); ++i) {
    FindResult& r = *data[i];
    const int32_t j = partner[i];
    if (j >= 0 && static_cast<size_t>(j) < i) continue;  // scored with its partner
    CutTally cuts = tallyCuts(r, seqLength, circular);
    FindResult* r2 = j >= 0 ? data[static_cast<size_t>(j)].get() : nullptr;
    if (r2) {
      const CutTally more = tallyCuts(*r2, seqLength, circular);
      cuts.count += more.count;
      cuts.sum += more.sum;
    }
    r.score = cuts.count;
    r.aveLength = meanOf(cuts, seqLength, circular);
    if (r2) {
      r2->score = r.score;
      r2->aveLength = r.aveLength;
    }
    rb::YieldToScheduler();
  }
}

void FindResultArray::SortScore() {
  FindResult_ScoreSortFunc order(*this);
  DynArray_::DynArray_Sort(0, upperBound(data), order);
}

void FindResultArray::SortName(bool hideZero) {
  FindResult_NameSortFunc order(*this, hideZero);
  DynArray_::DynArray_Sort(0, upperBound(data), order);
}

void FindResultArray::SortCount(bool hideZero) {
  FindResult_CountSortFunc order(*this, hideZero);
  DynArray_::DynArray_Sort(0, upperBound(data), order);
}

int32_t FindResultArray::GetZeroCount() const {
  int32_t zeros = 0;
  for (const FindResultPtr& r : data)
    if (r->score == 0) ++zeros;
  return zeros;
}

bool FindResultArray::PlaceCut(int64_t p, int32_t seqLength, bool circular, int32_t& place) {
  if (seqLength > 0 && circular) {
    p %= seqLength;
    if (p < 0) p += seqLength;
  } else if (seqLength > 0 && (p <= 0 || p >= seqLength)) {
    return false;
  }
  place = static_cast<int32_t>(p);
  return true;
}

std::unique_ptr<FindResultArray> FindResultArray::Separate(int32_t seqLength, bool circular) const {
  auto cuts = std::make_unique<FindResultArray>();
  for (const FindResultPtr& source : data) {
    const FindResult& r = *source;
    for (int32_t k = 0; k < r.GetPosCount(); ++k) {
      int32_t p = 0;
      if (PlaceCut(r.GetPos(k), seqLength, circular, p)) {
        auto first = std::make_shared<FindResult>(r.info);
        first->Add(p, r.IsMet(k));
        cuts->data.push_back(std::move(first));
      }
      if (r.isDual && PlaceCut(static_cast<int64_t>(r.GetPos(k)) + r.dualOffset, seqLength, circular, p)) {
        auto second = std::make_shared<FindResult>(r.info);
        second->Add(p, r.IsMet(k));
        second->dualOffset = r.dualOffset;
        second->isDual = true;
        cuts->data.push_back(std::move(second));
      }
      rb::YieldToScheduler();
    }
    rb::YieldToScheduler();
  }
  FindResult_PosSortFunc byPosition(*cuts);
  DynArray_::DynArray_Sort(0, upperBound(cuts->data), byPosition);
  return cuts;
}

std::unique_ptr<FindResultArray> FindResultArray::MargeUnsymmetrical() const {
  const std::vector<int32_t> partner = findPartners(data);
  auto joined = std::make_unique<FindResultArray>();
  joined->data.reserve(data.size());
  for (size_t i = 0; i < data.size(); ++i) {
    const FindResultPtr& r = data[i];
    const int32_t j = partner[i];
    const bool firstOrientation = j >= 0 && r->info->id < r->info->unsymmetrical_pair_id;
    if (firstOrientation) {
      FindResultPtr c = r->Clone();
      const FindResult& r2 = *data[static_cast<size_t>(j)];
      c->ReservePos(c->GetPosCount() + r2.GetPosCount());
      for (int32_t k = 0; k < r2.GetPosCount(); ++k) c->Add(r2.GetPos(k), r2.IsMet(k));
      c->SortPos();
      // Add counted the partner's sites; the cut number stays the common
      // one the merge gave both, which counts only cuts on the molecule.
      c->score = r->score;
      joined->data.push_back(std::move(c));
    } else if (j < 0) {
      joined->data.push_back(r);
    }
    // else: the second orientation, joined into its partner's result.
    rb::YieldToScheduler();
  }
  return joined;
}

std::unique_ptr<FindResultArray> FindResultArray::UnpackIsoschzomer() const {
  auto unpacked = std::make_unique<FindResultArray>();
  for (const FindResultPtr& r : data) {
    unpacked->data.push_back(r);
    const Enzyme& e = *r->info;
    if (e.IsKeyIsoshizomer()) {
      for (int32_t k = 0; k < e.GetIsoschiozmerCount(); ++k) {
        FindResultPtr member = r->Clone();
        member->info = e.GetIsoschizomer(k);
        unpacked->data.push_back(std::move(member));
      }
    }
    rb::YieldToScheduler();
  }
  return unpacked;
}

std::unique_ptr<FindResultArray> FindResultArray::PackIsoschzomer() const {
  auto packed = std::make_unique<FindResultArray>();
  for (const FindResultPtr& r : data) {
    const Enzyme& e = *r->info;
    if (!e.IsIsoschizomer() || e.IsKeyIsoshizomer()) packed->data.push_back(r);
    rb::YieldToScheduler();
  }
  return packed;
}
