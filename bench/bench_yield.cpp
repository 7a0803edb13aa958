// The cost of the cooperative yield where the program pays it: with the
// event pump installed at the program's interval, inside a job. A bare loop
// of yields gives the cost of one, and the site search, which yields at
// every base it compares, what that cost makes of the hottest loop (its
// checksum is the plain search's). The pump does nothing but count its
// turns, so that only the yield is timed.
#include <benchmark/benchmark.h>

#include <map>
#include <utility>

#include "bench/benchsupport.h"
#include "core/dnasequence.h"
#include "core/enzymearray.h"
#include "core/find_.h"
#include "core/findresultarray.h"
#include "framework/job.h"
#include "framework/scheduler.h"

namespace {

// A pump that counts its turns, installed at the program's interval inside
// a job for as long as it lives.
class CountedPump {
 public:
  CountedPump() {
    rb::SetEventPump([this] { ++turns_; });
  }
  ~CountedPump() { rb::SetEventPump(nullptr); }
  CountedPump(const CountedPump&) = delete;
  CountedPump& operator=(const CountedPump&) = delete;
  int64_t Turns() const { return turns_; }

 private:
  rb::Job job_{nullptr};
  int64_t turns_ = 0;
};

void BM_Yield(benchmark::State& state) {
  CountedPump pump;
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) rb::YieldToScheduler();
  }
  state.SetItemsProcessed(state.iterations() * 1000);
  state.counters["turns"] = static_cast<double>(pump.Turns());
}

// The checksum of every cut and flag the plain search finds (bench_search).
uint64_t Expected(int64_t length) {
  static const std::map<int64_t, uint64_t> expected = {{500'000, 0xfacafdd5e1966953}};
  const auto found = expected.find(length);
  return found == expected.end() ? 0 : found->second;
}

void BM_SearchWithThePump(benchmark::State& state) {
  const EnzymeArray& catalogue = *ShippedCatalogue();
  const DNASequence& seq = RandomMolecule(state.range(0));
  CountedPump pump;
  AnswerChecksum checksum;
  for (auto _ : state) {
    FindResultArray results;
    Find_::Find_CutPos(seq, catalogue, false, results);
    checksum = AnswerChecksum();
    for (const FindResultPtr& r : results.data) {
      for (int32_t k = 0; k < r->GetPosCount(); ++k) checksum.AddCut(r->GetPos(k), r->IsMet(k));
    }
    benchmark::DoNotOptimize(checksum);
  }
  ReportChecksum(state, checksum.Value(), Expected(state.range(0)));
  state.counters["turns/s"] = benchmark::Counter(static_cast<double>(pump.Turns()), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_Yield)->UseRealTime();
BENCHMARK(BM_SearchWithThePump)->Arg(500'000)->Unit(benchmark::kMillisecond)->UseRealTime();
