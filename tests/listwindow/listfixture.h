// Shared fixtures of the list-window tests: a small set of shown results
// with an isoschizomer group and enzymes without cuts, and a small
// catalogue whose sites can be placed in a sequence by hand.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/enzyme.h"
#include "core/enzymearray.h"
#include "core/findresult.h"
#include "core/findresultarray.h"
#include "core/search_fixtures.h"

namespace listtest {

// Names of the rows of an array, in order, joined by spaces.
inline std::string Names(const FindResultArray& a) {
  std::string out;
  for (const auto& r : a.data) out += (out.empty() ? "" : " ") + r->info->GetName();
  return out;
}

inline FindResultPtr Result(EnzymePtr e, std::vector<int32_t> cuts) {
  auto r = searchtest::ResultWith(std::move(e), cuts);
  double sum = 0;
  for (int32_t p : cuts) sum += p;
  r->aveLength = cuts.empty() ? 0.0 : sum / static_cast<double>(cuts.size());
  return r;
}

// Four enzymes of distinct six-base sites, for windows whose search must
// find a known handful of cuts.
inline std::shared_ptr<EnzymeArray> SiteCatalogue() {
  return searchtest::Catalogue({{.id = 1, .name = "EcoRI", .site = "GAATTC", .cutPos = 1},
                                {.id = 2, .name = "BamHI", .site = "GGATCC", .cutPos = 1},
                                {.id = 3, .name = "HindIII", .site = "AAGCTT", .cutPos = 1},
                                {.id = 4, .name = "PstI", .site = "CTGCAG", .cutPos = 5}});
}

// Packed search results:
//   EcoRI (id 1) cuts at 100 and 900 (2 cuts, mean 500)
//   BamHI (id 2) at 300
//   HindIII (id 3) and ApaI (id 7) do not cut
//   Sau3AI (id 4) at 200 and 400 (mean 300), the key of the group whose
//   other members are MboI (id 5) and DpnII (id 6)
inline std::shared_ptr<FindResultArray> PackedResults() {
  auto key = searchtest::Named(4, "Sau3AI");
  auto mbo = searchtest::Named(5, "MboI");
  auto dpn = searchtest::Named(6, "DpnII");
  key->SetHasIsoshizomers(true, true);
  mbo->SetHasIsoshizomers(true, false);
  dpn->SetHasIsoshizomers(true, false);
  key->AddIsoschizomer(mbo);
  key->AddIsoschizomer(dpn);
  auto a = std::make_shared<FindResultArray>();
  a->data = {Result(searchtest::Named(1, "EcoRI"), {100, 900}), Result(searchtest::Named(2, "BamHI"), {300}),
             Result(searchtest::Named(3, "HindIII"), {}), Result(key, {200, 400}),
             Result(searchtest::Named(7, "ApaI"), {})};
  return a;
}

}  // namespace listtest
