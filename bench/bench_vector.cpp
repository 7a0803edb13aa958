// The restriction map of a whole genome as one page: the shipped catalogue's
// results on a random 5 Mb molecule (fixed seed), isoschizomers packed and
// results without cuts left out (271 rows, 3.2 million cuts), laid out as
// the list-window image lays its map out (bench/maprowpage.h), then written
// as a 16-bit PNG and as a vector PICT. The layout alone is timed too. Each
// benchmark prints the rows, the cuts and a checksum of what it made.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "bench/benchsupport.h"
#include "bench/genomewindow.h"
#include "bench/maprowpage.h"
#include "core/find_.h"
#include "core/findresultarray.h"
#include "framework/pictfile.h"
#include "framework/pngu.h"

namespace {

struct Genome {
  std::unique_ptr<FindResultArray> results;
  int rows = 0;
  int64_t cuts = 0;
};

// The search as the list window runs it on opening, made once.
const Genome& SearchedGenome() {
  static Genome genome;
  if (!genome.results) {
    FindResultArray found;
    Find_::Find_CutPos(RandomMolecule(kGenomeLength), *ShippedCatalogue(), false, found);
    genome.results = found.MargeUnsymmetrical();
    genome.results->SortName(true);
    genome.rows = int(genome.results->data.size()) - genome.results->GetZeroCount();
    ResultMapRows rows(*genome.results);
    for (int i = 0; i < genome.rows; ++i) genome.cuts += rows.mrdCount(i);
  }
  return genome;
}

uint64_t Fnv1a(const std::string& bytes) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
  return h;
}

void Report(benchmark::State& state, const Genome& genome, const char* what, uint64_t checksum, size_t bytes) {
  state.counters["rows"] = genome.rows;
  state.counters["cuts"] = double(genome.cuts);
  state.counters["bytes"] = double(bytes);
  std::printf("%s/%d rows %d cuts %lld checksum %016llx\n", what, int(state.range(0)), genome.rows,
              (long long)genome.cuts, (unsigned long long)checksum);
}

void BM_MapRowsLayout(benchmark::State& state) {
  StartGui();
  if (!TandrelBound(state)) return;
  const Genome& genome = SearchedGenome();
  size_t members = 0;
  for (auto _ : state) {
    MapRowPage page = BuildMapRowPage(*genome.results, genome.rows, int(kGenomeLength), int(state.range(0)), {});
    members = size_t(page.stack->NthLayer(2).StripeCount());
    benchmark::DoNotOptimize(page.page.get());
  }
  Report(state, genome, "BM_MapRowsLayout", members, 0);
}

void BM_MapRowsPng(benchmark::State& state) {
  StartGui();
  if (!TandrelBound(state)) return;
  const Genome& genome = SearchedGenome();
  std::string png;
  for (auto _ : state) {
    MapRowPage page = BuildMapRowPage(*genome.results, genome.rows, int(kGenomeLength), int(state.range(0)), {});
    auto bitmap = MapRowBitmap(*page.page, 16);
    if (!rb::PngFileBytes(*bitmap, png)) state.SkipWithError("PNG not written");
  }
  // The pixels, not the PNG bytes: the compressor's output may differ between zlib versions.
  MapRowPage page = BuildMapRowPage(*genome.results, genome.rows, int(kGenomeLength), int(state.range(0)), {});
  const QImage pixels = MapRowBitmap(*page.page, 16)->ToImage();
  Report(state, genome, "BM_MapRowsPng",
         Fnv1a(std::string(reinterpret_cast<const char*>(pixels.constBits()), size_t(pixels.sizeInBytes()))),
         png.size());
}

void BM_MapRowsPict(benchmark::State& state) {
  StartGui();
  if (!TandrelBound(state)) return;
  const Genome& genome = SearchedGenome();
  std::string pict;
  for (auto _ : state) {
    MapRowPage page = BuildMapRowPage(*genome.results, genome.rows, int(kGenomeLength), int(state.range(0)), {});
    if (!rb::PictFileBytes(*MapRowVector(*page.page), rb::kPictVector, pict)) state.SkipWithError("PICT refused");
  }
  Report(state, genome, "BM_MapRowsPict", Fnv1a(pict), pict.size());
}

}  // namespace

BENCHMARK(BM_MapRowsLayout)->Arg(600)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MapRowsPng)->Arg(600)->Arg(2400)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MapRowsPict)->Arg(600)->Arg(2400)->Unit(benchmark::kMillisecond)->UseRealTime();
