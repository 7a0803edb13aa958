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
  int32_t score = 0;       // cut number: count, doubled for a dual cut
  EnzymePtr info;          // the entry these hits belong to (shared)
  double aveLength = 0.0;  // mean cut position, set by the merge
  // In search results: a stored position p stands for the cuts p and
  // p + dualOffset. In the per-cut split: this result is a site's second cut.
  bool isDual = false;
  int32_t dualOffset = 0;  // cut_pos2 - cut_pos of the entry

  explicit FindResult(EnzymePtr e);

  // Records one hit: appends the record, raises count, sets score.
  void Add(int32_t pos, bool met);
  // Appends one record without touching count or score.
  void AppendPos(int32_t pos, bool met);
  // A new result with the same entry, values and a copy of the records.
  FindResultPtr Clone() const;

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
