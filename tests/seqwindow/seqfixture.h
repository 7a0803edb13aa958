// What the sequence-window tests share: the plug-in bound once, enzymes made
// by name and site, cut lists made from (enzyme, positions) pairs through
// the real per-cut split, and readers that turn rows into short texts.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/cutlist.h"
#include "core/enzyme.h"
#include "core/findresultarray.h"
#include "foundation/tandrel.h"
#include "framework/job.h"
#include "views/strpagedata.h"

namespace seqtest {

class SeqWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(BindTandrel(error)) << error;
  }
};

// An entry with a site and its top and bottom cut offsets.
inline EnzymePtr MakeEnzyme(int32_t id, const std::string& name, const std::string& site, int32_t cutPos,
                            int32_t pairOffset, const std::string& cc = "") {
  auto e = std::make_shared<Enzyme>(id, -1, name, site, cutPos);
  e->pair_offset = pairOffset;
  e->SetCC(cc);
  return e;
}

// A dual cutter: both cuts and both bottom-strand offsets.
inline EnzymePtr MakeDualEnzyme(int32_t id, const std::string& name, const std::string& site, int32_t cutPos,
                                int32_t pairOffset, int32_t cutPos2, int32_t pairOffset2) {
  auto e = std::make_shared<Enzyme>(id, -1, name, site, cutPos, cutPos2);
  e->pair_offset = pairOffset;
  e->pair_offset2 = pairOffset2;
  return e;
}

struct Hits {
  EnzymePtr enzyme;
  std::vector<int32_t> positions;  // stored cuts (the first cut of a dual cutter)
};

// The cuts of the hits as the sequence window gets them.
inline std::shared_ptr<CutList> CutsOf(const std::vector<Hits>& hits, int32_t length, bool circular) {
  FindResultArray results;
  for (const Hits& h : hits) {
    auto r = std::make_shared<FindResult>(h.enzyme);
    r->isDual = h.enzyme->IsDualCut();
    r->dualOffset = h.enzyme->cut_pos2 - h.enzyme->cut_pos;
    for (int32_t p : h.positions) r->Add(p, false);
    results.data.push_back(r);
  }
  // The list window's search splits them, in its job: splitting yields.
  const rb::Job search(nullptr);
  return std::shared_ptr<CutList>(CutList::Split(results, length, circular));
}

// A sequence of n bases repeating ACGT... from the letter pattern given.
inline std::string Bases(int32_t n, const std::string& pattern = "ACGTTGCA") {
  std::string s;
  for (int32_t i = 0; i < n; ++i) s += pattern[static_cast<size_t>(i) % pattern.size()];
  return s;
}

// Row r as "text@column" items separated by blanks; "-" for a blank row.
inline std::string RowText(const StrPageData& page, int32_t r) {
  const StrRowData* row = page.GetRow(r);
  if (row == nullptr) return "-";
  std::string out;
  for (int32_t i = 0; i < row->GetCount(); ++i) {
    if (!out.empty()) out += " ";
    out += std::string(row->GetText(i)) + "@" + std::to_string(row->GetX(i));
  }
  return out;
}

}  // namespace seqtest
