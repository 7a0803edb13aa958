/*
 * Builds enzyme entries and tests their sites against sequences held as nucleotide codes. A code
 * acts as a set of bases, so a fit is a bitwise subset test and ambiguous site letters need no
 * special case. Matching reports a cut position, and IsMethylation works back from that cut to the
 * site to test the stored contexts. SetDam and SetDcm derive those contexts by finding the site
 * inside them, so seq_nums must be set beforehand.
 */
#include "core/enzyme.h"

#include "core/enzyme_.h"
#include "core/enzymearray.h"
#include "foundation/tandrel.h"
#include "framework/exceptions.h"
#include "framework/rbstring.h"
#include "framework/scheduler.h"

namespace {

// Byte i (1-based) of a code string as an unsigned value; callers keep i
// within 1..size.
inline int byteAt(std::string_view s, int32_t i) { return static_cast<unsigned char>(s[static_cast<size_t>(i) - 1]); }

// A sequence base q fits a site (or context) base s when every base in q is
// also in s.
inline bool fits(int q, int s) { return (s & q) == q; }

}  // namespace

Enzyme::Enzyme() = default;

// Delegates to the dual-cut constructor, which sets the dual-cut flag, and then clears it again.
Enzyme::Enzyme(int32_t id, int32_t pairId, std::string_view name, std::string_view seq, int32_t cutPos)
    : Enzyme(id, pairId, name, seq, cutPos, 0) {
  SetIsDualCut(false);
}

Enzyme::Enzyme(int32_t id, int32_t pairId, std::string_view name, std::string_view seq, int32_t cutPos,
               int32_t cutPos2) {
  flags = 0;
  SetIsDualCut(true);
  SetIsSymmetrical(pairId < 0);
  this->id = id;
  this->name = std::string(name);
  seq_nums = DNASeq_SeqStrToNums(std::string(seq));
  seq_length = static_cast<int32_t>(seq_nums.size());
  cut_pos = cutPos;
  cut_pos2 = cutPos2;
  unsymmetrical_pair_id = pairId;
  refreshNameWithCC();
  // Reads seq_nums, so it must follow the site's assignment above.
  SetupKey();
}

void Enzyme::SetIsSymmetrical(bool b) {
  if (b)
    flags |= FlagSymmetrical;
  else
    flags &= ~FlagSymmetrical;
}

void Enzyme::SetIsDualCut(bool b) {
  if (b)
    flags |= FlagDualCut;
  else
    flags &= ~FlagDualCut;
}

void Enzyme::SetHasIsoshizomers(bool has, bool isKey) {
  // Sets both bits first, then takes away what does not apply: a plain member keeps both, a key
  // loses FlagNonKey, and a non-member loses both along with its member list.
  flags |= FlagIsoschizomer | FlagNonKey;
  if (!has) {
    flags &= ~(FlagIsoschizomer | FlagNonKey);
    m_isoschizomers.clear();
  } else if (isKey) {
    flags &= ~FlagNonKey;
  }
}

// Compares outward from the key triplet in two runs, first to the site's end and then back to its
// start. The site matches only if both runs use up all their site bases; cut is left unchanged
// otherwise.
bool Enzyme::Matching(std::string_view seq, int32_t pos, int32_t& cut) const {
  // A key place outside the site would make both runs read past it.
  if (key_pos < 1 || key_pos > seq_length + 1) return false;
  const int32_t n = static_cast<int32_t>(seq.size());
  int32_t i = key_pos;
  int32_t j = pos;
  if (j < 1) return false;
  while (i <= seq_length && j <= n) {
    if (!fits(byteAt(seq, j), byteAt(seq_nums, i))) break;
    ++i;
    ++j;
    rb::YieldToScheduler();
  }
  // The run stopped early, at a base that does not fit or at the end of seq.
  if (i <= seq_length) return false;
  i = key_pos - 1;
  j = pos - 1;
  while (i >= 1 && j >= 1) {
    if (!fits(byteAt(seq, j), byteAt(seq_nums, i))) break;
    --i;
    --j;
    rb::YieldToScheduler();
  }
  if (i >= 1) return false;
  // pos - key_pos is the number of bases before the site. With pos 101, key_pos 1 and cut_pos 1,
  // the cut lies after base 101.
  cut = pos - key_pos + cut_pos;
  return true;
}

bool Enzyme::IsMethylation(std::string_view seq, int32_t cut) const {
  const int32_t n = static_cast<int32_t>(seq.size());
  for (size_t c = m_met.size(); c-- > 0;) {
    const std::string& context = m_met[c];
    const int32_t offset = c < m_metOffset.size() ? m_metOffset[c] : 0;
    // cut - cut_pos gives the bases before the site; going back by offset and adding 1 gives the
    // context's first base, 1-based. Cut 101, cut_pos 1 and offset 2 give 99, two bases before a
    // site that starts at 101.
    const int64_t start = static_cast<int64_t>(cut) - cut_pos - offset + 1;
    // This context would begin before the sequence, which does not wrap; a shorter lead-in may
    // still fit, so the other contexts are tried.
    if (start < 1) continue;
    const int32_t length = static_cast<int32_t>(context.size());
    int32_t k = 1;
    int64_t j = start;
    while (k <= length && j <= n) {
      if (!fits(byteAt(seq, static_cast<int32_t>(j)), byteAt(context, k))) break;
      ++k;
      ++j;
      rb::YieldToScheduler();
    }
    // One fitting context is enough. A context cut off by the end of seq leaves k at or below
    // length and does not count.
    if (k > length) return true;
  }
  return false;
}

void Enzyme::SetupKey() {
  const std::string codons = DNASeq3_SeqNumsToNumber3s(seq_nums);
  key = codons.empty() ? 0 : static_cast<unsigned char>(codons[0]);
  key_pos = 1;
}

int32_t Enzyme::TestMethylationSeq(std::string_view pattern, std::string_view text) {
  const int32_t p = static_cast<int32_t>(pattern.size());
  const int32_t t = static_cast<int32_t>(text.size());
  if (p > t) return -1;
  // Tries only starts where the whole pattern lies inside text: 6 text bases and a pattern of 4
  // give starts 1 to 3, returned as 0 to 2.
  for (int32_t s = 1; s <= t - p + 1; ++s) {
    int32_t k = 1;
    for (; k <= p; ++k) {
      const int textByte = byteAt(text, s + k - 1);
      rb::YieldToScheduler();
      if ((textByte & byteAt(pattern, k)) != textByte) break;
    }
    if (k > p) return s - 1;
    rb::YieldToScheduler();
  }
  return -1;
}

// Accepts a context only if both the methylation motif and this entry's site fit inside it. Both
// tests come before the two pushes, so a rejected text leaves m_met and m_metOffset at equal
// length and index c keeps naming the same context in both.
bool Enzyme::addMethylationContext(std::string_view text, std::string_view motif) {
  const std::string context = DNASeq_SeqStrToNums(Enzyme_ConvDNASeq(text));
  if (TestMethylationSeq(DNASeq_SeqStrToNums(std::string(motif)), context) < 0) return false;
  const int32_t offset = TestMethylationSeq(seq_nums, context);
  if (offset < 0) return false;
  m_met.push_back(context);
  m_metOffset.push_back(offset);
  return true;
}

namespace {

std::string& textSlot(std::array<std::string, 4>& texts, int index) {
  if (index < 0 || static_cast<size_t>(index) >= texts.size()) throw rb::OutOfBoundsException("methylation text index");
  return texts[static_cast<size_t>(index)];
}

}  // namespace

const EnzymePtr& Enzyme::GetIsoschizomer(int32_t i) const {
  if (i < 0 || static_cast<size_t>(i) >= m_isoschizomers.size())
    throw rb::OutOfBoundsException("Enzyme::GetIsoschizomer");
  return m_isoschizomers[static_cast<size_t>(i)];
}

bool Enzyme::SetDam(int index, std::string_view text) {
  // The text is kept even when no context can be derived from it and the result is False. A bad
  // index throws before anything changes.
  textSlot(dam, index) = std::string(text);
  if (text.empty()) return true;
  return addMethylationContext(text, "gatc");
}

bool Enzyme::SetDcm(int index, std::string_view text) {
  textSlot(dcm, index) = std::string(text);
  if (text.empty()) return true;
  return addMethylationContext(text, "ccwgg");
}

EnzymePtr Enzyme::Clone() const {
  // Every field is a value or a list of shared members: a plain copy gives
  // the clone lists of its own that hold the same member entries.
  return std::make_shared<Enzyme>(*this);
}

std::string Enzyme::GetNameWithCCLocal() const { return cc.empty() ? name : name + "/" + cc; }

// Both setters and the constructor end here, because GetNameWithCC and GetLengthWithCC return
// these cached values, which CutList sorts by. A direct write to name or cc does not update them.
void Enzyme::refreshNameWithCC() {
  m_nameWithCC = GetNameWithCCLocal();
  m_lengthWithCC = static_cast<int32_t>(m_nameWithCC.size());
}

void Enzyme::SetName(std::string_view s) {
  name = std::string(s);
  refreshNameWithCC();
}

void Enzyme::SetCC(std::string_view s) {
  cc = std::string(s);
  refreshNameWithCC();
}

bool Enzyme::ReconfIsoschizomers(const EnzymeArray& enzymes) {
  // Only a key holds a member list to repoint, so other entries succeed untouched.
  if (!IsKeyIsoshizomer()) return true;
  for (EnzymePtr& member : m_isoschizomers) {
    if (!member) return false;
    EnzymePtr found = enzymes.FindById(member->id);
    // A key (this entry included) would make groups hold each other in a
    // loop.
    if (!found || found->IsKeyIsoshizomer()) return false;
    member = std::move(found);
    rb::YieldToScheduler();
  }
  return true;
}
