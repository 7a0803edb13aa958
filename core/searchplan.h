// The form in which one site search holds its catalogue and its molecule:
// built once per search from the search catalogue (every key an exact codon
// number), so the per-chunk loop reads flat arrays only.
//
// Entries stand in ascending key order (the search catalogue's key index). All
// site and methylation-context codes lie in one byte pool. The molecule is
// held padded: `pad` bytes before base 1 and after the last base. On a
// circular molecule the padding repeats the molecule, so a site or context
// that runs across the origin reads on into the other end; on a linear one it
// holds a code that fits no site base, so nothing reaches past either end.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/findresult.h"

class DNASequence;
class EnzymeArray;

struct SearchPlanEntry {
  int32_t key = 0;        // exact codon number 0..63 of the key triplet
  int32_t keyPos = 1;     // 1-based place of the key triplet in the site
  int32_t siteBegin = 0;  // site codes: pool bytes siteBegin .. + siteLength - 1
  int32_t siteLength = 0;
  int32_t cutPos = 0;
  bool dualCut = false;
  int32_t dualOffset = 0;    // second cut - first cut, for a dual cut
  int32_t contextBegin = 0;  // contexts contextBegin .. contextEnd - 1
  int32_t contextEnd = 0;
  int32_t result = 0;  // place in SearchPlan::results
  // The first clone of its catalogue entry: it alone tests the positions
  // whose codon is ambiguous, which every clone of the entry would match
  // alike.
  bool testsAmbiguous = true;
};

struct SearchPlanContext {
  int32_t begin = 0;  // pool offset of its codes
  int32_t length = 0;
  int32_t offset = 0;  // context bases before the site's first base
};

class SearchPlan {
 public:
  // The byte that pads a linear molecule: bit 4 lies in no site code, so it
  // fits nothing.
  static constexpr unsigned char kNoBase = 0x10;

  SearchPlan(const DNASequence& seq, EnzymeArray& searchCatalogue, bool circular);

  std::vector<SearchPlanEntry> entries;
  std::vector<SearchPlanContext> contexts;
  std::string pool;
  // One result per searched enzyme id, in search-catalogue order; every
  // clone of that id adds its hits to it.
  std::vector<FindResultPtr> results;

  std::string match;   // the padded molecule
  int64_t pad = 0;     // bytes before base 1 in match
  int32_t length = 0;  // bases of the molecule
  bool circular = false;

 private:
  void addEntries(EnzymeArray& searchCatalogue);
  void padMolecule(const std::string& codes);
};
