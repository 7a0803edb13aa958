// The site search: every recognition site of every enzyme of a catalogue in
// one sequence, linear or circular, each cut recorded with its methylation
// flag.
//
// The sequence is worked through in chunks of at most 1,000 positions. Each
// chunk's positions are ordered by the codon number that starts there, and
// that order is joined against the catalogue ordered by key codon, so an
// enzyme's full site test runs only where its key triplet occurs, plus at the
// few positions whose triplet holds an ambiguous base.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

class DNASequence;
class EnzymeArray;
class FindResultArray;
class SearchPlan;
class SearchProgress;

namespace Find_ {

// The positions of one chunk ordered by codon number: exact codons 0..63
// ascending, then every ambiguous one (&h80 and above); equal codons in
// ascending position. Filled again for each chunk without new allocation.
class SeqIndex {
 public:
  static constexpr int kAmbiguous = 64;  // the group of every ambiguous codon

  int32_t GetCount() const { return static_cast<int32_t>(m_count); }
  // The 1-based position at sorted place i.
  int32_t Get(int32_t i) const { return m_positions[static_cast<size_t>(i)]; }
  // Places begin(c) .. end(c) - 1 hold the positions of codon c (kAmbiguous:
  // the ambiguous ones, which follow all exact ones).
  int32_t Begin(int codon) const { return m_start[static_cast<size_t>(codon)]; }
  int32_t End(int codon) const { return m_start[static_cast<size_t>(codon) + 1]; }

 private:
  friend void MakeSeqIndex(std::string_view codons, int32_t first, int32_t last, SeqIndex& index);
  std::array<int32_t, 66> m_start{};
  std::vector<int32_t> m_positions;
  size_t m_count = 0;
};

// Indexes the places first..last (1-based) of a codon-number string.
void MakeSeqIndex(std::string_view codons, int32_t first, int32_t last, SeqIndex& index);

// Searches one chunk, given its position index; adds the hits to the plan's
// results.
void FindSub(SearchPlan& plan, const SeqIndex& index);

// The whole search: appends one result per searched enzyme to `results` and
// merges them. `progress` (may be null) shows "Searching..." with one step
// per chunk.
void Find_CutPos(const DNASequence& seq, const EnzymeArray& enzymes, bool circular, FindResultArray& results,
                 SearchProgress* progress = nullptr);

}  // namespace Find_
