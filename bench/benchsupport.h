// Set-up the benchmark programs share: binding the nucleotide plug-in,
// reading the shipped catalogue that lies beside the program, and random
// molecules of fixed seed.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>

#include "core/dnasequence.h"
#include "core/enzymearray.h"
#include "foundation/tandrel.h"
#include "framework/pluginhost.h"
#include "framework/realsqldatabase.h"
#include "orvanedbkey.h"

// True when the plug-in is bound; otherwise the benchmark is marked skipped
// with the reason.
inline bool TandrelBound(benchmark::State& state) {
  std::string error;
  if (BindTandrel(error)) return true;
  state.SkipWithError(error.c_str());
  return false;
}

// The shipped catalogue, read once per program; throws when the plug-in or
// enzyme.dat cannot be read.
inline std::shared_ptr<const EnzymeArray> ShippedCatalogue() {
  static std::shared_ptr<EnzymeArray> catalogue;
  if (!catalogue) {
    std::string error;
    if (!BindTandrel(error)) throw std::runtime_error("plug-in: " + error);
    auto db = std::make_shared<rb::REALSQLDatabase>();
    db->SetDatabaseFile(std::filesystem::path(rb::ApplicationFolder()) / "enzyme.dat");
    db->SetEncryptionKey(ORVANE_DB_KEY_VALUE);
    auto loaded = std::make_shared<EnzymeArray>();
    if (!db->Connect() || !loaded->Load(db)) throw std::runtime_error("cannot read enzyme.dat");
    catalogue = std::move(loaded);
  }
  return catalogue;
}

// A random molecule of `length` bases (seed 20261214), made once per length.
inline const DNASequence& RandomMolecule(int64_t length) {
  static std::map<int64_t, DNASequence> made;
  auto found = made.find(length);
  if (found == made.end()) {
    std::mt19937_64 random(20261214);
    std::string text(static_cast<size_t>(length), 'A');
    for (char& c : text) c = "ACGT"[random() & 3];
    found = made.emplace(length, DNASequence(text, "random")).first;
  }
  return found->second;
}
