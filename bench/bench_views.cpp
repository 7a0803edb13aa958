// Painting speed of the restriction map: the visible rows of a list of
// 1,000 map rows over a 5 Mb sequence, each row with tens of thousands of
// cuts, painted into an image frame after frame while the list scrolls.
// Fixed seeds; each benchmark prints the checksum of the pixels it painted,
// held against the one stored for its seed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include <QApplication>

#include "bench/benchsupport.h"
#include "framework/picture.h"
#include "framework/window.h"
#include "views/clistdrawtool.h"
#include "views/graphiclist.h"
#include "views/mapdrawer.h"

namespace {

constexpr int kSequenceLength = 5000000;
constexpr int kRows = 1000;
constexpr int kDistinctRows = 64;  // rows share cut lists, so the data stays small

// Map rows answered from sorted cut lists of 10,000 to 60,000 cuts, one cut
// in seven methylation-blocked.
class GenomeMap : public MapDrawer {
 public:
  GenomeMap() {
    std::mt19937 random(20261214);
    std::uniform_int_distribution<int> count(10000, 60000);
    std::uniform_int_distribution<int> position(1, kSequenceLength - 1);
    for (int r = 0; r < kDistinctRows; ++r) {
      std::vector<int> cuts(size_t(count(random)));
      for (int& c : cuts) {
        c = position(random);
      }
      std::sort(cuts.begin(), cuts.end());
      std::vector<bool> blocked(cuts.size());
      for (size_t i = 0; i < blocked.size(); ++i) {
        blocked[i] = random() % 7 == 0;
      }
      cuts_.push_back(std::move(cuts));
      blocked_.push_back(std::move(blocked));
    }
  }
  int GetDataCount() override { return kRows; }
  int GetCount(int row) override { return int(cuts_[size_t(row % kDistinctRows)].size()); }
  int GetPosition(int row, int i) override { return cuts_[size_t(row % kDistinctRows)][size_t(i)]; }
  int GetSeqLengthLocal() override { return kSequenceLength; }
  int GetMarkerCount() override { return 3; }
  int GetMarker(int i) override { return 1000000 * (i + 1); }
  int GetPrintStart() override { return 0; }
  int GetPrintEnd() override { return kSequenceLength; }
  bool IsMethylation(int row, int i) override { return blocked_[size_t(row % kDistinctRows)][size_t(i)]; }

  int64_t CutsInRows(int first, int count) {
    int64_t total = 0;
    for (int r = first; r < first + count && r < kRows; ++r) {
      total += GetCount(r);
    }
    return total;
  }

 private:
  std::vector<std::vector<int>> cuts_;
  std::vector<std::vector<bool>> blocked_;
};

// The checksum of an image's colours, row by row.
uint64_t Checksum(const QImage& image) {
  AnswerChecksum checksum;
  for (int y = 0; y < image.height(); ++y) {
    const auto* line = reinterpret_cast<const uint32_t*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) checksum.Add(line[x] & 0xffffff);
  }
  return checksum.Value();
}

// The checksums of the painted frames for the fixed seeds. The rows draw no
// text (neither sizes nor marks), so the installed fonts play no part.
constexpr uint64_t kFrame800 = 0x7286b017b339ae04;
constexpr uint64_t kFrame1600 = 0xe2118d7aca0e60b4;
constexpr uint64_t kPrintedPage = 0x13aa67e1f8677ce3;

// One frame: the list scrolled to a new first row, all visible rows painted
// into the frame image, as the list's canvas paint does.
void BM_ScrollMapList(benchmark::State& state) {
  const int width = int(state.range(0));
  const int height = 600;
  rb::Window window(width, height, "bench");
  auto* list = new GraphicList(&window, "MapList", 0, 0, width, height);
  auto map = std::make_shared<GenomeMap>();
  list->mRowHeight = 20;
  list->mWidth = width;
  list->mBGColor[1] = rb::RGB(238, 238, 238);
  list->mDepth = 16;
  list->SetLineWidth(0.5);
  list->SetDrawer(map);
  list->Update(true);
  rb::Picture frame(width, height);
  std::mt19937 random(42);
  std::uniform_int_distribution<int> firstRow(0, kRows - height / 20);
  int64_t cuts = 0;
  for (auto _ : state) {
    const int first = firstRow(random);
    list->SetYposition(first);
    list->PaintRows(frame.Graphics());
    cuts += map->CutsInRows(first, height / 20);
    benchmark::ClobberMemory();
  }
  state.counters["cuts/frame"] = double(cuts) / double(state.iterations());
  // The checksum of one fixed frame, whatever the number of iterations.
  list->SetYposition(500);
  list->PaintRows(frame.Graphics());
  ReportChecksum(state, Checksum(frame.Image()), width == 800 ? kFrame800 : kFrame1600);
}
BENCHMARK(BM_ScrollMapList)->Arg(800)->Arg(1600)->Unit(benchmark::kMillisecond);

// One printed page: 40 rows at 300 dpi (scale 300 / 72) over a range of
// the genome, with white-outs and methylation diamonds.
void BM_PrintMapPage(benchmark::State& state) {
  const double scale = 300.0 / 72.0;
  const int width = int(480 * scale);
  const int rowHeight = int(20 * scale);
  auto map = std::make_shared<GenomeMap>();
  rb::Picture page(width, rowHeight * 40);
  for (auto _ : state) {
    CListDrawTool tool;
    tool.SetScale(scale);
    tool.SetSize(width, rowHeight);
    tool.SetGraphics(page.Graphics());
    map->PaintBegin(tool, true);
    for (int r = 0; r < 40; ++r) {
      tool.SetOffset(0, r * rowHeight);
      map->PaintRow(tool, r);
    }
    map->PaintEnd(tool);
    benchmark::ClobberMemory();
  }
  ReportChecksum(state, Checksum(page.Image()), kPrintedPage);
}
BENCHMARK(BM_PrintMapPage)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
