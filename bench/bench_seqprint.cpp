// Printing the sequence window: a random 10 kb circular plasmid (fixed seed)
// searched with the shipped catalogue, its whole sequence printed through
// the Print command to a PDF file at the printer's resolution (300 dpi), in
// two chains (argument 1) and with the open reading frames (argument 4).
// The range dialog and its 10 kb question are answered at once. Each run
// reports the pages, the printed sequence lines and the checksum of the
// printed text (headers left out: they carry the date) beside its time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include <QTimer>

#include "app/app.h"
#include "app/confirmdialog.h"
#include "app/printsettingdialog.h"
#include "bench/benchfolder.h"
#include "bench/genomewindow.h"
#include "bench/pdftext.h"
#include "bench/plasmidwindow.h"
#include "framework/pushbutton.h"
#include "framework/uirecorder.h"
#include "seqwindow/sequencewdw.h"
#include "seqwindow/sequencewdw_.h"

namespace {

constexpr int64_t kPlasmidLength = 10000;

SequenceWdw* OpenSequenceWindow() {
  Prepare();
  StartApplication();
  return OpenPlasmidSequenceWindow(kPlasmidLength);
}

template <class Dialog>
void PushOKOf() {
  for (rb::Window* w : rb::Window::Windows()) {
    if (auto* d = dynamic_cast<Dialog*>(w); d && d->Visible()) d->OKBtn()->Push();
  }
}

// Accepts the whole sequence in the range dialog, and its question.
void AcceptRangeSoon() {
  QTimer::singleShot(0, [] {
    QTimer::singleShot(0, [] { PushOKOf<ConfirmDialog>(); });
    PushOKOf<PrintSettingDialog>();
  });
}

// A printed sequence line: its first base's number, then its bases.
bool IsSequenceLine(const std::string& line) {
  std::istringstream words(line);
  std::string number, bases;
  if (!(words >> number >> bases)) return false;
  return number.find_first_not_of("0123456789") == std::string::npos &&
         bases.find_first_not_of("ACGTN") == std::string::npos;
}

void BM_PrintSequence(benchmark::State& state) {
  static SequenceWdw* w = OpenSequenceWindow();
  w->HandleMenu(state.range(0) == 1 ? "ViewShowTwoChain" : "ViewShowORF", -1);
  const std::filesystem::path pdf = BenchFolder() / "sequence.pdf";
  rb::UiRecorder ui;
  ui.printToFile = pdf.string();
  for (auto _ : state) {
    AcceptRangeSoon();
    if (!w->HandleMenu("FilePrint", -1)) state.SkipWithError("not printed");
  }
  if (!ui.messages.empty()) state.SkipWithError(ui.messages.front().c_str());

  // Pages, sequence lines and the checksum of the text under the headers.
  int pages = 0, lines = 0;
  AnswerChecksum checksum;
  const std::string date = TheApp()->PrintDateString();
  size_t at = 0;
  const std::string text = PdfText(pdf);
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(at, end - at);
    at = end + 1;
    if (line.find("Sequence: ") != std::string::npos) {
      ++pages;
      continue;
    }
    if (line.find(date) != std::string::npos) continue;
    if (IsSequenceLine(line)) ++lines;
    checksum.AddBytes(line);
    checksum.Add(0);  // where one line ends
  }
  state.counters["pages"] = pages;
  state.counters["sequence_lines"] = lines;
  state.counters["line_width"] = w->LineWidth();
  // Nothing stored: the lines on a page and the spaces the text extraction
  // puts between words follow the installed fonts' metrics.
  ShowChecksum(state, checksum.Value());
}
BENCHMARK(BM_PrintSequence)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
