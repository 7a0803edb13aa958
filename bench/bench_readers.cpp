// Reading whole genomes: detection and the record read of a 5 Mb GenBank
// file and a 5 Mb FASTA file, written once into a private temporary folder
// from a fixed seed. Each benchmark reports file bytes per second and a
// checksum of the bases it read (an error when it is not the one stored
// beside the benchmark); the read benchmarks also report peak_MB, the
// peak resident memory above what the process held before the first
// iteration, which is the reader's own peak when the benchmark runs alone
// (--benchmark_filter): freed memory of an earlier benchmark stays resident.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "bench/benchsupport.h"
#include "core/dnaseqloader.h"
#include "foundation/tandrel.h"
#include "framework/folderitem.h"
#include "framework/tempfolder.h"

namespace {

constexpr size_t kGenomeLength = 5'000'000;

struct GenomeFiles {
  rb::TempFolder folder{rb::FolderItem::TemporaryFolder().Path(), "orvane-bench-readers"};
  std::filesystem::path genbank = folder.Path() / "genome.gb";
  std::filesystem::path fasta = folder.Path() / "genome.fa";

  // The same random bases (lower case, one n every 10,000) in both files,
  // written line by line so that the benchmark process never holds them.
  GenomeFiles() {
    std::ofstream gb(genbank);
    gb << "LOCUS       BENCHGENOME 5000000 bp    DNA     circular BCT 14-DEC-2026\n"
          "DEFINITION  Synthetic genome for reader benchmarks.\n"
          "FEATURES             Location/Qualifiers\n"
          "     source          1..5000000\n"
          "                     /organism=\"synthetic construct\"\n";
    for (int gene = 0; gene < 2000; ++gene)
      gb << "     CDS             " << gene * 2500 + 1 << ".." << gene * 2500 + 1200 << "\n"
         << "                     /product=\"hypothetical protein\"\n";
    gb << "ORIGIN\n";
    std::ofstream fa(fasta);
    fa << ">BENCHGENOME synthetic genome for reader benchmarks\n";
    std::mt19937 random(20261214);
    std::string gbLine, faLine;
    for (size_t i = 0; i < kGenomeLength; ++i) {
      char base = (i % 10000 == 5000) ? 'n' : "acgt"[random() & 3];
      if (i % 60 == 0) {
        if (!gbLine.empty()) gb << gbLine << "\n";
        char number[16];
        std::snprintf(number, sizeof number, "%9zu", i + 1);
        gbLine = number;
      }
      if (i % 10 == 0) gbLine += ' ';
      gbLine += base;
      faLine += static_cast<char>(base - 'a' + 'A');
      if (faLine.size() == 70) {
        fa << faLine << "\n";
        faLine.clear();
      }
    }
    gb << gbLine << "\n//\n";
    if (!faLine.empty()) fa << faLine << "\n";
  }
};

const GenomeFiles& Files() {
  static const GenomeFiles files;
  return files;
}

// Resident memory: the peak since the last reset, and the current size, in
// kilobytes (Linux). Writing 5 to clear_refs restarts the peak from now.
int64_t StatusKb(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(field, 0) == 0) return std::stoll(line.substr(std::string(field).size()));
  return 0;
}
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// Detection and the read of record 0 of one file, as the document opening
// does them.
void RunOpenAndRead(benchmark::State& state, const std::filesystem::path& path, uint64_t expected) {
  if (!TandrelBound(state)) return;
  auto file = std::make_shared<rb::FolderItem>(path);
  std::string sequence;
  ResetPeak();
  int64_t before = StatusKb("VmRSS:");
  for (auto _ : state) {
    DNASeqLoader loader(file);
    sequence = loader.GetCount() == 1 ? loader.GetSequence(0) : std::string();
    benchmark::DoNotOptimize(sequence.data());
  }
  state.counters["peak_MB"] = static_cast<double>(StatusKb("VmHWM:") - before) / 1024.0;
  state.counters["bases"] = static_cast<double>(sequence.size());
  state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(path)) / (1024.0 * 1024.0);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(std::filesystem::file_size(path)));
  AnswerChecksum checksum;
  checksum.AddBytes(sequence);
  ReportChecksum(state, checksum.Value(), expected);
}

// Detection alone (GCG scan, first line, header count).
void RunDetect(benchmark::State& state, const std::filesystem::path& path) {
  if (!TandrelBound(state)) return;
  auto file = std::make_shared<rb::FolderItem>(path);
  int32_t count = 0;
  for (auto _ : state) {
    DNASeqLoader loader(file);
    count = loader.GetCount();
    benchmark::DoNotOptimize(count);
  }
  state.counters["records"] = count;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(std::filesystem::file_size(path)));
}

void BM_GenBankOpenAndRead(benchmark::State& state) { RunOpenAndRead(state, Files().genbank, 0xf8ba7cb692478c21); }
void BM_FastaOpenAndRead(benchmark::State& state) { RunOpenAndRead(state, Files().fasta, 0x213fa6df03b55061); }
void BM_GenBankDetect(benchmark::State& state) { RunDetect(state, Files().genbank); }
void BM_FastaDetect(benchmark::State& state) { RunDetect(state, Files().fasta); }

BENCHMARK(BM_GenBankOpenAndRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FastaOpenAndRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GenBankDetect)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FastaDetect)->Unit(benchmark::kMillisecond);

}  // namespace
