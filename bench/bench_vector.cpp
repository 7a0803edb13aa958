// The restriction map of a whole genome as one page: the shipped catalogue's
// results on a random 5 Mb molecule (fixed seed), isoschizomers packed and
// results without cuts left out (271 rows, 3.2 million cuts), laid out as
// the list-window image lays its map out (bench/maprowpage.h), then written
// as a 16-bit PNG and as a vector PICT. The layout alone is timed too. Each
// benchmark prints the rows, the cuts and the checksum of what it made,
// held against the one stored for the fixed seed.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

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

uint64_t ChecksumOf(std::string_view bytes) {
  AnswerChecksum checksum;
  checksum.AddBytes(bytes);
  return checksum.Value();
}

// The checksums for the genome's fixed seed at each map width. The map rows
// carry no text, so the installed fonts play no part in them.
struct Expected {
  uint64_t width600, width2400;
};
constexpr Expected kLayout{0x10f, 0};
constexpr Expected kPng{0xf31f5aba6b04b561, 0x460e6a3d3fc7ceca};
constexpr Expected kPict{0x8230af10d933def1, 0x214d4c7722f9143b};

void Report(benchmark::State& state, const Genome& genome, uint64_t checksum, size_t bytes, Expected expected) {
  state.counters["rows"] = genome.rows;
  state.counters["cuts"] = double(genome.cuts);
  state.counters["bytes"] = double(bytes);
  ReportChecksum(state, checksum, state.range(0) == 600 ? expected.width600 : expected.width2400);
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
  Report(state, genome, members, 0, kLayout);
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
  Report(state, genome,
         ChecksumOf(std::string_view(reinterpret_cast<const char*>(pixels.constBits()), size_t(pixels.sizeInBytes()))),
         png.size(), kPng);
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
  Report(state, genome, ChecksumOf(pict), pict.size(), kPict);
}

}  // namespace

BENCHMARK(BM_MapRowsLayout)->Arg(600)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MapRowsPng)->Arg(600)->Arg(2400)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MapRowsPict)->Arg(600)->Arg(2400)->Unit(benchmark::kMillisecond)->UseRealTime();
