// The site search with the shipped catalogue over random molecules (fixed
// seeds), linear and circular: search plus merge, as the list window runs it.
// Each run reports the hits, a checksum of every cut and flag, and hits per
// second beside its time.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/benchsupport.h"
#include "core/dnasequence.h"
#include "core/enzymearray.h"
#include "core/find_.h"
#include "core/findresultarray.h"

namespace {

void SearchMolecule(benchmark::State& state, bool circular) {
  const EnzymeArray& catalogue = *ShippedCatalogue();
  const DNASequence& seq = RandomMolecule(state.range(0));
  int64_t hits = 0;
  uint64_t checksum = 0;
  for (auto _ : state) {
    FindResultArray results;
    Find_::Find_CutPos(seq, catalogue, circular, results);
    hits = 0;
    checksum = 0;
    for (const FindResultPtr& r : results.data) {
      for (int32_t k = 0; k < r->GetPosCount(); ++k) {
        checksum = checksum * 1000003u + static_cast<uint64_t>(r->GetPos(k)) * 2 + (r->IsMet(k) ? 1 : 0);
      }
      hits += r->GetPosCount();
    }
    benchmark::DoNotOptimize(checksum);
  }
  state.counters["hits"] = static_cast<double>(hits);
  state.counters["checksum"] = static_cast<double>(checksum % 1000000007u);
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
