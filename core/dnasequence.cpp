/*
 * Keeps a sequence's bases, codon numbers and orientation state in step. Each operation that
 * replaces seq_nums calls recomputeCodons afterwards, so seq_num3s matches the bases. Rotation is
 * counted from the unrotated order, which is why SetOrigin, Reverse and Complement go back to that
 * order first.
 */
#include "core/dnasequence.h"

#include <algorithm>

#include "foundation/tandrel.h"
#include "framework/rbstring.h"
#include "framework/scheduler.h"

DNASequence::DNASequence(std::string_view seqText, std::string_view name) {
  SetSequenceStr(seqText);
  SetName(name);
}

void DNASequence::recomputeCodons() { seq_num3s = DNASeq3_SeqNumsToNumber3s(seq_nums); }

void DNASequence::SetSequenceStr(std::string_view s) {
  seq_nums = DNASeq_SeqStrToNums(std::string(s));
  recomputeCodons();
  origin = 0;
  reversed = false;
  complemented = false;
}

std::string DNASequence::GetSequenceStr() const { return DNASeq_SeqNumsToStr(seq_nums); }

void DNASequence::SetOrigin(int32_t p) {
  const int64_t length = Length();
  if (length == 0) return;  // nothing to rotate
  // p counts from the base that is first now, so the current origin is added before ResetOrigin
  // clears it. With length 10, origin 8 and p 5, the sum 13 becomes 3.
  int64_t o = static_cast<int64_t>(origin) + p;
  ResetOrigin();
  // One modulo in place of the step-by-step normalisation: same result,
  // bounded time whatever p is.
  o %= length;
  // The remainder keeps the sign of its dividend: -13 % 10 is -3, which becomes 7.
  if (o < 0) o += length;
  rb::YieldToScheduler();
  if (o == 0) return;
  const size_t first = static_cast<size_t>(o);
  seq_nums = seq_nums.substr(first) + seq_nums.substr(0, first);
  recomputeCodons();
  origin = static_cast<int32_t>(o);
}

void DNASequence::ResetOrigin() {
  if (origin == 0) return;
  const size_t rotated = static_cast<size_t>(origin);
  // With 10 bases and origin 3, the original first three bases now sit at the end, from index 7,
  // and move back to the front.
  const size_t tail = seq_nums.size() - rotated;
  seq_nums = seq_nums.substr(tail) + seq_nums.substr(0, tail);
  recomputeCodons();
  origin = 0;
}

void DNASequence::Reverse() {
  ResetOrigin();
  seq_nums = DNASeq_toReverse(seq_nums);
  recomputeCodons();
  reversed = !reversed;
}

void DNASequence::Complement() {
  ResetOrigin();
  seq_nums = DNASeq_toComplement(seq_nums);
  recomputeCodons();
  complemented = !complemented;
}

DNASequence DNASequence::GetPartialSequence(int32_t from, int32_t to) const {
  // Callers pass a range inside the sequence; anything else is clamped to it
  // rather than read past either end.
  const int32_t length = Length();
  from = std::clamp(from, 0, length);
  to = std::clamp(to, from, length);
  // from 2 and to 5 take three bases, numbers 3 to 5, and add "(3-5)" to the name.
  const int32_t first = from + 1;
  const std::string text = rb::MidB(GetSequenceStr(), first, to - from);
  return DNASequence(text, name + "(" + rb::Str(first) + "-" + rb::Str(to) + ")");
}
