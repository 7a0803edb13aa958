#include "core/methylationtexts.h"

#include <algorithm>
#include <array>

#include "core/enzyme.h"
#include "foundation/tandrel.h"

namespace {

struct Motif {
  std::string_view letters;
  // 0-based places of the motif whose base is methylated on the top strand
  // or pairs with the methylated base of the bottom strand.
  std::array<int, 2> methylated;
};

constexpr Motif kDam{"GATC", {1, 2}};
constexpr Motif kDcm{"CCWGG", {1, 3}};

std::string codesOf(std::string_view letters) { return DNASeq_SeqStrToNums(std::string(letters)); }

}  // namespace

std::string MethylationLetter(int code) {
  static constexpr std::array<int, 4> kBases{1, 2, 4, 8};
  std::string bases;
  for (const int base : kBases) {
    if (code & base) bases.push_back(static_cast<char>(DNASeq_NumberToChar(base)));
  }
  if (bases.size() == 2) return std::string("(") + bases[0] + "/" + bases[1] + ")";
  return std::string(1, static_cast<char>(DNASeq_NumberToChar(code)));
}

std::vector<std::string> MethylationTexts(std::string_view site, Methylase methylase, size_t maxTexts) {
  const Motif& motif = methylase == Methylase::Dam ? kDam : kDcm;
  const std::string siteCodes = codesOf(site);
  const std::string motifCodes = codesOf(motif.letters);
  const int length = static_cast<int>(siteCodes.size());
  const int motifLength = static_cast<int>(motifCodes.size());
  std::vector<std::string> texts;
  if (length == 0 || motifLength == 0) return texts;

  // start: the site place (0-based, may be negative) of the motif's first base.
  for (int start = 1 - motifLength; start < length && texts.size() < maxTexts; ++start) {
    bool agrees = true;
    bool methylatedInside = false;
    for (int m = 0; m < motifLength && agrees; ++m) {
      const int place = start + m;
      if (place < 0 || place >= length) continue;
      agrees = (siteCodes[place] & motifCodes[m]) != 0;
      if (std::find(motif.methylated.begin(), motif.methylated.end(), m) != motif.methylated.end())
        methylatedInside = true;
    }
    if (!agrees || !methylatedInside) continue;

    // The context runs over site and motif; where both lie, only the bases
    // both allow.
    const int first = std::min(0, start);
    const int last = std::max(length, start + motifLength);
    std::string context;
    std::string text;
    for (int place = first; place < last; ++place) {
      int code = 15;
      if (place >= 0 && place < length) code &= siteCodes[place];
      if (place >= start && place < start + motifLength) code &= motifCodes[place - start];
      context.push_back(static_cast<char>(code));
      text += MethylationLetter(code);
    }
    if (Enzyme::TestMethylationSeq(siteCodes, context) != -first) continue;
    texts.push_back(std::move(text));
  }
  return texts;
}
