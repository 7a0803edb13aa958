// Set-up the benchmark programs share: binding the nucleotide plug-in,
// reading the shipped catalogue that lies beside the program, random
// molecules of fixed seed, and the checksum of a benchmark's answers.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>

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

// A checksum of a benchmark's answers: 64-bit FNV-1a over what is fed to it,
// in order, a number as its 8 bytes from the lowest up.
class AnswerChecksum {
 public:
  void Add(uint64_t value) {
    for (int i = 0; i < 8; ++i) Byte(static_cast<uint8_t>(value >> (8 * i)));
  }
  void AddBytes(std::string_view bytes) {
    for (const char c : bytes) Byte(static_cast<uint8_t>(c));
  }
  // One cut: its position and whether methylation blocks it.
  void AddCut(int64_t position, bool blocked) { Add(static_cast<uint64_t>(position) * 2 + (blocked ? 1 : 0)); }
  uint64_t Value() const { return sum_; }

 private:
  void Byte(uint8_t b) { sum_ = (sum_ ^ b) * 1099511628211ull; }
  uint64_t sum_ = 1469598103934665603ull;
};

// Prints the checksum in full as the run's label, after `note` if there is
// one. For answers that rest on the installed fonts, which no stored value
// can hold on every machine.
inline void ShowChecksum(benchmark::State& state, uint64_t checksum, std::string_view note = {}) {
  char text[40];
  std::snprintf(text, sizeof text, "checksum %016llx", static_cast<unsigned long long>(checksum));
  state.SetLabel(note.empty() ? std::string(text) : std::string(note) + " " + text);
}

// Prints the checksum as ShowChecksum does and holds it against the one
// stored beside the benchmark for its fixed seed: a different answer ends the
// run with an error, so it cannot pass as a fast one.
inline void ReportChecksum(benchmark::State& state, uint64_t checksum, uint64_t expected, std::string_view note = {}) {
  ShowChecksum(state, checksum, note);
  if (checksum != expected) {
    char text[80];
    std::snprintf(text, sizeof text, "checksum %016llx, expected %016llx", static_cast<unsigned long long>(checksum),
                  static_cast<unsigned long long>(expected));
    state.SkipWithError(text);
  }
}
