// Shared fixtures of the information-window tests: results built cut by
// cut, with methylation flags and dual cuts, and a source of results for
// the group model.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/enzyme.h"
#include "core/findresult.h"
#include "core/findresultarray.h"

namespace infotest {

struct Cut {
  int32_t pos;
  bool met = false;
};

inline EnzymePtr Enz(int32_t id, const std::string& name, const std::string& cc = "") {
  auto e = std::make_shared<Enzyme>();
  e->id = id;
  e->SetName(name);
  e->SetCC(cc);
  return e;
}

// A result of the enzyme with these stored cuts (kept as given: repeats and
// positions outside the molecule included).
inline FindResultPtr Result(EnzymePtr e, const std::vector<Cut>& cuts, int32_t dualOffset = 0) {
  auto r = std::make_shared<FindResult>(std::move(e));
  r->isDual = dualOffset != 0;
  r->dualOffset = dualOffset;
  for (const Cut& c : cuts) r->Add(c.pos, c.met);
  return r;
}

inline FindResultPtr Result(const std::string& name, const std::vector<Cut>& cuts, int32_t dualOffset = 0) {
  static int32_t nextId = 1000;
  return Result(Enz(nextId++, name), cuts, dualOffset);
}

// A source array of results named as given, each cutting once at 100 x its
// place (1-based).
inline std::shared_ptr<FindResultArray> Source(const std::vector<std::string>& names) {
  auto a = std::make_shared<FindResultArray>();
  int32_t id = 1;
  for (const std::string& n : names) {
    a->data.push_back(Result(Enz(id, n), {{100 * id}}));
    ++id;
  }
  return a;
}

}  // namespace infotest
