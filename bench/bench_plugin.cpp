// Whole-sequence conversions through the bound plug-in methods on a 10 Mb
// sequence: letters to codes, codon numbers, complement and translation.
// Each reports bytes of input per second and a checksum of its output, an
// error when it is not the one stored beside the benchmark.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>

#include "bench/benchsupport.h"
#include "foundation/tandrel.h"

namespace {

constexpr size_t kSequenceLength = 10'000'000;

// A fixed random sequence of A, C, G and T with one N every 10,000 bases.
const std::string& Letters() {
  static const std::string letters = [] {
    std::mt19937 random(20261214);
    std::string s(kSequenceLength, 'A');
    for (size_t i = 0; i < s.size(); ++i) s[i] = "ACGT"[random() & 3];
    for (size_t i = 5000; i < s.size(); i += 10000) s[i] = 'N';
    return s;
  }();
  return letters;
}

const std::string& Codes() {
  static const std::string codes = DNASeq_SeqStrToNums(Letters());
  return codes;
}

template <typename Convert>
void RunConversion(benchmark::State& state, const std::string& input, uint64_t expected, Convert convert) {
  std::string result;
  for (auto _ : state) {
    result = convert(input);
    benchmark::DoNotOptimize(result.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(input.size()));
  state.counters["out_bytes"] = static_cast<double>(result.size());
  AnswerChecksum checksum;
  checksum.AddBytes(result);
  ReportChecksum(state, checksum.Value(), expected);
}

void BM_SeqStrToNums(benchmark::State& state) {
  if (!TandrelBound(state)) return;
  RunConversion(state, Letters(), 0x04978e3e5b455566, [](const std::string& s) { return DNASeq_SeqStrToNums(s); });
}

void BM_SeqNumsToNumber3s(benchmark::State& state) {
  if (!TandrelBound(state)) return;
  RunConversion(state, Codes(), 0xb59087ef1467e7c1, [](const std::string& s) { return DNASeq3_SeqNumsToNumber3s(s); });
}

void BM_toComplement(benchmark::State& state) {
  if (!TandrelBound(state)) return;
  RunConversion(state, Codes(), 0xb3241f42c2005ead, [](const std::string& s) { return DNASeq_toComplement(s); });
}

void BM_SeqNumsToAmi(benchmark::State& state) {
  if (!TandrelBound(state)) return;
  RunConversion(state, Codes(), 0x3802ce5063c15808, [](const std::string& s) { return DNASeq3_SeqNumsToAmi(s, 0); });
}

void BM_SeqNumsToAmiORF(benchmark::State& state) {
  if (!TandrelBound(state)) return;
  RunConversion(state, Codes(), 0xa90db3043875ef65, [](const std::string& s) { return DNASeq3_SeqNumsToAmiORF(s, 1); });
}

}  // namespace

BENCHMARK(BM_SeqStrToNums)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SeqNumsToNumber3s)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_toComplement)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SeqNumsToAmi)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SeqNumsToAmiORF)->Unit(benchmark::kMillisecond);
