/*
 * Writes results as tab-separated lines in the order in which they stand in the data. Both writers
 * take a row count, which must not exceed the number of results, and reuse one line string from
 * row to row. WriteWithMap places the cuts of each row through PlacedCuts, while WriteList uses
 * only figures the result already holds.
 */
#include "listwindow/resulttext.h"

#include <algorithm>
#include <charconv>

#include "app/textexport.h"
#include "core/enzyme.h"
#include "core/findresultarray.h"
#include "framework/scheduler.h"
#include "framework/textstream.h"

namespace ResultText {

namespace {

void AppendNumber(std::string& line, int64_t value) {
  // The longest 64-bit number takes 20 characters with its sign, so the conversion always fits and
  // its error code needs no check.
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  line.append(digits, end);
}

}  // namespace

int32_t ExportedRows(const FindResultArray& results, bool hideZero) {
  const auto all = static_cast<int32_t>(results.data.size());
  return hideZero ? all - results.GetZeroCount() : all;
}

void PlacedCuts(const FindResult& r, int32_t seqLength, bool circular, std::vector<int32_t>& cuts) {
  // Clearing keeps the capacity, which spares an allocation for most rows when the buffer is
  // reused.
  cuts.clear();
  const int32_t sites = r.GetPosCount();
  // Doubled in 64 bits, so a large site count cannot overflow.
  cuts.reserve(static_cast<size_t>(r.isDual ? 2 * int64_t(sites) : sites));
  for (int32_t k = 0; k < sites; ++k) {
    const int64_t first = r.GetPos(k);
    int32_t place = 0;
    if (FindResultArray::PlaceCut(first, seqLength, circular, place)) cuts.push_back(place);
    if (r.isDual && FindResultArray::PlaceCut(first + r.dualOffset, seqLength, circular, place)) cuts.push_back(place);
  }
  // Wrapping can put a second cut before its first: on a circle of 1000 bases, a cut at 990 with
  // offset 30 lands at 20.
  std::sort(cuts.begin(), cuts.end());
}

void WriteWithMap(rb::TextOutputStream& out, const FindResultArray& results, int32_t rows, int32_t seqLength,
                  bool circular) {
  out.WriteLine("Name\tCutNo");
  std::vector<int32_t> cuts;
  std::string line;
  for (int32_t i = 0; i < rows; ++i) {
    const FindResult& r = *results.data[static_cast<size_t>(i)];
    PlacedCuts(r, seqLength, circular, cuts);
    line = TextExport::Cell(r.info->GetNameWithCC());
    line += '\t';
    // Counts the placed cuts, not the sites, so the number matches the positions that follow.
    AppendNumber(line, static_cast<int64_t>(cuts.size()));
    for (int32_t cut : cuts) {
      line += '\t';
      AppendNumber(line, cut);
    }
    out.WriteLine(line);
    rb::YieldToScheduler();
  }
}

void WriteList(rb::TextOutputStream& out, const std::string& title, const FindResultArray& results, int32_t rows) {
  out.WriteLine(title);
  out.WriteLine("Name\tCutNo\tAverage");
  std::string line;
  for (int32_t i = 0; i < rows; ++i) {
    const FindResult& r = *results.data[static_cast<size_t>(i)];
    line = TextExport::Cell(r.info->GetNameWithCC());
    line += '\t';
    // The count here is the stored score; no cuts are placed, so neither length nor topology is
    // needed.
    AppendNumber(line, r.score);
    line += '\t';
    AppendNumber(line, r.RoundedMean());
    out.WriteLine(line);
    rb::YieldToScheduler();
  }
}

}  // namespace ResultText
