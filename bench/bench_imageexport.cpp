// Saving the windows as images. The list window on the random 5 Mb genome
// (fixed seed) with the shipped catalogue, isoschizomers packed (first
// argument 1) or not (0); the sequence window of a random 50 kb circular
// plasmid (fixed seed) at its default line width, and the genome's
// sequence window as vector pages; the information window on
// the genome, each tab (first argument 0, 1, 2). Each image is written as
// the window's command writes it (pages of the default height), as a PICT
// bitmap (second argument &h20), a PNG bitmap (&h60) or a vector PICT
// (&h21). Each run reports the rows or lines, the pages, the bytes written and a checksum of every page file's bytes
// (no application runs, so no date is drawn and the files repeat exactly).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <QTemporaryDir>
#include <QTimer>

#include "app/confirmdialog.h"
#include "app/listwindowowner.h"
#include "app/progresswindow.h"
#include "bench/genomewindow.h"
#include "bench/plasmidwindow.h"
#include "core/findresultarray.h"
#include "framework/tabpanel.h"
#include "framework/uirecorder.h"
#include "infowindow/informationwdw.h"
#include "infowindow/informationwdw_.h"
#include "listwindow/listwindow.h"
#include "seqwindow/sequencewdw.h"
#include "seqwindow/sequencewdw_.h"
#include "views/strpagedata.h"

namespace {

constexpr int64_t kPlasmidLength = 50000;

// The files written at `path`: the file itself or a folder's page files, in
// name order.
std::vector<std::filesystem::path> PageFiles(const std::filesystem::path& path) {
  std::vector<std::filesystem::path> files;
  if (std::filesystem::is_regular_file(path)) return {path};
  for (const auto& entry : std::filesystem::directory_iterator(path)) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

// Nothing stored: every image carries the windows' texts, drawn (and, in a
// vector page, measured) in the installed fonts.
void ReportPages(benchmark::State& state, const std::filesystem::path& path) {
  AnswerChecksum checksum;
  uintmax_t bytes = 0;
  const std::vector<std::filesystem::path> files = PageFiles(path);
  for (const auto& file : files) {
    std::ifstream in(file, std::ios::binary);
    checksum.AddBytes(std::string(std::istreambuf_iterator<char>(in), {}));
    bytes += std::filesystem::file_size(file);
  }
  state.counters["pages"] = double(files.size());
  state.counters["bytes"] = double(bytes);
  ShowChecksum(state, checksum.Value());
}

// Runs `save` once per iteration into a fresh path, as the window's command
// does: under an open progress window.
template <class Save>
void SaveEach(benchmark::State& state, const std::string& name, Save save) {
  rb::UiRecorder ui;
  QTemporaryDir folder;
  std::filesystem::path last;
  int run = 0;
  for (auto _ : state) {
    last = std::filesystem::path(folder.path().toStdString()) / (std::to_string(++run) + name);
    auto* progress = new ProgressWindow(nullptr);
    progress->Open("Save Image...", 0);
    const ImageSaveResult result = save(rb::FolderItem(last), int32_t(state.range(1)), *progress);
    progress->Close();
    if (result.outcome != ImageSaveResult::kSaved) state.SkipWithError(result.message.c_str());
  }
  ReportPages(state, last);
}

void BM_ListWindowImage(benchmark::State& state) {
  Prepare();
  ListWindow* w = OpenGenome();
  w->PackIsoschizomer(state.range(0) != 0, true);
  SaveEach(state, "_Map", [w](const rb::FolderItem& file, int32_t word, ProgressWindow& progress) {
    return w->SaveImage(file, word, progress);
  });
  int64_t cuts = 0;
  for (const auto& r : w->Data().m_resultArray->data) cuts += r->isDual ? 2 * r->GetPosCount() : r->GetPosCount();
  state.counters["rows"] = w->Data().ShownRowCount();
  state.counters["cuts"] = double(cuts);
  CloseWindow(w);
}
BENCHMARK(BM_ListWindowImage)->ArgsProduct({{1, 0}, {0x20, 0x60, 0x21}})->Unit(benchmark::kMillisecond)->Iterations(2);

// The widest pages a user makes of the list: the window at 1200 x 900, its
// map zoomed in to 800 percent, saved at high resolution as vector PICT
// pages (&h31) of about 17,400 x 26,100 pixels. A vector page's memory
// follows its shapes: run it alone under /usr/bin/time -v for the peak.
void BM_ListWindowZoomedVectorImage(benchmark::State& state) {
  Prepare();
  ListWindow* w = OpenGenome(true);
  while (w->ZoomPercent() < 800) w->ToLargeBtn_Action();
  SaveEach(state, "_Map", [w](const rb::FolderItem& file, int32_t word, ProgressWindow& progress) {
    return w->SaveImage(file, word, progress);
  });
  state.counters["map_px"] = double(w->MapList()->mWidth);
  CloseWindow(w);
}
BENCHMARK(BM_ListWindowZoomedVectorImage)->ArgsProduct({{0}, {0x31}})->Unit(benchmark::kMillisecond)->Iterations(1);

SequenceWdw* OpenPlasmid() {
  Prepare();
  return OpenPlasmidSequenceWindow(kPlasmidLength);
}

void BM_SequenceWindowImage(benchmark::State& state) {
  static SequenceWdw* w = OpenPlasmid();
  SaveEach(state, "_Seq", [](const rb::FolderItem& file, int32_t word, ProgressWindow& progress) {
    return w->SaveImage(file, word, w->OwnerMarkers(), w->Owner()->GetSeqLength(), progress);
  });
  state.counters["lines"] = double((kPlasmidLength + w->LineWidth() - 1) / w->LineWidth());
  state.counters["page_rows"] = w->Data()->GetCount();
}
BENCHMARK(BM_SequenceWindowImage)->ArgsProduct({{0}, {0x20, 0x60, 0x21}})->Unit(benchmark::kMillisecond)->Iterations(3);

// The sequence window of the random 5 Mb genome, saved as vector PICT pages
// (&h21): more than a thousand pages, so the question that asks about them
// is answered OK. The pages are drawn as they are written: run it alone
// under /usr/bin/time -v for the peak memory.
void BM_GenomeSequenceWindowImage(benchmark::State& state) {
  Prepare();
  SequenceWdw_::InstallInApp();
  ListWindow* list = OpenGenome();
  list->openSequenceView();
  auto* w = list->SequenceWindow() ? dynamic_cast<SequenceWdw*>(list->SequenceWindow()->AsWindow()) : nullptr;
  if (!w) throw std::runtime_error("no sequence window");
  SaveEach(state, "_Seq", [w](const rb::FolderItem& file, int32_t word, ProgressWindow& progress) {
    QTimer::singleShot(0, [] {
      for (rb::Window* shown : rb::Window::Windows()) {
        if (auto* question = dynamic_cast<ConfirmDialog*>(shown); question && question->Visible()) {
          question->OKBtn_Action();
        }
      }
    });
    return w->SaveImage(file, word, w->OwnerMarkers(), w->Owner()->GetSeqLength(), progress);
  });
  state.counters["lines"] = double((kGenomeLength + w->LineWidth() - 1) / w->LineWidth());
  state.counters["page_rows"] = w->Data()->GetCount();
  CloseWindow(list);
}
BENCHMARK(BM_GenomeSequenceWindowImage)->ArgsProduct({{0}, {0x21}})->Unit(benchmark::kMillisecond)->Iterations(1);

// The information window on the genome with one group: the first 26
// results' enzymes (enzyme information, tab 0), or the first three that cut
// 1 to 200 times (fragment lengths and map, tabs 1 and 2), as the window's
// command saves the shown tab.
InformationWdw* OpenGroup(bool wholePage) {
  Prepare();
  InformationWdw_::InstallInApp();
  ListWindow* list = OpenGenome();
  list->openInformationWindow();
  auto* w = list->InformationWindow() ? dynamic_cast<InformationWdw*>(list->InformationWindow()->AsWindow()) : nullptr;
  if (!w) throw std::runtime_error("no information window");
  int added = 0;
  for (const auto& r : list->Data().m_resultArray->data) {
    if (added == (wholePage ? 26 : 3)) break;
    if (!wholePage && (r->score < 1 || r->score > 200)) continue;
    if (w->AppendData(r->info->GetName())) ++added;
  }
  return w;
}

void BM_InformationWindowImage(benchmark::State& state) {
  const int tab = int(state.range(0));
  static InformationWdw* group = OpenGroup(true);
  static InformationWdw* rare = OpenGroup(false);
  InformationWdw* w = tab == InformationWdw::kEnzymeTab ? group : rare;
  w->TabPanel1()->SetValue(tab);
  SaveEach(state, "_Info", [w](const rb::FolderItem& file, int32_t word, ProgressWindow& progress) {
    return w->SaveImage(file, word, &progress);
  });
  state.counters["enzymes"] = w->iwiCount();
  state.counters["positions"] = w->iwiLengthCount();
}
BENCHMARK(BM_InformationWindowImage)
    ->ArgsProduct({{0, 1, 2}, {0x20, 0x60, 0x21}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
