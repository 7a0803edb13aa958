// The hits of one enzyme entry in one site search: the cut positions found,
// each with its methylation flag, the number of hits, the cut number shown by
// the windows, the mean cut position, the dual-cut values and the entry.
//
// Position store: record i is a cut position (the cut lies after that base,
// bases counted from 1) in m_pos[i] and its methylation flag in m_met[i]
// (1 when Dam or Dcm methylation blocks the site, else 0): five bytes per
// record. The store grows geometrically, so appending is amortised constant
// time however many hits a genome gives.
//
// `count` and the number of records are separate counters: Add raises both,
// AppendPos and DelPos change only the records, and the merge sets `count`
// itself; after the merge they are equal.
//
// How a stored position stands for its cuts. A record is one site, stored at
// its first cut p; a dual-cut result's site also cuts at p + dualOffset.
// Each cut is put on the molecule by FindResultArray::PlaceCut, the one rule
// for it: on a circular molecule every cut wraps into 0 .. length - 1; on a
// linear one a cut lies on the molecule only between two of its bases
// (1 .. length - 1) and is left out otherwise. The search keeps a site when
// at least one of its cuts lies on the molecule, so on a linear molecule a
// dual-cut site can be stored at a first cut off the molecule (at or below 0,
// or at or past the length) with only its second cut on it. The search
// stores a circular molecule's first cuts in 0 .. length (a cut at the
// origin as 0 or as length, as the site's key position gives it). The cut
// number (`score`) counts the cuts that lie on the molecule, and the mean
// cut position averages them site by site: on a linear molecule where
// PlaceCut puts them; on a circular one each site where it lies, a single
// cut where PlaceCut puts it (a cut at the origin is 0 however stored) and a
// dual cut's two cuts taken around their site (the second beside the first,
// before 0 or past the length for a site across the origin) and moved
// together by whole turns until their mean lies on the molecule, so a site
// across the origin stands beside it, not mid-molecule. The mean is that of
// the sites' cuts; on a circle one within half a base before the origin is
// taken a turn back, so a circle's mean lies in -0.5 <= mean < length - 0.5
// and RoundedMean gives a base of the molecule, 0 .. length - 1.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/enzyme.h"

class FindResult;
using FindResultPtr = std::shared_ptr<FindResult>;

class FindResult {
 public:
  int32_t count = 0;       // hits (sites found)
  int32_t score = 0;       // cut number: the cuts on the molecule (see above)
  EnzymePtr info;          // the entry these hits belong to (shared)
  double aveLength = 0.0;  // mean cut position, set by the merge (see above)
  // In search results: a stored position p stands for the cuts p and
  // p + dualOffset, each where PlaceCut puts it. In the per-cut split: this
  // result is a site's second cut.
  bool isDual = false;
  int32_t dualOffset = 0;  // cut_pos2 - cut_pos of the entry

  explicit FindResult(EnzymePtr e);

  // Records one hit: appends the record, raises count, sets score.
  void Add(int32_t pos, bool met);
  // Appends one record without touching count or score.
  void AppendPos(int32_t pos, bool met);
  // A new result with the same entry, values and a copy of the records.
  FindResultPtr Clone() const;
  // The mean cut position as a whole base, what the texts write as the
  // average: rounded half up (on a linear molecule, whose means are
  // positive, half away from zero), so a circle's mean rounds to 0 ..
  // length - 1. 0 for a mean that is not a number.
  int64_t RoundedMean() const;

  int32_t GetPosCount() const { return static_cast<int32_t>(m_pos.size()); }
  // i in 0 .. GetPosCount() - 1 (caller's limit).
  int32_t GetPos(int32_t i) const { return m_pos[static_cast<size_t>(i)]; }
  bool IsMet(int32_t i) const { return (m_met[static_cast<size_t>(i)] & 1) != 0; }

  // Ascending by position; at equal positions an unflagged record first.
  void SortPos();
  // Removes record i; later records move down. count is not changed.
  void DelPos(int32_t i);
  // Removes every record whose position equals the one before it (on sorted
  // records: keeps the first of each run). Returns how many were removed.
  int32_t RemoveRepeatedPos();
  // Room for n records in all, so a known number of appends does not grow.
  void ReservePos(int32_t n);

 private:
  std::vector<int32_t> m_pos;
  std::vector<uint8_t> m_met;
};
