// The sequence window under a pump that, at every yield, repaints it,
// turns the wheel over it, clicks a label in view or resizes it: each main
// path (opening, scrolling, selecting, the show modes, printing, saving an
// image) on a page long enough to yield often. No move may begin while the
// window draws, a job's result must be the one an undisturbed run gives,
// and the screen afterwards must be what a full repaint shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "app/printjob.h"
#include "app/rangeanswer.h"
#include "framework/picture.h"
#include "framework/printersetup.h"
#include "imageexport/imagetypeanswer.h"
#include "seqwindow/strandrows.h"
#include "support/pdftext.h"
#include "support/yieldsweep.h"
#include "views/cgridpane.h"
#include "views/strpagedata.h"
#include "windowfixture.h"

namespace {

using testsupport::YieldSweep;

constexpr int32_t kLength = 200000;

class SequenceYieldSweep : public seqtest::SequenceWindowTest {
 public:
  std::string Path(const std::string& name) const {
    return folder.filePath(QString::fromStdString(name)).toStdString();
  }
  // The bytes of a file, or of every file of a folder of pages in name order.
  std::string FileText(const std::string& name) const {
    std::vector<std::filesystem::path> files = {Path(name)};
    if (std::filesystem::is_directory(files[0])) {
      files.assign(std::filesystem::directory_iterator(files[0]), std::filesystem::directory_iterator());
      std::sort(files.begin(), files.end());
    }
    std::string text;
    for (const auto& file : files) {
      std::ifstream in(file, std::ios::binary);
      text += file.filename().string() + ":" + std::string(std::istreambuf_iterator<char>(in), {});
    }
    return text;
  }

 protected:
  void SetUp() override {
    seqtest::SequenceWindowTest::SetUp();
    ui.printToFile = Path("sequence.pdf");
    // A page at 72 dpi, 127 columns wide and 60 rows high under its header.
    rb::Picture probe(10, 10);
    const int band = PrintJob::HeaderHeight(*probe.Graphics(), 1.0);
    SequenceWdw probeWindow;
    double cellW = 0, cellH = 0;
    probeWindow.GridPane()->GetGridSize(cellW, cellH);
    probeWindow.Close();
    rb::PrinterSetup setup;
    setup.SetPageLayout(QPageLayout(
        QPageSize(QSizeF(127.5 * cellW, band + 60.5 * cellH), QPageSize::Point, QString(), QPageSize::ExactMatch),
        QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    Prefs()->SetPrintPageSetupString(setup.SetupString());
  }

  // A window with nothing to show yet, and what SetResult gives it: 200 kb
  // cut by EcoRI every 97 bases (about 2,000 labels and 8,000 highlight
  // segments when all are selected).
  SequenceWdw* OpenEmpty() {
    owner.length = kLength;
    owner.markers = {500, 150000};
    auto* w = new SequenceWdw();
    w->SetListWindow(&owner);
    w->Show();
    return w;
  }
  void Feed(SequenceWdw* w) {
    std::vector<int32_t> cuts;
    for (int32_t at = 50; at < kLength; at += 97) cuts.push_back(at);
    sequence = std::make_shared<DNASequence>(seqtest::Bases(kLength), "pBR322");
    w->SetResult(sequence, seqtest::CutsOf({{seqtest::MakeEnzyme(1, "EcoRI", "GAATTC", 1, 5), cuts}}, kLength, false));
    w->SetupMarker(true);
  }
  SequenceWdw* Open() {
    SequenceWdw* w = OpenEmpty();
    Feed(w);
    return w;
  }

  // A left click on the middle of the first label in view.
  static YieldSweep::Move ClickALabel(SequenceWdw* w) {
    return {"click a label", [w] {
              CGridPane* pane = w->GridPane();
              const StrPageData* page = w->Data();
              if (page == nullptr) return;
              double cellW = 0, cellH = 0;
              pane->GetGridSize(cellW, cellH);
              const int top = pane->GetYposition();
              const int left = pane->GetXposition();
              for (int r = top; r < top + pane->GetViewYsize() && r < page->GetCount(); ++r) {
                const StrRowData* row = page->GetRow(r);
                for (int32_t i = 0; row != nullptr && i < row->GetCount(); ++i) {
                  if ((row->GetFlags(i) & StrFlagLabel) == 0) continue;
                  const double column = row->GetX(i) + 0.5 - left;
                  if (column < 0 || column >= pane->GetViewXsize()) continue;
                  QTest::mouseClick(pane, Qt::LeftButton, Qt::NoModifier,
                                    QPoint(int(column * cellW), int((r - top + 0.5) * cellH)));
                  return;
                }
              }
            }};
  }
  static std::vector<YieldSweep::Move> Moves(SequenceWdw* w, bool clicks) {
    std::vector<YieldSweep::Move> moves = {YieldSweep::Repaint(w), YieldSweep::Wheel(w->GridPane(), 3),
                                           YieldSweep::Resize(w, QSize(600, 420), QSize(760, 540)),
                                           YieldSweep::Wheel(w->GridPane(), -1)};
    if (clicks) moves.push_back(ClickALabel(w));
    return moves;
  }

  // What the screen shows equals a full repaint of it.
  static void ExpectScreenAsAFullRepaint(SequenceWdw* w) {
    CGridPane* pane = w->GridPane();
    pane->UpdateNow();
    const QImage shown = pane->Image().copy();
    pane->RefreshNow();
    EXPECT_TRUE(shown == pane->Image()) << "the screen differs from a full repaint";
  }

  // The page as text: every row's items, then the markers and, unless
  // clicks may have changed them, the highlights.
  static std::string PageText(const SequenceWdw& w, bool highlights) {
    std::string text;
    if (w.Data() != nullptr)
      for (int32_t r = 0; r < w.Data()->GetCount(); ++r) text += seqtest::RowText(*w.Data(), r) + "\n";
    const HiliteList none;
    for (const HiliteList* list : {&w.Markers(), highlights ? &w.Hilite() : &none})
      for (const HiliteData& h : *list)
        text += std::to_string(h.y) + "," + std::to_string(h.x) + "," + std::to_string(h.length) +
                (h.verLine ? "|" : "-") + " ";
    return text;
  }
  QTemporaryDir folder;
};

// Turning the wheel over the highlighted sites scrolls the pane, which takes
// the highlights off and puts them back at once: that drawing must give no
// yield to the pump, whose repaint would redraw the same highlights under it.
TEST_F(SequenceYieldSweep, WheelingOverHighlightedSitesDeliversNothingWhileTheyAreDrawn) {
  SequenceWdw* w = Open();
  w->SelectEnzymeAll("EcoRI");
  w->GridPane()->RefreshNow();
  ASSERT_GT(w->Hilite().size(), 4000u);
  YieldSweep sweep(w, {YieldSweep::Repaint(w)});
  const YieldSweep::Move down = YieldSweep::Wheel(w->GridPane(), 1);
  const YieldSweep::Move up = YieldSweep::Wheel(w->GridPane(), -1);
  for (int notch = 0; notch < 40; ++notch) {
    (notch % 5 == 4 ? up : down).run();
    sweep.PaintOutsideYields();
  }
  sweep.Stop();
  EXPECT_EQ(sweep.Faults(), std::vector<std::string>());
  EXPECT_GT(w->GridPane()->GetYposition(), 0);
  ExpectScreenAsAFullRepaint(w);
}

// The owner changes its markers while the window prints (the user marks an
// enzyme's cuts in the list window), as it does, by SetupMarker: the pages
// keep the markers the print laid out, and the window takes the new ones
// once the print has ended.
TEST_F(SequenceYieldSweep, MarkersChangedWhileThePagesPrintWaitForThePrintsEnd) {
  const auto print = [this](SequenceWdw* w, const std::function<void()>& begin) {
    testsupport::AnswerRange(true, "1", "9000");
    QTimer::singleShot(0, begin);
    EXPECT_TRUE(w->HandleMenu("FilePrint", -1));
    return testsupport::PdfWithoutDate(Path("sequence.pdf"));
  };
  SequenceWdw* alone = Open();
  const std::string pages = print(alone, [] {});
  alone->Close();
  ASSERT_FALSE(pages.empty());

  SequenceWdw* w = Open();
  const HiliteList before = w->Markers();
  YieldSweep sweep(w, {{"the owner adds a marker", [this, w] {
                          owner.markers.insert(owner.markers.end() - 1, owner.markers.end()[-2] + 1000);
                          w->SetupMarker(true);
                        }}});
  sweep.Stop();
  const std::string moved = print(w, [&sweep] { sweep.Resume(); });
  sweep.Stop();
  EXPECT_GT(sweep.MovesMade(), 1);
  EXPECT_TRUE(moved == pages) << "the new markers reached the pages";
  EXPECT_GT(w->Markers().size(), before.size()) << "the window shows the new markers";
}

// Each main path runs twice on a fresh window: alone, and with the sweep's
// moves at every yield. The moves may scroll, select and resize; the path's
// own result must not change, nor may a move begin inside a drawing.
struct SweptPath {
  const char* name;
  bool clicks;  // whether label clicks are among the moves (they change the selection)
  std::function<void(SequenceWdw*)> run;
  // The path's result, read after it ran.
  std::function<std::string(SequenceYieldSweep&, SequenceWdw*)> result;
};

TEST_F(SequenceYieldSweep, MainPathsGiveTheirUndisturbedResultsUnderTheSweep) {
  const auto page = [](SequenceYieldSweep&, SequenceWdw* w) { return PageText(*w, false); };
  const std::vector<SweptPath> paths = {
      {"open", true, [this](SequenceWdw* w) { Feed(w); }, page},
      {"select all sites", false, [](SequenceWdw* w) { w->SelectEnzymeAll("ecori"); },
       [](SequenceYieldSweep&, SequenceWdw* w) { return PageText(*w, true); }},
      {"show modes", true,
       [](SequenceWdw* w) {
         for (Qt::Key key : {Qt::Key_3, Qt::Key_2, Qt::Key_1}) QTest::keyClick(w, key, Qt::ControlModifier);
       },
       page},
      {"print", true,
       [](SequenceWdw* w) {
         testsupport::AnswerRange(true, "1", "9000");
         ASSERT_TRUE(w->HandleMenu("FilePrint", -1));
       },
       [](SequenceYieldSweep& t, SequenceWdw* w) {
         std::string text;
         for (const std::string& p : testsupport::PdfPages(t.Path("sequence.pdf"))) text += p + "\f";
         return text + PageText(*w, false);
       }},
      {"save image", true,
       [this](SequenceWdw* w) {
         testsupport::AnswerImageType(testsupport::ImageKind::kLowBitmap, true);
         ui.fileAnswers.push_back(rb::FolderItem(Path("sequence.png")));
         ASSERT_TRUE(w->HandleMenu("FileSaveAsImage", -1));
       },
       [](SequenceYieldSweep& t, SequenceWdw* w) { return t.FileText("sequence.png") + PageText(*w, false); }},
  };
  for (const SweptPath& path : paths) {
    SCOPED_TRACE(path.name);
    const bool opens = std::string(path.name) == "open";
    std::string alone;
    {
      SequenceWdw* w = opens ? OpenEmpty() : Open();
      path.run(w);
      alone = path.result(*this, w);
      w->Close();
    }
    SequenceWdw* w = opens ? OpenEmpty() : Open();
    w->GridPane()->RefreshNow();
    YieldSweep sweep(w, Moves(w, path.clicks));
    path.run(w);
    sweep.PaintOutsideYields();
    sweep.Stop();
    EXPECT_GT(sweep.MovesMade(), 0) << "the path never yielded";
    EXPECT_EQ(sweep.Faults(), std::vector<std::string>());
    EXPECT_TRUE(path.result(*this, w) == alone) << "the moves changed the result";
    ExpectScreenAsAFullRepaint(w);
    w->Close();
  }
}

}  // namespace
