// The Dam and Dcm methylation texts of a recognition site: every context in
// which the methylase's motif overlaps the site so that a methylated base
// lies inside the site, written in site letters with "(x/y)" for a place
// that may hold either of two bases. Enzyme::SetDam and SetDcm turn such a
// text back into a methylation context.
#pragma once

#include <string>
#include <string_view>
#include <vector>

enum class Methylase {
  Dam,  // GATC, the adenine of either strand methylated
  Dcm,  // CC(A/T)GG, the inner cytosine of either strand methylated
};

// The texts for site (IUPAC letters), motif placements from left to right,
// at most maxTexts of them. A placement whose text would hold the site at
// another place first (so that the context's offset would be misread) is
// left out, as is any placement where motif and site cannot agree.
std::vector<std::string> MethylationTexts(std::string_view site, Methylase methylase, size_t maxTexts = 4);

// One nucleotide code as a letter of the texts: a single base as its letter,
// two bases as "(x/y)" in the order A, C, G, T, three or four as the IUPAC
// letter.
std::string MethylationLetter(int code);
