// Small builders for the search and result tests. They make sequences and
// enzyme entries straight from letters with their own code table, so the
// fixtures do not depend on the code under test.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/dnasequence.h"
#include "core/enzyme.h"
#include "core/findresult.h"

namespace searchtest {

// Nucleotide code of one letter (A 1, C 2, G 4, T/U 8, ambiguity letters the
// union, N X - 15); 0 for anything else.
inline unsigned char Code(char letter) {
  switch (letter & ~0x20) {
    case 'A':
      return 1;
    case 'C':
      return 2;
    case 'G':
      return 4;
    case 'T':
    case 'U':
      return 8;
    case 'M':
      return 3;
    case 'R':
      return 5;
    case 'W':
      return 9;
    case 'S':
      return 6;
    case 'Y':
      return 10;
    case 'K':
      return 12;
    case 'V':
      return 7;
    case 'H':
      return 11;
    case 'D':
      return 13;
    case 'B':
      return 14;
    case 'N':
    case 'X':
      return 15;
    default:
      return letter == '-' ? 15 : 0;
  }
}

inline std::string Codes(std::string_view letters) {
  std::string codes;
  for (char c : letters) codes.push_back(static_cast<char>(Code(c)));
  return codes;
}

// Codon number at every position, wrapping past the end: A 0 C 1 G 2 T 3,
// first base lowest; a triplet with a code that is not one base gives the
// first code with bit &h80.
inline std::string Codons(const std::string& codes) {
  const auto single = [](unsigned char c) { return c == 1 ? 0 : c == 2 ? 1 : c == 4 ? 2 : c == 8 ? 3 : -1; };
  std::string codons(codes.size(), '\0');
  for (size_t i = 0; i < codes.size(); ++i) {
    const auto a = static_cast<unsigned char>(codes[i]);
    const int b1 = single(a);
    const int b2 = single(static_cast<unsigned char>(codes[(i + 1) % codes.size()]));
    const int b3 = single(static_cast<unsigned char>(codes[(i + 2) % codes.size()]));
    codons[i] = static_cast<char>(b1 < 0 || b2 < 0 || b3 < 0 ? (a | 0x80) : b1 + 4 * b2 + 16 * b3);
  }
  return codons;
}

inline DNASequence SequenceOfCodes(const std::string& codes) {
  DNASequence seq;
  seq.seq_nums = codes;
  seq.seq_num3s = Codons(codes);
  return seq;
}

inline DNASequence Sequence(std::string_view letters) { return SequenceOfCodes(Codes(letters)); }

// An entry with its key triplet at the site's first base (or at keyPos),
// palindromic when pairId is negative, cutting twice when cutPos2 is given.
struct EnzymeFields {
  int32_t id = 1;
  std::string name = "E1";
  std::string site = "GAATTC";
  int32_t cutPos = 1;
  int32_t pairId = -1;
  int32_t keyPos = 1;
  bool dual = false;
  int32_t cutPos2 = 0;
  int32_t pairOffset = 0;
  // Methylation contexts as letters, each with the bases before the site.
  std::vector<std::pair<std::string, int32_t>> contexts = {};
};

inline EnzymePtr MakeEnzyme(const EnzymeFields& s) {
  auto e = std::make_shared<Enzyme>();
  e->id = s.id;
  e->SetName(s.name);
  e->seq_nums = Codes(s.site);
  e->seq_length = static_cast<int32_t>(e->seq_nums.size());
  e->seq_text = s.site;
  e->key_pos = s.keyPos;
  const std::string tripletCodes = e->seq_nums.substr(static_cast<size_t>(s.keyPos) - 1, 3);
  e->key = static_cast<unsigned char>(Codons(tripletCodes + std::string(1, '\0'))[0]);
  e->cut_pos = s.cutPos;
  e->unsymmetrical_pair_id = s.pairId;
  e->pair_offset = s.pairOffset;
  e->SetIsSymmetrical(s.pairId < 0);
  e->SetIsDualCut(s.dual);
  e->cut_pos2 = s.cutPos2;
  for (const auto& [letters, offset] : s.contexts) {
    e->m_met.push_back(Codes(letters));
    e->m_metOffset.push_back(offset);
  }
  return e;
}

// A bare entry for result tests: id, name and flags only.
inline EnzymePtr Named(int32_t id, std::string name, int32_t pairId = -1) {
  return MakeEnzyme({.id = id, .name = std::move(name), .pairId = pairId});
}

inline FindResultPtr ResultWith(EnzymePtr e, const std::vector<int32_t>& positions, bool dual = false,
                                int32_t dualOffset = 0) {
  auto r = std::make_shared<FindResult>(std::move(e));
  r->isDual = dual;
  r->dualOffset = dualOffset;
  for (int32_t p : positions) r->Add(p, false);
  return r;
}

inline std::vector<int32_t> Positions(const FindResult& r) {
  std::vector<int32_t> out;
  for (int32_t k = 0; k < r.GetPosCount(); ++k) out.push_back(r.GetPos(k));
  return out;
}

}  // namespace searchtest

#include <gtest/gtest.h>

#include "core/enzymearray.h"
#include "core/find_.h"
#include "core/findresultarray.h"
#include "foundation/tandrel.h"

namespace searchtest {

// Binds the nucleotide plug-in, which the search catalogue's separation of
// ambiguous keys needs.
class SearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(BindTandrel(error)) << error;
  }
};

inline std::unique_ptr<EnzymeArray> Catalogue(const std::vector<EnzymeFields>& entries) {
  auto catalogue = std::make_unique<EnzymeArray>();
  for (const EnzymeFields& s : entries) catalogue->AddData(MakeEnzyme(s));
  return catalogue;
}

inline FindResultArray Search(const DNASequence& seq, const EnzymeArray& catalogue, bool circular) {
  FindResultArray results;
  Find_::Find_CutPos(seq, catalogue, circular, results);
  return results;
}

inline const FindResult* ResultOf(const FindResultArray& results, int32_t id) {
  for (const auto& r : results.data) {
    if (r->info->id == id) return r.get();
  }
  return nullptr;
}

// Cut positions of one id, each followed by "*" when methylation blocks it.
inline std::string CutsOf(const FindResultArray& results, int32_t id) {
  const FindResult* r = ResultOf(results, id);
  if (!r) return "no result";
  std::string out;
  for (int32_t k = 0; k < r->GetPosCount(); ++k) {
    out += (out.empty() ? "" : " ") + std::to_string(r->GetPos(k)) + (r->IsMet(k) ? "*" : "");
  }
  return out;
}

}  // namespace searchtest
