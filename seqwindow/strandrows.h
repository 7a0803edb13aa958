// The lower rows of a line of the sequence view: the complementary strand
// (show mode 1) or the translation of the sequence in its three reading
// frames, as amino acids (show mode 2) or as open-reading-frame marks (any
// other mode), each text standing under the bases it comes from.
#pragma once

#include <cstdint>
#include <string>

class StrPageData;

// The show modes of the sequence view.
constexpr int32_t ShowModeTwoChain = 1;
constexpr int32_t ShowModeAminoAcid = 2;
constexpr int32_t ShowModeORF = 4;

namespace StrandRows {

// The number of lower rows a line has in showMode: 1 or 3.
int32_t Count(int32_t showMode);

// Adds the lower rows of the line that starts at base lineStart (1-based)
// to page from row `row` on, top to bottom, and returns the row after them.
// letters are the whole sequence's bases as upper-case letters, lineWidth
// the bases per line. A frame row shows the codons of its frame, counted
// from base 1 of the sequence, that begin on this line; a codon may reach
// two bases into the next line, and bases left over at the end of the
// sequence show nothing. A conversion that meets no nucleotide letter
// leaves the row's text empty.
int32_t Add(StrPageData& page, int32_t row, int32_t showMode, int32_t lineStart, int32_t lineWidth,
            const std::string& letters);

}  // namespace StrandRows
