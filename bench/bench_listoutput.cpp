// The list window's outputs on a whole genome: the random 5 Mb molecule
// (fixed seed) searched with the shipped catalogue, isoschizomers packed and
// unpacked. Measures "Save As Text..." and "Save As Text Without Map..." and
// printing with and without the map to a PDF file, each through its menu
// command with the dialogs answered at once. Each run reports the rows, the
// pages or bytes written and the checksum of the output beside its time,
// held against the one stored for the fixed seed: of a saved text's bytes,
// of a printout's words.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <QRegularExpression>
#include <QString>
#include <QTimer>

#include "app/app.h"
#include "app/printsettingdialog.h"
#include "bench/benchfolder.h"
#include "bench/genomewindow.h"
#include "bench/pdftext.h"
#include "framework/pushbutton.h"
#include "framework/uirecorder.h"
#include "listwindow/clistwindowpref.h"
#include "listwindow/listwindow.h"

namespace {

std::filesystem::path OutputFile(const char* name) { return BenchFolder() / name; }

// The window on the genome, packed (argument 1) or unpacked (0).
ListWindow* OpenPacked(bool packed) {
  Prepare();
  StartApplication();
  ListWindow* w = OpenGenome();
  w->PackIsoschizomer(packed, true);
  return w;
}

// The window's rows and the file's size beside the time.
void ReportFile(benchmark::State& state, ListWindow& w, const std::filesystem::path& file) {
  state.counters["rows"] = w.MapList()->GetRowCount();
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(file));
}

uint64_t FileChecksum(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  AnswerChecksum checksum;
  checksum.AddBytes(std::string(std::istreambuf_iterator<char>(in), {}));
  return checksum.Value();
}

// The checksums of an output for the genome's fixed seed, isoschizomers
// packed and unpacked.
struct GenomeChecksums {
  uint64_t packed, unpacked;
};

// The saved texts' bytes.
constexpr GenomeChecksums kWithMap{0x0828a413876a0325, 0xb0808fb5673404b9};
constexpr GenomeChecksums kWithoutMap{0xfe4cc47a2c5c4438, 0xda58c0dacbc02532};

void Export(benchmark::State& state, const char* command, const char* fileName, GenomeChecksums expected) {
  ListWindow* w = OpenPacked(state.range(0) != 0);
  const std::filesystem::path file = OutputFile(fileName);
  rb::UiRecorder ui;
  for (auto _ : state) {
    ui.fileAnswers.push_back(rb::FolderItem(file.string()));
    w->HandleMenu(command, -1);
  }
  if (!ui.messages.empty()) state.SkipWithError(ui.messages.front().c_str());
  ReportFile(state, *w, file);
  ReportChecksum(state, FileChecksum(file), state.range(0) != 0 ? expected.packed : expected.unpacked);
  CloseWindow(w);
}

void BM_SaveAsText(benchmark::State& state) { Export(state, "FileSaveAsText", "orvane_bench_map.txt", kWithMap); }
BENCHMARK(BM_SaveAsText)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SaveAsTextWithoutMap(benchmark::State& state) {
  Export(state, "FileSaveAsTextWithoutMap", "orvane_bench_nomap.txt", kWithoutMap);
}
BENCHMARK(BM_SaveAsTextWithoutMap)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3);

// Accepts the "Select Sequence Range" dialog as it opens.
void AcceptRangeSoon() {
  QTimer::singleShot(0, [] {
    for (rb::Window* w : rb::Window::Windows()) {
      if (auto* d = dynamic_cast<PrintSettingDialog*>(w); d && d->Visible()) d->OKBtn()->Push();
    }
  });
}

// The checksum of a printout's words, headers left out (they carry the date
// and the page count), in sorted order: the words follow the genome and the
// catalogue alone, while where a row breaks to the next column or page, and
// the ligatures the PDF draws, follow the installed fonts.
uint64_t PrintedWordsChecksum(const std::filesystem::path& pdf) {
  const std::string date = TheApp()->PrintDateString();
  const QRegularExpression pageMark(R"(\(\d+/\d+\))");
  std::vector<std::string> words;
  const QString text = QString::fromStdString(PdfText(pdf)).normalized(QString::NormalizationForm_KC);
  for (const QString& line : text.split('\n')) {
    if (line.contains(QString::fromStdString(date)) || line.contains(pageMark)) continue;
    for (const QString& word : line.split(' ', Qt::SkipEmptyParts)) words.push_back(word.trimmed().toStdString());
  }
  std::sort(words.begin(), words.end());
  AnswerChecksum checksum;
  for (const std::string& word : words) {
    checksum.AddBytes(word);
    checksum.Add(0);  // where one word ends
  }
  return checksum.Value();
}

// The printouts' words.
constexpr GenomeChecksums kPrintedWithMap{0x51e6e01563c824df, 0x33c9fef37a133827};
constexpr GenomeChecksums kPrintedWithoutMap{0xd92c444374bcfc20, 0xcb88845f6ac8c5f8};

void Print(benchmark::State& state, const char* command, bool asksRange, const char* fileName,
           GenomeChecksums expected) {
  ListWindow* w = OpenPacked(state.range(0) != 0);
  const std::filesystem::path pdf = OutputFile(fileName);
  rb::UiRecorder ui;
  ui.printToFile = pdf.string();
  double seconds = 0;
  for (auto _ : state) {
    if (asksRange) AcceptRangeSoon();
    const auto start = std::chrono::steady_clock::now();
    w->HandleMenu(command, -1);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  if (!ui.messages.empty()) state.SkipWithError(ui.messages.front().c_str());
  const int pages = PdfPages(pdf);
  ReportFile(state, *w, pdf);
  ReportChecksum(state, PrintedWordsChecksum(pdf), state.range(0) != 0 ? expected.packed : expected.unpacked);
  state.counters["pages"] = pages;
  if (pages > 0) state.counters["s_per_10_pages"] = seconds / double(state.iterations()) * 10.0 / pages;
  CloseWindow(w);
}

void BM_PrintWithMap(benchmark::State& state) {
  Print(state, "FilePrint", true, "orvane_bench_map.pdf", kPrintedWithMap);
}
BENCHMARK(BM_PrintWithMap)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_PrintWithoutMap(benchmark::State& state) {
  Print(state, "FilePrintWithoutMap", false, "orvane_bench_nomap.pdf", kPrintedWithoutMap);
}
BENCHMARK(BM_PrintWithoutMap)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
