// CutList: the results of one site search split per cut, in position order,
// for the sequence window. It holds what FindResultArray::Separate gives, in
// the same order and with the cuts placed by the same rule
// (FindResultArray::PlaceCut), but packed: eight bytes a cut and one shared
// table of the results' entries, instead of one FindResult object per cut,
// so a genome's millions of cuts split in a fraction of the time and memory.
//
// Order: ascending position; at one position the shorter display name
// (Enzyme::GetNameWithCC) first, then display names in descending order
// (letter case ignored); ties keep the order of the source results, a site's
// first cut before its second.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/enzyme.h"

class FindResultArray;

class CutList {
 public:
  // Splits results (as the search made them) over a molecule of seqLength
  // bases: every stored cut of every result, and for a dual-cut result also
  // the cut dualOffset bases further, each placed by PlaceCut (wrapped on a
  // circular molecule, left out on a linear one when outside it).
  static std::unique_ptr<CutList> Split(const FindResultArray& results, int32_t seqLength, bool circular);

  int32_t GetCount() const { return static_cast<int32_t>(cuts_.size()); }
  // Cut i, 0 .. GetCount() - 1 (the caller's limit): the base after which it
  // lies, its entry, whether it is the second cut of a dual-cut site, and
  // whether methylation blocks its site.
  int32_t GetPos(int32_t i) const {
    return static_cast<int32_t>(static_cast<uint32_t>(cuts_[static_cast<size_t>(i)] >> 32) ^ kSignBit);
  }
  const Enzyme& GetEnzyme(int32_t i) const { return *source(i).info; }
  const EnzymePtr& GetInfo(int32_t i) const { return source(i).info; }
  bool IsDual(int32_t i) const { return (packed(i) & kDualBit) != 0; }
  bool IsMet(int32_t i) const { return (packed(i) & kMetBit) != 0; }
  // The dual-cut offset of a second cut's result; 0 for a first cut.
  int32_t GetDualOffset(int32_t i) const { return IsDual(i) ? source(i).dualOffset : 0; }

 private:
  // One searched result: its entry and dual offset.
  struct Source {
    EnzymePtr info;
    int32_t dualOffset = 0;
  };
  // One cut in 64 bits, so that plain numeric order is the cuts' order: its
  // position with the sign bit flipped (unsigned order is then signed order)
  // in the high half, and in the low half source index << 2 | dual << 1 |
  // met. Sources are numbered in the order of their display names, so the
  // low half orders the cuts of one position.
  static constexpr uint32_t kSignBit = 0x80000000u;
  static constexpr uint32_t kMetBit = 1;
  static constexpr uint32_t kDualBit = 2;
  static constexpr int kSourceShift = 2;
  static uint64_t Key(int32_t pos, uint32_t packed) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(pos) ^ kSignBit) << 32) | packed;
  }

  uint32_t packed(int32_t i) const { return static_cast<uint32_t>(cuts_[static_cast<size_t>(i)]); }
  const Source& source(int32_t i) const { return sources_[packed(i) >> kSourceShift]; }

  std::vector<Source> sources_;
  std::vector<uint64_t> cuts_;
};
