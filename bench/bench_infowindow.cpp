// The information window on a whole genome: the random 5 Mb molecule (fixed
// seed) searched with the shipped catalogue, the application's vendor data
// open, and a group of the three enzymes of distinct sites that cut it most
// often short of 40,000 times each (some 100,000 fragments). Measures the fragment-length table alone, adding the third
// enzyme to the window's group with one paint of each pane afterwards (what
// a user waits for), and each pane's paint, the length pane also drawing
// every text as if the whole table were visible; then what the group gives
// out: the clipboard text, the fragment-length file's text and the "Length
// Info." printout to PDF. Each run reports the fragments and the checksum of
// the table (or of the text written) beside its time, held against the one
// stored for the fixed seed.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/childwindows.h"
#include "bench/genomewindow.h"
#include "core/findresultarray.h"
#include "framework/canvas.h"
#include "framework/picture.h"
#include "framework/tabpanel.h"
#include "framework/uirecorder.h"
#include "infowindow/fragmentlengths.h"
#include "infowindow/fragmentlengthtext.h"
#include "infowindow/informationwdw.h"
#include "infowindow/informationwdw_.h"
#include "infowindow/lengthpane.h"
#include "views/cgriddrawtool.h"
#include "views/cgridpane.h"

namespace {

// The genome's list window with its information window open; made once.
struct Session {
  ListWindow* list = nullptr;
  InformationWdw* info = nullptr;
  std::vector<std::string> group;
};

Session& Open() {
  static Session s;
  if (s.list) return s;
  Prepare();
  StartApplication();
  InformationWdw_::InstallInApp();
  s.list = OpenGenome();
  std::vector<FindResultPtr> results = s.list->Data().m_resultArray->data;
  std::sort(results.begin(), results.end(), [](const auto& a, const auto& b) { return a->count > b->count; });
  std::vector<std::string> sites;
  for (const FindResultPtr& r : results) {
    const std::string& site = r->info->seq_text;
    if (r->count >= 40000 || s.group.size() == 3 || std::find(sites.begin(), sites.end(), site) != sites.end())
      continue;
    s.group.push_back(r->info->GetName());
    sites.push_back(site);
  }
  s.list->openInformationWindow();
  s.info = dynamic_cast<InformationWdw*>(s.list->InformationWindow());
  if (!s.info || s.group.size() < 3) throw std::runtime_error("no information window");
  return s;
}

std::vector<FindResultPtr> GroupResults(const Session& s) {
  std::vector<FindResultPtr> group;
  for (const std::string& name : s.group) {
    for (const FindResultPtr& r : s.list->Data().m_resultArray->data)
      if (r->info->GetName() == name) group.push_back(r);
  }
  return group;
}

// The window holding the three enzymes as its one group.
InformationWdw& FullGroup() {
  Session& s = Open();
  InformationWdw& w = *s.info;
  if (w.Groups().Count() != 3) {
    for (const std::string& name : s.group) w.AppendData(name);
  }
  return w;
}

// The checksums of the group's fragment-length table, its clipboard text and
// its fragment-length file for the genome's fixed seed.
constexpr uint64_t kTableChecksum = 0x457e02ddac415e57;
constexpr uint64_t kCopyTextChecksum = 0x5613d912ef50be01;
constexpr uint64_t kLengthFileChecksum = 0xdee004db750762a6;

void Report(benchmark::State& state, const FragmentLengthTable& t) {
  AnswerChecksum checksum;
  for (const auto size : t.size) checksum.Add(static_cast<uint64_t>(size));
  for (const std::string& mark : t.lengthStr) {
    checksum.AddBytes(mark);
    checksum.Add(0);  // where one text ends
  }
  state.counters["fragments"] = static_cast<double>(t.size.size());
  ReportChecksum(state, checksum.Value(), kTableChecksum,
                 Open().group[0] + " " + Open().group[1] + " " + Open().group[2]);
}

void BM_FragmentLengths(benchmark::State& state) {
  Session& s = Open();
  const std::vector<FindResultPtr> group = GroupResults(s);
  FragmentLengthTable t;
  for (auto _ : state) t = MakeFragmentLengths(group, s.list->GetSeqLength(), s.list->IsCircular());
  Report(state, t);
}
BENCHMARK(BM_FragmentLengths)->Unit(benchmark::kMillisecond);

// The third enzyme joins the group: the table is rebuilt and each of the
// three panes paints once.
void BM_AddEnzymeAndPaintPanes(benchmark::State& state) {
  Session& s = Open();
  InformationWdw& w = *s.info;
  for (auto _ : state) {
    state.PauseTiming();
    while (w.Groups().Count() > 0) {
      w.Groups().SelectRow(0);
      w.Groups().DeleteSelected();
    }
    w.AppendData(s.group[0]);
    w.AppendData(s.group[1]);
    state.ResumeTiming();
    w.AppendData(s.group[2]);
    w.InfoPane()->RefreshNow();
    w.EnzymeInfo()->RefreshNow();
    w.MapPane()->RefreshNow();
  }
  Report(state, w.LengthTable());
}
BENCHMARK(BM_AddEnzymeAndPaintPanes)->Unit(benchmark::kMillisecond)->Iterations(5);

// One paint of a pane, at the window's design size.
void BM_PaintPane(benchmark::State& state) {
  InformationWdw& w = FullGroup();
  rb::Canvas* panes[] = {w.InfoPane(), w.EnzymeInfo(), w.MapPane()};
  for (auto _ : state) panes[state.range(0)]->RefreshNow();
  Report(state, w.LengthTable());
}
BENCHMARK(BM_PaintPane)->ArgName("pane")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The length pane drawing every text of the table into a paint of the
// visible cells, as a painter that ignores the area would: the cost the
// area saves.
void BM_LengthPaneEveryText(benchmark::State& state) {
  Session& s = Open();
  InformationWdw& w = FullGroup();
  const FragmentLengthTable& table = w.LengthTable();
  LengthPane pane;
  int columns = 0, rows = 0;
  pane.Update(table, s.list->IsCircular(), columns, rows);
  CGridPane& grid = *w.InfoPane();
  double cw = 0, ch = 0;
  grid.GetGridSize(cw, ch);
  rb::Picture picture(grid.Width(), grid.Height());
  CGridDrawTool tool;
  tool.SetPicture(&picture);
  tool.SetElemSize(cw, ch);
  const CellArea whole{0, 0, double(columns), double(rows)};
  for (auto _ : state) pane.Paint(tool, table, w.Selected(), s.list->IsCircular(), whole);
  Report(state, table);
}
BENCHMARK(BM_LengthPaneEveryText)->Unit(benchmark::kMillisecond);

void ReportText(benchmark::State& state, const std::string& text, uint64_t expected) {
  AnswerChecksum checksum;
  checksum.AddBytes(text);
  state.counters["bytes"] = static_cast<double>(text.size());
  ReportChecksum(state, checksum.Value(), expected);
}

// Copy: every group's block, built as the command builds it.
void BM_CopyText(benchmark::State& state) {
  InformationWdw& w = FullGroup();
  std::string text;
  for (auto _ : state) text = w.CopyText();
  ReportText(state, text, kCopyTextChecksum);
}
BENCHMARK(BM_CopyText)->Unit(benchmark::kMillisecond);

// Save As Text on "Length Info.": the file's text of the current group.
void BM_LengthFileText(benchmark::State& state) {
  InformationWdw& w = FullGroup();
  std::string text;
  for (auto _ : state) text = FragmentLengthText::LengthFile(w.Groups().Data(), w.LengthTable());
  ReportText(state, text, kLengthFileChecksum);
}
BENCHMARK(BM_LengthFileText)->Unit(benchmark::kMillisecond);

// Print on "Length Info." into a PDF: both passes over the group (its
// table taller than a page prints its first page's worth).
void BM_PrintLengthToPdf(benchmark::State& state) {
  InformationWdw& w = FullGroup();
  w.TabPanel1()->SetValue(InformationWdw::kLengthTab);
  rb::UiRecorder ui;
  const std::filesystem::path pdf =
      std::filesystem::temp_directory_path() / ("orvane_bench_info_length_" + std::to_string(getpid()) + ".pdf");
  ui.printToFile = pdf.string();
  for (auto _ : state) w.doPrint();
  state.counters["pdf_bytes"] = static_cast<double>(std::filesystem::file_size(pdf));
  std::filesystem::remove(pdf);
  Report(state, w.LengthTable());
}
BENCHMARK(BM_PrintLengthToPdf)->Unit(benchmark::kMillisecond);

}  // namespace
