// The outcome of one site search over one sequence: one FindResult per
// searched enzyme once merged, and the arrays the windows show built from it
// (pairs joined, isoschizomers packed or unpacked, orders, per-cut split).
//
// Results are shared: an operation that passes a result on unchanged puts the
// same object in the new array. Merge changes the array in place; the others
// leave it unchanged and return a new array.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/findresult.h"

class FindResultArray {
 public:
  std::vector<FindResultPtr> data;

  // Folds the entries of one enzyme id into one, sorts its positions without
  // repeats and sets every cut number and mean cut position; the two entries
  // of an unsymmetrical pair (found by pair id) get one common cut number
  // and mean. Afterwards the results stand in ascending id order. The
  // results were found on a molecule of seqLength bases of the given
  // topology: a cut counts toward the cut number and the mean only where
  // PlaceCut puts it on that molecule. The mean adds it at that place, but
  // on a circular molecule each dual-cut site adds its two cuts taken around
  // it and moved together by whole turns onto the molecule, so a site across
  // the origin averages beside it; a circle's mean lies in -0.5 <= mean <
  // seqLength - 0.5, so that it rounds to a base of the molecule (see
  // FindResult).
  void Merge(int32_t seqLength, bool circular);

  // Map order: cut number (none last), mean cut position, id.
  void SortScore();
  // Name order, then id; with hideZero the results without cuts last.
  void SortName(bool hideZero);
  // Cut number, then name, then id; with hideZero the results without cuts last.
  void SortCount(bool hideZero);
  // The number of results without cuts. Menus and paints ask for it: it
  // yields nothing.
  int32_t GetZeroCount() const;
  // One result per single cut that lies on the molecule, placed by
  // PlaceCut, in position order.
  std::unique_ptr<FindResultArray> Separate(int32_t seqLength, bool circular) const;
  // Where a cut p (the cut after base p) lies on a molecule of seqLength
  // bases: true with `place` set, false when it lies off a linear molecule.
  // Circular: p wraps into 0 .. seqLength - 1, however far outside it lies.
  // Linear: a cut lies on the molecule only between two of its bases, 1 ..
  // seqLength - 1, and is then placed unchanged. A length of 0 or less
  // places p unchanged. Every reader of a result's cuts (the split, the cut
  // number, the windows) places them through this one rule.
  static bool PlaceCut(int64_t p, int32_t seqLength, bool circular, int32_t& place);

  // Each unsymmetrical pair joined into one result carrying the first
  // orientation's enzyme; an entry whose partner is absent passes alone.
  std::unique_ptr<FindResultArray> MargeUnsymmetrical() const;
  // Each key isoschizomer's result followed by a copy for every other member.
  std::unique_ptr<FindResultArray> UnpackIsoschzomer() const;
  // Without the results of group members that are not the key.
  std::unique_ptr<FindResultArray> PackIsoschzomer() const;

 private:
  void foldRuns();
  void scoreResults(int32_t seqLength, bool circular);
};
