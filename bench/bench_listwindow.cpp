// The list window on a whole genome: a random 5 Mb molecule (fixed seed) in a
// GenBank file, searched with the shipped catalogue. Measures the road of an
// open request, from reading the file to the first painted window, and then
// scrolling, zooming and moving the cursor over the map, each with its
// repaint, and reversing the sequence. The windows are made on the offscreen platform. Each run reports
// the rows and a checksum of the cuts shown beside its time (an error when it
// is not the one stored for the genome).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <QCoreApplication>

#include "bench/benchsupport.h"
#include "bench/genomewindow.h"
#include "core/enzymearray.h"
#include "core/findresultarray.h"
#include "framework/statictext.h"
#include "listwindow/listwindow.h"
#include "views/exscrollbar.h"
#include "views/graphiclist.h"

namespace {

// The checksum of every cut and flag the window shows for the genome (its
// fixed seed), whatever the benchmark did with the window.
constexpr uint64_t kGenomeCutsChecksum = 0xc0c6c22f0329031f;

void Report(benchmark::State& state, ListWindow& w) {
  AnswerChecksum checksum;
  int64_t cuts = 0;
  for (const FindResultPtr& r : w.Data().m_resultArray->data) {
    for (int32_t k = 0; k < r->GetPosCount(); ++k) checksum.AddCut(r->GetPos(k), r->IsMet(k));
    cuts += r->GetPosCount();
  }
  state.counters["rows"] = w.MapList()->GetRowCount();
  state.counters["cuts"] = static_cast<double>(cuts);
  ReportChecksum(state, checksum.Value(), kGenomeCutsChecksum);
}

// From the open request (reading the file) to the painted window.
void BM_OpenToFirstPaint(benchmark::State& state) {
  Prepare();
  GenomeFile();
  ListWindow* last = nullptr;
  for (auto _ : state) {
    if (last) {
      state.PauseTiming();
      CloseWindow(last);
      state.ResumeTiming();
    }
    last = OpenGenome();
  }
  Report(state, *last);
  CloseWindow(last);
}
BENCHMARK(BM_OpenToFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(3);

// One page of rows down (or back to the top), repainted.
void BM_ScrollPage(benchmark::State& state) {
  Prepare();
  ListWindow* w = OpenGenome(true);
  VScrollbar* bar = w->VerticalScrollbar();
  for (auto _ : state) {
    const int next = bar->Value() + bar->PageStep();
    bar->SetValue(next > bar->Maximum() ? 0 : next);
    w->EnzymeList()->RefreshNow();
    w->MapList()->RefreshNow();
  }
  Report(state, *w);
  CloseWindow(w);
}
BENCHMARK(BM_ScrollPage)->Unit(benchmark::kMillisecond);

// One zoom step in or out (100 to 800 percent and back), repainted.
void BM_ZoomStep(benchmark::State& state) {
  Prepare();
  ListWindow* w = OpenGenome(true);
  bool zoomingIn = true;
  for (auto _ : state) {
    if (zoomingIn && w->ZoomPercent() == 800) zoomingIn = false;
    if (!zoomingIn && w->ZoomPercent() == 100) zoomingIn = true;
    if (zoomingIn) {
      w->ToLargeBtn_Action();
    } else {
      w->ToSmallBtn_Action();
    }
    w->MapList()->RefreshNow();
  }
  Report(state, *w);
  CloseWindow(w);
}
BENCHMARK(BM_ZoomStep)->Unit(benchmark::kMillisecond);

// Panning the zoomed map sideways by twenty wheel units, repainted.
void BM_PanZoomedMap(benchmark::State& state) {
  Prepare();
  ListWindow* w = OpenGenome(true);
  for (int i = 0; i < 3; ++i) w->ToLargeBtn_Action();
  HScrollbar* bar = w->HorizontalScrollbar();
  for (auto _ : state) {
    if (bar->Value() >= bar->Maximum()) bar->SetValue(0);
    w->Event_MouseWheel(0, 0, 20, 0);
    w->MapList()->RefreshNow();
  }
  Report(state, *w);
  CloseWindow(w);
}
BENCHMARK(BM_PanZoomedMap)->Unit(benchmark::kMillisecond);

// Sequence > Reverse: a reversed copy of the genome, searched again and
// repainted. Two runs give the genome back, and the checksum with it.
void BM_Reverse(benchmark::State& state) {
  Prepare();
  ListWindow* w = OpenGenome(true);
  for (auto _ : state) {
    w->_SequenceReverse_Action();
    w->MapList()->RefreshNow();
  }
  Report(state, *w);
  CloseWindow(w);
}
BENCHMARK(BM_Reverse)->Unit(benchmark::kMillisecond)->Iterations(2);

// The cursor following the mouse: two inversions per base crossed.
void BM_CursorMove(benchmark::State& state) {
  Prepare();
  ListWindow* w = OpenGenome(true);
  w->Event_Activate();
  int x = 10;
  for (auto _ : state) {
    x = x >= w->MapList()->mWidth - 10 ? 10 : x + 1;
    w->mapListMouseMove(x, 5);
  }
  Report(state, *w);
  CloseWindow(w);
}
BENCHMARK(BM_CursorMove)->Unit(benchmark::kMicrosecond);

}  // namespace
