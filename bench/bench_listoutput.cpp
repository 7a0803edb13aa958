// The list window's outputs on a whole genome: the random 5 Mb molecule
// (fixed seed) searched with the shipped catalogue, isoschizomers packed and
// unpacked. Measures "Save As Text..." and "Save As Text Without Map..." and
// printing with and without the map to a PDF file, each through its menu
// command with the dialogs answered at once. Each run reports the rows, the
// pages or bytes written and the checksum of the output beside its time,
// the saved texts' held against the ones stored for the fixed seed.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>

#include <QProcess>
#include <QTimer>

#include "app/app.h"
#include "app/printsettingdialog.h"
#include "bench/benchfolder.h"
#include "bench/genomewindow.h"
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

// The window's rows and the file's size beside the time; returns the
// checksum of the file's bytes.
uint64_t ReportFile(benchmark::State& state, ListWindow& w, const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  AnswerChecksum checksum;
  checksum.AddBytes(std::string(std::istreambuf_iterator<char>(in), {}));
  state.counters["rows"] = w.MapList()->GetRowCount();
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(file));
  return checksum.Value();
}

int PdfPages(const std::filesystem::path& pdf) {
  QProcess info;
  info.start("pdfinfo", {QString::fromStdString(pdf.string())});
  if (!info.waitForFinished(60000)) return -1;
  for (const QString& line : QString::fromUtf8(info.readAllStandardOutput()).split('\n'))
    if (line.startsWith("Pages:")) return line.mid(6).trimmed().toInt();
  return -1;
}

// The checksums of a saved text for the genome's fixed seed, isoschizomers
// packed and unpacked.
struct SavedText {
  uint64_t packed, unpacked;
};
constexpr SavedText kWithMap{0x0828a413876a0325, 0xb0808fb5673404b9};
constexpr SavedText kWithoutMap{0xfe4cc47a2c5c4438, 0xda58c0dacbc02532};

void Export(benchmark::State& state, const char* command, const char* fileName, SavedText expected) {
  ListWindow* w = OpenPacked(state.range(0) != 0);
  const std::filesystem::path file = OutputFile(fileName);
  rb::UiRecorder ui;
  for (auto _ : state) {
    ui.fileAnswers.push_back(rb::FolderItem(file.string()));
    w->HandleMenu(command, -1);
  }
  if (!ui.messages.empty()) state.SkipWithError(ui.messages.front().c_str());
  const uint64_t checksum = ReportFile(state, *w, file);
  ReportChecksum(state, checksum, state.range(0) != 0 ? expected.packed : expected.unpacked);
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

void Print(benchmark::State& state, const char* command, bool asksRange, const char* fileName) {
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
  // Nothing stored: the PDF embeds the installed fonts and the time it was
  // made, so its bytes differ between machines and between runs.
  ShowChecksum(state, ReportFile(state, *w, pdf));
  state.counters["pages"] = pages;
  if (pages > 0) state.counters["s_per_10_pages"] = seconds / double(state.iterations()) * 10.0 / pages;
  CloseWindow(w);
}

void BM_PrintWithMap(benchmark::State& state) { Print(state, "FilePrint", true, "orvane_bench_map.pdf"); }
BENCHMARK(BM_PrintWithMap)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_PrintWithoutMap(benchmark::State& state) {
  Print(state, "FilePrintWithoutMap", false, "orvane_bench_nomap.pdf");
}
BENCHMARK(BM_PrintWithoutMap)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
