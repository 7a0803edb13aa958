// A list window on a sequence long enough to yield, with its real sequence
// window open: double-clicks on map rows highlight an enzyme's sites in the
// sequence window (a selection that walks the whole page and yields), and
// the wheel turns over the highlighted sequence, while at every yield a
// pump repaints, scrolls and resizes the sequence window as a user's events
// would. No event may reach the window while it draws, and what it shows
// afterwards must be what a full repaint shows.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QTest>

#include "app/app.h"
#include "app/childwindows.h"
#include "app/documentread.h"
#include "core/dnaseqloader.h"
#include "core/dnasequence.h"
#include "core/search_fixtures.h"
#include "framework/folderitem.h"
#include "framework/uirecorder.h"
#include "listwindow/clistwindowpref.h"
#include "listwindow/listwindow.h"
#include "listwindow/listwindow_.h"
#include "orvane/listandsequencefixture.h"
#include "seqwindow/csequencewdwpref.h"
#include "seqwindow/sequencewdw.h"
#include "seqwindow/sequencewdw_.h"
#include "support/yieldsweep.h"
#include "views/cgridpane.h"
#include "views/graphiclist.h"

namespace {

using testsupport::YieldSweep;

class ListAndSequenceUnderYields : public testsupport::ListAndSequenceTest {
 protected:
  void SetUp() override {
    searchtest::SearchTest::SetUp();
    InstallListAndSequence({{.id = 1, .name = "EcoRI", .site = "GAATTC", .cutPos = 1},
                            {.id = 2, .name = "AluI", .site = "AGCT", .cutPos = 2},
                            {.id = 3, .name = "PstI", .site = "CTGCAG", .cutPos = 5}});
  }
  // The plasmid's window, searched again on 300 kb of random bases (fixed
  // seed): AluI cuts about 1,200 times.
  static ListWindow* OpenLong() {
    ListWindow* w = ListWindow_::Open_ListWindow(
        testsupport::ReadDocument(std::string(ORVANE_TEST_DATA) + "/listwindow/plw5386.gb"), 0, nullptr);
    std::string bases(300000, 'A');
    uint32_t state = 536;
    for (char& c : bases) {
      state = state * 1103515245u + 12345u;
      c = "ACGT"[(state >> 16) & 3];
    }
    w->setSequence(std::make_shared<DNASequence>(bases, "random"), nullptr);
    return w;
  }
  // A double-click on the middle of map row `row` (in view).
  static void DoubleClickMapRow(ListWindow* w, int row) {
    GraphicList* map = w->MapList();
    const QPoint at(map->width() / 2, (row - map->GetYposition()) * map->mRowHeight + map->mRowHeight / 2);
    QTest::mouseClick(map, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(map, Qt::LeftButton, Qt::NoModifier, at);
  }

  rb::UiRecorder ui;
};

TEST_F(ListAndSequenceUnderYields, DoubleClickedSitesAndTheWheelDrawAsAFullRepaint) {
  ListWindow* list = OpenLong();
  ASSERT_NE(list, nullptr);
  QTest::keyClick(list, Qt::Key_E, Qt::ControlModifier);
  ASSERT_NE(list->SequenceWindow(), nullptr);
  auto* sequence = dynamic_cast<SequenceWdw*>(list->SequenceWindow()->AsWindow());
  ASSERT_NE(sequence, nullptr);
  CGridPane* pane = sequence->GridPane();
  ASSERT_GE(list->MapList()->GetRowCount(), 3);

  YieldSweep sweep(sequence, {YieldSweep::Repaint(sequence), YieldSweep::Wheel(pane, 2),
                              YieldSweep::Resize(sequence, QSize(600, 420), QSize(760, 540))});
  const YieldSweep::Move down = YieldSweep::Wheel(pane, 1);
  const YieldSweep::Move up = YieldSweep::Wheel(pane, -1);
  for (int round = 0; round < 6; ++round) {
    DoubleClickMapRow(list, round % 3);
    for (int notch = 0; notch < 12; ++notch) {
      (notch % 4 == 3 ? up : down).run();
      sweep.PaintOutsideYields();
    }
  }
  sweep.Stop();
  EXPECT_GT(sweep.MovesMade(), 0) << "the selections never yielded";
  EXPECT_EQ(sweep.Faults(), std::vector<std::string>());
  EXPECT_FALSE(sequence->Hilite().empty()) << "the double-clicks selected an enzyme's sites";
  pane->UpdateNow();
  const QImage shown = pane->Image().copy();
  pane->RefreshNow();
  EXPECT_TRUE(shown == pane->Image()) << "the screen differs from a full repaint";
}

}  // namespace
