/*
 * Builds the display rows that stand below the bases of one line. Add cuts the bases it needs with
 * BasesFrom and converts them to number codes, then to a complement or to three translations;
 * RowOf packs each text with its column and flags for the page. Count has to agree with the number
 * of rows Add puts on the page.
 */
#include "seqwindow/strandrows.h"

#include <algorithm>
#include <memory>

#include "foundation/tandrel.h"
#include "framework/scheduler.h"
#include "views/strpagedata.h"

namespace StrandRows {

namespace {

std::unique_ptr<StrRowData> RowOf(std::string text, int32_t column, int32_t flags) {
  StringData item;
  item.SetData(std::move(text), column);
  item.SetFlags(flags);
  StrRowData row;
  row.AddData(item);
  return StrRowData::Packed(row);
}

// The bytes of letters from 1-based base `first`, at most count of them.
std::string BasesFrom(const std::string& letters, int64_t first, int64_t count) {
  const int64_t length = static_cast<int64_t>(letters.size());
  if (first < 1 || first > length || count <= 0) return {};
  return letters.substr(static_cast<size_t>(first - 1), static_cast<size_t>(std::min(count, length - first + 1)));
}

}  // namespace

int32_t Count(int32_t showMode) { return showMode == ShowModeTwoChain ? 1 : 3; }

int32_t Add(StrPageData& page, int32_t row, int32_t showMode, int32_t lineStart, int32_t lineWidth,
            const std::string& letters) {
  if (showMode == ShowModeTwoChain) {
    const std::string bases = BasesFrom(letters, lineStart, lineWidth);
    page.AddRow(row,
                RowOf(DNASeq_SeqNumsToStr(DNASeq_toComplement(DNASeq_SeqStrToNums(bases))), 15, StrFlagComplement));
    return row + 1;
  }
  // The line's bases and the two after them, for the codons that begin in
  // its last two bases.
  const std::string codes = DNASeq_SeqStrToNums(BasesFrom(letters, lineStart, static_cast<int64_t>(lineWidth) + 2));
  // Frames count from base 1, so a line starting inside a codon shifts them: lineStart 62 gives t
  // = 2 and offsets 2, 0, 1, which puts frame 0's first codon at base 64. t stays within 1 to 3,
  // so offset stays within 0 to 2.
  const int32_t t = 3 - static_cast<int32_t>((static_cast<int64_t>(lineStart) - 1) % 3);
  for (int32_t frame = 0; frame < 3; ++frame) {
    const int32_t offset = (t + frame) % 3;
    std::string text =
        showMode == ShowModeAminoAcid ? DNASeq3_SeqNumsToAmi(codes, offset) : DNASeq3_SeqNumsToAmiORF(codes, offset);
    page.AddRow(row + frame, RowOf(std::move(text), 15 + offset, 0));
    rb::YieldToScheduler();
  }
  return row + 3;
}

}  // namespace StrandRows
