// The site search with the shipped catalogue over random molecules (fixed
// seeds), linear and circular: search plus merge, as the list window runs it.
// Each run reports the hits, a checksum of every cut and flag (an error when it
// is not the one stored for its molecule), and hits per second beside its
// time.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <utility>

#include "bench/benchsupport.h"
#include "core/dnasequence.h"
#include "core/enzymearray.h"
#include "core/find_.h"
#include "core/findresultarray.h"

namespace {

// The checksum of every cut and flag the shipped catalogue finds on the
// random molecule of each length (seed 20261214), linear and circular.
uint64_t Expected(bool circular, int64_t length) {
  static const std::map<std::pair<bool, int64_t>, uint64_t> expected = {
      {{false, 500'000}, 0xfacafdd5e1966953},    {{false, 5'000'000}, 0xe9188efbc7f3373f},
      {{false, 50'000'000}, 0x74e08afabed207a3}, {{true, 500'000}, 0x519bb359f3628643},
      {{true, 5'000'000}, 0x83627acadc592a6b},
  };
  const auto found = expected.find({circular, length});
  return found == expected.end() ? 0 : found->second;
}

void SearchMolecule(benchmark::State& state, bool circular) {
  const EnzymeArray& catalogue = *ShippedCatalogue();
  const DNASequence& seq = RandomMolecule(state.range(0));
  int64_t hits = 0;
  AnswerChecksum checksum;
  for (auto _ : state) {
    FindResultArray results;
    Find_::Find_CutPos(seq, catalogue, circular, results);
    hits = 0;
    checksum = AnswerChecksum();
    for (const FindResultPtr& r : results.data) {
      for (int32_t k = 0; k < r->GetPosCount(); ++k) checksum.AddCut(r->GetPos(k), r->IsMet(k));
      hits += r->GetPosCount();
    }
    benchmark::DoNotOptimize(checksum);
  }
  state.counters["hits"] = static_cast<double>(hits);
  ReportChecksum(state, checksum.Value(), Expected(circular, state.range(0)));
  state.counters["hits/s"] = benchmark::Counter(static_cast<double>(hits) * static_cast<double>(state.iterations()),
                                                benchmark::Counter::kIsRate);
  state.counters["bases/s"] = benchmark::Counter(
      static_cast<double>(state.range(0)) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_SearchLinear(benchmark::State& state) { SearchMolecule(state, false); }
void BM_SearchCircular(benchmark::State& state) { SearchMolecule(state, true); }

}  // namespace

BENCHMARK(BM_SearchLinear)->Arg(500'000)->Arg(5'000'000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SearchCircular)->Arg(500'000)->Arg(5'000'000)->Unit(benchmark::kMillisecond)->UseRealTime();
// A whole bacterial-to-small-eukaryote scale genome, once: time proportional
// to the length.
BENCHMARK(BM_SearchLinear)->Arg(50'000'000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
