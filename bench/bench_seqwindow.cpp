// The sequence window on a plasmid and on a whole genome: a random 50 kb
// circular plasmid and the random 5 Mb genome (fixed seeds) searched with
// the shipped catalogue. Measures opening the sequence window from the list
// window (the per-cut split, the page layout, the markers and the first
// paint), the split and the layout alone, the split as Separate makes it for
// comparison, a show-mode switch, the free of a page a print laid out, and
// a page or a row of scrolling with its repaint. Each run reports the cuts,
// the rows and the checksum of the page or the cuts beside its time, held
// against the one stored for the fixed seed; a row of scrolling reports the
// checksum of the view's pixels.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>

#include <QCoreApplication>
#include <QImage>

#include "bench/benchfolder.h"
#include "bench/genomewindow.h"
#include "core/cutlist.h"
#include "core/dnasequence.h"
#include "core/findresultarray.h"
#include "seqwindow/sequencepagelayout.h"
#include "seqwindow/sequencewdw.h"
#include "seqwindow/sequencewdw_.h"
#include "seqwindow/strandrows.h"
#include "views/cgridpane.h"
#include "views/exscrollbar.h"
#include "views/pagedisposal.h"
#include "views/strpagedata.h"

namespace {

constexpr int64_t kPlasmidLength = 50000;

// The plasmid as a GenBank file, written once.
std::string PlasmidFile() {
  static std::string path;
  if (!path.empty()) return path;
  path = (BenchFolder() / "plasmid_50kb.gb").string();
  std::mt19937_64 random(20261215);
  std::ofstream out(path);
  out << "LOCUS       random50kb   " << kPlasmidLength << " bp    DNA     circular   SYN\nORIGIN\n";
  for (int64_t at = 0; at < kPlasmidLength; at += 60) {
    std::string line = std::to_string(at + 1);
    line.insert(0, 9 - line.size(), ' ');
    for (int64_t k = at; k < std::min(at + 60, kPlasmidLength); ++k) {
      if ((k - at) % 10 == 0) line += ' ';
      line += "acgt"[random() & 3];
    }
    out << line << '\n';
  }
  out << "//\n";
  return path;
}

ListWindow* OpenListWindow(bool genome) {
  Prepare();
  SequenceWdw_::InstallInApp();
  if (genome) return OpenGenome();
  auto loader = std::make_shared<DNASeqLoader>(std::make_shared<rb::FolderItem>(PlasmidFile()));
  ListWindow* w = ListWindow_::Open_ListWindow(loader, 0, nullptr);
  if (!w) throw std::runtime_error("no window");
  return w;
}

ListWindow* ListWindowOf(bool genome) {
  static ListWindow* windows[2] = {nullptr, nullptr};
  ListWindow*& w = windows[genome ? 1 : 0];
  if (!w) w = OpenListWindow(genome);
  return w;
}

// The checksums of the pages for the fixed seeds, 100 bases a line: the
// plasmid's window (two chains), the genome's in two chains (as its window
// shows it) and with amino acids. Columns count letters, so the fonts play
// no part.
constexpr uint64_t kPlasmidTwoChainPage = 0x8d1bd8d3cfbf6a5d;
constexpr uint64_t kGenomeTwoChainPage = 0xfcacc0adccfe2266;
constexpr uint64_t kGenomeAminoAcidPage = 0x62a18583bf2b229b;

// A page's rows, its items and the checksum of every item's row, column and
// flags.
struct PageSummary {
  int32_t rows = 0;
  int64_t items = 0;
  uint64_t checksum = 0;
};

PageSummary Summarise(const StrPageData& page) {
  PageSummary summary;
  AnswerChecksum checksum;
  summary.rows = page.GetCount();
  for (int32_t r = 0; r < page.GetCount(); ++r) {
    const StrRowData* row = page.GetRow(r);
    if (row == nullptr) continue;
    for (int32_t i = 0; i < row->GetCount(); ++i, ++summary.items) {
      checksum.Add(static_cast<uint64_t>(r));
      checksum.Add(static_cast<uint64_t>(static_cast<int64_t>(row->GetX(i))));
      checksum.Add(static_cast<uint64_t>(row->GetFlags(i)));
    }
  }
  summary.checksum = checksum.Value();
  return summary;
}

void ReportPage(benchmark::State& state, const PageSummary& page, int32_t cuts, uint64_t expected) {
  state.counters["cuts"] = cuts;
  state.counters["rows"] = page.rows;
  state.counters["items"] = static_cast<double>(page.items);
  ReportChecksum(state, page.checksum, expected);
}

void ReportPage(benchmark::State& state, const StrPageData& page, int32_t cuts, uint64_t expected) {
  ReportPage(state, Summarise(page), cuts, expected);
}

uint64_t PixelChecksum(const QImage& image) {
  AnswerChecksum checksum;
  checksum.Add(static_cast<uint64_t>(image.width()));
  checksum.Add(static_cast<uint64_t>(image.height()));
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) checksum.Add(image.pixel(x, y));
  }
  return checksum.Value();
}

SequenceWdw* SequenceWindowOf(ListWindow* list) { return dynamic_cast<SequenceWdw*>(list->SequenceWindow()); }

// Sequence View on a list window without a sequence window, up to the
// first paint of the view.
void BM_OpenSequenceWindow(benchmark::State& state) {
  ListWindow* list = ListWindowOf(state.range(0) != 0);
  const int32_t cuts =
      CutList::Split(*list->Data().m_resultArray2, list->GetSeqLength(), list->IsCircular())->GetCount();
  PageSummary page;
  for (auto _ : state) {
    list->openSequenceView();
    SequenceWdw* w = SequenceWindowOf(list);
    w->GridPane()->RefreshNow();
    state.PauseTiming();
    page = Summarise(*w->Data());
    w->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
  }
  ReportPage(state, page, cuts, state.range(0) != 0 ? kGenomeTwoChainPage : kPlasmidTwoChainPage);
}
BENCHMARK(BM_OpenSequenceWindow)->ArgName("genome")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

// Closing the genome's sequence window: the page and the cuts are freed. The
// checksum is the page of the window closed; the list window must hold no
// sequence window afterwards.
void BM_CloseSequenceWindow(benchmark::State& state) {
  ListWindow* list = ListWindowOf(true);
  PageSummary page;
  for (auto _ : state) {
    state.PauseTiming();
    list->openSequenceView();
    SequenceWdw* w = SequenceWindowOf(list);
    page = Summarise(*w->Data());
    state.ResumeTiming();
    w->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  if (list->SequenceWindow() != nullptr) state.SkipWithError("the sequence window outlived its closing");
  ReportPage(state, page, 0, kGenomeTwoChainPage);
}
BENCHMARK(BM_CloseSequenceWindow)->Unit(benchmark::kMillisecond)->Iterations(2);

// The checksum of the genome's cuts split per cut, in their order: each
// cut's position, methylation and enzyme name. The packed split and Separate
// order the cuts alike, by position and then name, so one value holds for
// both (cuts equal in both, such as the two orientations of one enzyme, may
// stand in either order: the names leave that out).
constexpr uint64_t kGenomeCuts = 0x303f5af421e6164c;

// The search's results split per cut: packed, and as one result per cut.
void BM_SplitPerCut(benchmark::State& state) {
  ListWindow* list = ListWindowOf(true);
  const FindResultArray& results = *list->Data().m_resultArray2;
  std::unique_ptr<CutList> split;
  std::unique_ptr<FindResultArray> separate;
  for (auto _ : state) {
    if (state.range(0) == 0) {
      split = CutList::Split(results, list->GetSeqLength(), list->IsCircular());
    } else {
      separate = results.Separate(list->GetSeqLength(), list->IsCircular());
    }
  }
  AnswerChecksum checksum;
  int64_t cuts = 0;
  if (split) {
    for (int32_t i = 0; i < split->GetCount(); ++i, ++cuts) {
      checksum.AddCut(split->GetPos(i), split->IsMet(i));
      checksum.AddBytes(split->GetEnzyme(i).GetNameWithCC());
    }
  }
  if (separate) {
    for (const FindResultPtr& cut : separate->data) {
      checksum.AddCut(cut->GetPos(0), cut->IsMet(0));
      checksum.AddBytes(cut->info->GetNameWithCC());
      ++cuts;
    }
  }
  state.counters["cuts"] = static_cast<double>(cuts);
  ReportChecksum(state, checksum.Value(), kGenomeCuts, state.range(0) == 0 ? "CutList" : "Separate");
}
BENCHMARK(BM_SplitPerCut)->ArgName("separate")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// The genome's page laid out at 100 bases a line in each show mode.
void BM_LayoutGenome(benchmark::State& state) {
  ListWindow* list = ListWindowOf(true);
  const auto cuts = CutList::Split(*list->Data().m_resultArray2, list->GetSeqLength(), list->IsCircular());
  const std::string letters = list->Data().sequence->GetSequenceStr();
  std::unique_ptr<StrPageData> page;
  for (auto _ : state) {
    page.reset();
    int32_t rows = 0;
    page = SequencePageLayout(letters, cuts.get(), 100, static_cast<int32_t>(state.range(0))).MakePageData(rows);
  }
  ReportPage(state, *page, cuts->GetCount(),
             state.range(0) == ShowModeTwoChain ? kGenomeTwoChainPage : kGenomeAminoAcidPage);
}
BENCHMARK(BM_LayoutGenome)->ArgName("mode")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3);

// The genome's page at 100 bases a line freed as a print frees its own page
// once it ends: at once, in the print's job (argument 0), or handed to the
// event loop (argument 1), whose turns free it between the user's input.
// "longest ms" is what holds the user's input longest: the whole free, or
// the longest turn (on glibc the last, where the row array's free makes the
// allocator merge the rows' small blocks).
void BM_FreeGenomePage(benchmark::State& state) {
  ListWindow* list = ListWindowOf(true);
  const auto cuts = CutList::Split(*list->Data().m_resultArray2, list->GetSeqLength(), list->IsCircular());
  const std::string letters = list->Data().sequence->GetSequenceStr();
  PageSummary freed;
  double longest = 0;
  for (auto _ : state) {
    state.PauseTiming();
    int32_t rows = 0;
    std::unique_ptr<StrPageData> page =
        SequencePageLayout(letters, cuts.get(), 100, ShowModeTwoChain).MakePageData(rows);
    freed = Summarise(*page);
    QCoreApplication::processEvents();  // what the window's opening left
    state.ResumeTiming();
    const auto timed = [&longest](const std::function<void()>& step) {
      const auto start = std::chrono::steady_clock::now();
      step();
      longest = std::max(longest,
                         std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    };
    if (state.range(0) == 0) {
      timed([&page] { page.reset(); });
    } else {
      timed([&page] { PageDisposal::FreeLater(std::move(page)); });
      while (PageDisposal::RowsWaiting() > 0) timed([] { QCoreApplication::processEvents(); });
    }
  }
  state.counters["longest ms"] = longest;
  ReportPage(state, freed, cuts->GetCount(), kGenomeTwoChainPage);
}
BENCHMARK(BM_FreeGenomePage)->ArgName("eventloop")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// The genome's open sequence window switched between two chains and amino
// acids.
void BM_ShowModeSwitchGenome(benchmark::State& state) {
  ListWindow* list = ListWindowOf(true);
  list->openSequenceView();
  SequenceWdw* w = SequenceWindowOf(list);
  for (auto _ : state) {
    w->setShowMode(w->ShowMode() == ShowModeTwoChain ? ShowModeAminoAcid : ShowModeTwoChain);
  }
  ReportPage(state, *w->Data(), 0, kGenomeTwoChainPage);
  w->Close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_ShowModeSwitchGenome)->Unit(benchmark::kMillisecond)->Iterations(4);

// One page down in the genome's sequence window and the repaint of the view
// (the window at its design size; from the middle of the page, wrapping at
// the end).
void BM_ScrollPageGenome(benchmark::State& state) {
  ListWindow* list = ListWindowOf(true);
  list->openSequenceView();
  SequenceWdw* w = SequenceWindowOf(list);
  CGridPane* pane = w->GridPane();
  VScrollbar* bar = w->VerticalScrollbar();
  bar->SetValue(bar->Maximum() / 2);
  pane->RefreshNow();
  for (auto _ : state) {
    const int next = bar->Value() + pane->GetViewYsize();
    bar->SetValue(next > bar->Maximum() ? 0 : next);
    pane->RefreshNow();
  }
  state.counters["visibleRows"] = pane->GetViewYsize();
  state.counters["row"] = bar->Value();
  ReportPage(state, *w->Data(), 0, kGenomeTwoChainPage);
  w->Close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_ScrollPageGenome)->Unit(benchmark::kMillisecond);

// One row down in the genome's sequence window and the paint that follows:
// the pixels move and only the uncovered row is painted (arg 0), or the
// whole view is repainted (arg 1), for comparison.
void BM_ScrollRowGenome(benchmark::State& state) {
  ListWindow* list = ListWindowOf(true);
  list->openSequenceView();
  SequenceWdw* w = SequenceWindowOf(list);
  CGridPane* pane = w->GridPane();
  VScrollbar* bar = w->VerticalScrollbar();
  bar->SetValue(bar->Maximum() / 2);
  pane->RefreshNow();
  const bool repaintAll = state.range(0) == 1;
  for (auto _ : state) {
    bar->SetValue(bar->Value() < bar->Maximum() ? bar->Value() + 1 : 0);
    if (repaintAll)
      pane->RefreshNow();
    else
      pane->UpdateNow();
  }
  state.counters["visibleRows"] = pane->GetViewYsize();
  state.counters["row"] = bar->Value();
  // The view's pixels after the last scroll, which a full repaint must
  // match. Nothing stored: the letters are drawn in the installed fonts.
  const uint64_t scrolled = PixelChecksum(pane->Image());
  pane->RefreshNow();
  if (PixelChecksum(pane->Image()) != scrolled) state.SkipWithError("the scrolled view differs from a full repaint");
  ShowChecksum(state, scrolled);
  w->Close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_ScrollRowGenome)->ArgName("repaintAll")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
