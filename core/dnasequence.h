// One DNA sequence in memory: its name, its bases as nucleotide codes, the
// codon number of every position, and how it has been rotated, reversed and
// complemented since its text was set.
//
// Every change rebuilds the codes as a whole and recomputes the codon numbers
// through the plug-in (linear in the length); nothing is updated in place.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class DNASequence {
 public:
  // The bases as nucleotide codes, one byte per base, in the current rotation
  // and orientation; its byte length is the sequence length.
  std::string seq_nums;
  // The codon number of every position of seq_nums, computed as circular (the
  // last two positions wrap to the start).
  std::string seq_num3s;
  std::string name;
  // 0-based offset, in the unrotated sequence, of the base that is first now.
  int32_t origin = 0;
  bool reversed = false;
  bool complemented = false;

  DNASequence() = default;
  DNASequence(std::string_view seqText, std::string_view name);

  // Sets the bases from letters (nucleotide letters and "-"); any other
  // character leaves the sequence empty. Resets rotation and both flags.
  void SetSequenceStr(std::string_view s);
  // The bases as upper-case letters in the current rotation and orientation.
  std::string GetSequenceStr() const;

  const std::string& GetName() const { return name; }
  void SetName(std::string_view s) { name = std::string(s); }

  // Makes the base at 0-based offset p of the current sequence the first one.
  // Does nothing on an empty sequence.
  void SetOrigin(int32_t p);
  void ResetOrigin();
  int32_t GetOrigin() const { return origin; }

  // Both first restore the unrotated order and leave it unrotated.
  void Reverse();
  void Complement();
  bool IsReversed() const { return reversed; }
  bool IsComplemented() const { return complemented; }

  // A new, unrotated sequence of the bases of the range (from, to): from bases
  // before it, to the 1-based number of its last base. Its name is this name
  // followed by "(first-last)". A range reaching outside the sequence is
  // clamped to it; an empty range gives an empty sequence.
  DNASequence GetPartialSequence(int32_t from, int32_t to) const;

  int32_t Length() const { return static_cast<int32_t>(seq_nums.size()); }

 private:
  void recomputeCodons();
};
