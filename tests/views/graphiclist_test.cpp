// The graphic list: the row-drawer protocol on screen and in print, row
// backgrounds and the inverted selection on the canvas image, the pointer
// events it raises, and fitting to its base pane.
#include <gtest/gtest.h>

#include <functional>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <QImage>

#include "framework/dragitem.h"
#include "framework/picture.h"
#include "framework/scheduler.h"
#include "framework/window.h"
#include "recordinggraphics.h"
#include "views/cdrawtool.h"
#include "views/glistdrawinterface.h"
#include "views/graphiclist.h"
#include "views/viewenvironment.h"

namespace {

// A row drawer that logs the protocol and fills each row with its own grey.
class LoggingDrawer : public GListDrawInterface {
 public:
  int rows = 0;
  bool fill = false;
  std::vector<std::string> log;

  std::function<void()> onRow;

  void PaintRow(CDrawTool& tool, int row) override {
    if (onRow) onRow();
    log.push_back("row " + std::to_string(row) + " at " + std::to_string(int(tool.GetXOffset())) + "," +
                  std::to_string(int(tool.GetYOffset())) + " size " + std::to_string(tool.GetWidth()) + "x" +
                  std::to_string(tool.GetHeight()) + " scale " + std::to_string(tool.GetScale()).substr(0, 3));
    if (fill) {
      tool.GetGraphics()->SetForeColor(rb::RGB(row * 10, row * 10, row * 10));
      tool.FillRect(0, 0, 5, tool.GetHeight());
    }
  }
  int GetRowCount() override { return rows; }
  void PaintBegin(CDrawTool&, bool printing) override { log.push_back(printing ? "begin print" : "begin"); }
  void PaintEnd(CDrawTool&) override { log.push_back("end"); }
};

class GraphicListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = std::make_unique<rb::Window>(400, 300, "list");
    list = new GraphicList(window.get(), "MapList", 10, 20, 100, 60);
    list->mRowHeight = 20;
    list->mWidth = 100;
    list->mBGColor[1] = rb::RGB(238, 238, 238);
    drawer = std::make_shared<LoggingDrawer>();
    drawer->rows = 5;
    list->SetDrawer(drawer);
    rb::SetClockSource([this] { return now * 1000000 / 60; });
    ViewEnvironment::Sources sources;
    sources.doubleClickTicks = [] { return int64_t(30); };
    ViewEnvironment::Install(sources);
  }
  void TearDown() override {
    rb::SetClockSource({});
    ViewEnvironment::Install({});
  }

  QRgb PixelAt(int x, int y) {
    list->RefreshNow();
    return list->Image().pixel(x, y);
  }

  int64_t now = 1000;
  std::unique_ptr<rb::Window> window;
  GraphicList* list = nullptr;
  std::shared_ptr<LoggingDrawer> drawer;
};

// Rows wider than the list, each with marks of its own colour and places.
class MarksDrawer : public GListDrawInterface {
 public:
  int rows = 12;
  void PaintRow(CDrawTool& tool, int row) override {
    tool.GetGraphics()->SetForeColor(rb::RGB(row * 20, 40, 200 - row * 10));
    for (int k = 0; k < 9; ++k) tool.FillRect((row * 13 + k * 29) % 250, 4, 3, 12);
  }
  int GetRowCount() override { return rows; }
  void PaintBegin(CDrawTool&, bool) override {}
  void PaintEnd(CDrawTool&) override {}
};

// A list showing MarksDrawer's rows with a selected row, an overlay line and
// a highlight band, both placed from the horizontal position.
GraphicList* MarksList(rb::Window* window) {
  auto* list = new GraphicList(window, "MapList", 10, 20, 100, 60);
  list->mRowHeight = 20;
  list->mWidth = 260;
  list->mBGColor[1] = rb::RGB(238, 238, 238);
  list->SetDrawer(std::make_shared<MarksDrawer>());
  list->SetSelectedRow(4);
  list->OnPaintOverlap = [list](rb::Graphics* g, int x, int) {
    g->InvertRect(list->Left() + 70 - x, list->Top(), 1, 60);
  };
  list->OnPaintHilite = [list](rb::Graphics* g, int x, int) {
    g->InvertRect(list->Left() + 120 - x, list->Top(), 6, 60);
  };
  return list;
}

TEST_F(GraphicListTest, ScrolledRowsShowWhatAFullRepaintShows) {
  GraphicList* scrolled = MarksList(window.get());
  scrolled->RefreshNow();
  const struct Step {
    const char* name;
    std::vector<std::pair<char, int>> moves;  // 'x' pixels or 'y' rows, before one paint
  } steps[] = {
      {"a row down", {{'y', 1}}},
      {"two rows down and back one", {{'y', 3}, {'y', 2}}},
      {"pixels right", {{'x', 37}}},
      {"both ways before a paint", {{'x', 55}, {'y', 5}}},
      {"left past the selection", {{'x', 12}, {'y', 3}}},
      {"more rows than the list shows", {{'y', 9}}},
  };
  for (const Step& step : steps) {
    for (const auto& [axis, position] : step.moves) {
      if (axis == 'x')
        scrolled->SetXposition(position);
      else
        scrolled->SetYposition(position);
    }
    scrolled->UpdateNow();
    rb::Window other(400, 300, "fresh");
    GraphicList* fresh = MarksList(&other);
    fresh->SetXposition(scrolled->GetXposition());
    fresh->SetYposition(scrolled->GetYposition());
    fresh->RefreshNow();
    EXPECT_EQ(scrolled->Image(), fresh->Image()) << step.name;
  }
}

TEST_F(GraphicListTest, PaintsTheVisibleRowsInOnePassThenOverlapThenHilite) {
  std::vector<std::string> events;
  list->OnPaintOverlap = [&](rb::Graphics*, int x, int y) {
    events.push_back("overlap " + std::to_string(x) + "," + std::to_string(y));
  };
  list->OnPaintHilite = [&](rb::Graphics*, int, int) { events.push_back("hilite"); };
  list->SetYposition(3);
  list->RefreshNow();
  // 60 pixels hold 3 rows; from row 3 only rows 3 and 4 remain. Each row
  // is composed in the one-row picture, so the tool sits at the row's top.
  EXPECT_EQ(drawer->log, (std::vector<std::string>{"begin", "row 3 at 0,0 size 100x20 scale 1.0",
                                                   "row 4 at 0,0 size 100x20 scale 1.0", "end"}));
  EXPECT_EQ(events, (std::vector<std::string>{"overlap 0,3", "hilite"}));
}

TEST_F(GraphicListTest, EmptyListStillRaisesOverlapAndHilite) {
  drawer->rows = 0;
  list->Update(false);
  int raised = 0;
  list->OnPaintOverlap = [&](rb::Graphics*, int, int) { ++raised; };
  list->OnPaintHilite = [&](rb::Graphics*, int, int) { ++raised; };
  list->RefreshNow();
  EXPECT_EQ(raised, 2);
  EXPECT_EQ(drawer->log, (std::vector<std::string>{"begin", "end"}));
  list->SetPrintScale(1.0);
  EXPECT_EQ(list->GetPageCount(700), 0);
}

TEST_F(GraphicListTest, BackgroundsAlternateByAbsoluteRowAndTheSelectionIsInverted) {
  const QRgb grey = qRgb(238, 238, 238);
  const QRgb white = qRgb(255, 255, 255);
  EXPECT_EQ(PixelAt(50, 5), white);  // row 0
  EXPECT_EQ(PixelAt(50, 25), grey);  // row 1
  list->SetYposition(1);
  EXPECT_EQ(PixelAt(50, 5), grey);  // row 1 keeps its stripe when scrolled
  list->SetSelectedRow(2);
  EXPECT_EQ(PixelAt(50, 25), qRgb(0, 0, 0));  // row 2: white, inverted
  EXPECT_EQ(PixelAt(50, 45), grey);
}

TEST_F(GraphicListTest, SelectionInversionOverlaysTheRowContent) {
  drawer->fill = true;  // row r paints pixels 0..4 in grey r x 10
  list->SetSelectedRow(1);
  list->RefreshNow();
  const QImage& image = list->Image();
  EXPECT_EQ(image.pixel(2, 5), qRgb(0, 0, 0));         // row 0's own content
  EXPECT_EQ(image.pixel(2, 25), qRgb(245, 245, 245));  // row 1: grey 10 inverted
  EXPECT_EQ(image.pixel(50, 25), qRgb(17, 17, 17));    // its background inverted
  EXPECT_EQ(image.pixel(50, 45), qRgb(255, 255, 255));
  // A hilite drawn twice by inversion leaves the picture as it was.
  list->OnPaintHilite = [](rb::Graphics* g, int, int) { g->InvertRect(10 + 30, 20, 1, 60); };
  list->RefreshNow();
  const QImage once = list->Image();
  EXPECT_EQ(once.pixel(30, 5), qRgb(0, 0, 0));
  list->PaintHilite();
  EXPECT_EQ(list->Image().pixel(30, 5), qRgb(255, 255, 255));
  list->PaintHilite();
  EXPECT_TRUE(list->Image() == once);
}

TEST_F(GraphicListTest, ReleaseOverThePressedRowSelectsAndRaisesSelected) {
  std::vector<int> selected;
  list->OnSelected = [&](int row) { selected.push_back(row); };
  list->Event_MouseDown(10, 25);
  list->Event_MouseUp(60, 30);
  EXPECT_EQ(list->GetSelectedRow(), 1);
  now += 100;
  list->Event_MouseDown(10, 25);  // a second click long after: selected again
  list->Event_MouseUp(10, 25);
  list->Event_MouseDown(10, 45);  // released over another row: nothing
  list->Event_MouseUp(10, 5);
  EXPECT_EQ(selected, (std::vector<int>{1, 1}));
  EXPECT_EQ(list->GetSelectedRow(), 1);
}

TEST_F(GraphicListTest, NoRowEventsBelowTheLastRow) {
  drawer->rows = 2;
  list->Update(false);
  int events = 0;
  list->OnSelected = [&](int) { ++events; };
  list->OnDragRow = [&](rb::DragItem&, int) {
    ++events;
    return false;
  };
  list->OnDoubleClick = [&](int) { ++events; };
  list->Event_MouseDown(10, 50);  // row 2 of 2: no row
  list->Event_MouseDrag(40, 50);
  list->Event_MouseUp(10, 50);
  list->Event_MouseDown(10, 50);
  EXPECT_EQ(events, 0);
  EXPECT_EQ(list->GetSelectedRow(), -1);
}

TEST_F(GraphicListTest, DoubleClickReportsTheFirstRowAndDragIsOfferedOnce) {
  std::vector<std::string> events;
  list->OnSelected = [&](int row) { events.push_back("selected " + std::to_string(row)); };
  list->OnDoubleClick = [&](int row) { events.push_back("double " + std::to_string(row)); };
  list->OnDragRow = [&](rb::DragItem& item, int row) {
    item.SetText("row");
    events.push_back("drag " + std::to_string(row));
    return false;
  };
  list->Event_MouseDown(10, 45);
  list->Event_MouseUp(10, 45);
  now += 10;
  list->Event_MouseDown(14, 41);
  list->Event_MouseUp(14, 41);
  now += 100;
  list->Event_MouseDown(10, 5);
  list->Event_MouseDrag(15, 10);  // 5 pixels: not yet
  list->Event_MouseDrag(16, 10);
  list->Event_MouseDrag(40, 30);
  list->Event_MouseUp(40, 30);
  EXPECT_EQ(events, (std::vector<std::string>{"selected 2", "double 2", "drag 0"}));
}

TEST_F(GraphicListTest, UpdateFitsTheBasePaneToWholeRowsAndDropsOffsetsWithoutBars) {
  auto* base = new GraphicList(window.get(), "Base", 10, 20, 240, 95);
  list->SetBasePane(base);
  list->OnUpdate = [this] { list->mWidth = list->Control::Width() * 2; };
  list->SetXposition(30);
  list->SetYposition(2);
  list->Update(false);
  EXPECT_EQ(list->Control::Height(), 80);
  EXPECT_EQ(list->Control::Width(), 240);
  EXPECT_EQ(list->GetXsize(), 480);
  EXPECT_EQ(list->GetViewYsize(), 4);
  EXPECT_EQ(list->GetXposition(), 0);
  EXPECT_EQ(list->GetYposition(), 0);
}

TEST_F(GraphicListTest, PrintsPagesOfScaledRowsWithoutBackgrounds) {
  drawer->rows = 7;
  list->Update(false);
  list->SetPrintScale(2.0);
  EXPECT_EQ(list->GetPrintWidth(), 200);
  EXPECT_EQ(list->GetPageCount(130), 3);  // rows of 40: 3 a page
  RecordingGraphics page;
  drawer->log.clear();
  list->Print(&page, 2, 36, 50);
  EXPECT_EQ(drawer->log, (std::vector<std::string>{"begin print", "row 6 at 36,50 size 200x40 scale 2.0", "end"}));
  EXPECT_TRUE(page.calls.empty());  // the drawer drew nothing; the list adds nothing
  drawer->log.clear();
  list->Print(&page, 0, 0, 10);
  EXPECT_EQ(drawer->log.size(), 5u);
  EXPECT_EQ(drawer->log[2], "row 1 at 0,50 size 200x40 scale 2.0");
  EXPECT_EQ(list->GetPageCount(120), 3);  // exactly 3 rows a page
  drawer->rows = 3;
  list->Update(false);
  EXPECT_EQ(list->GetPageCount(120), 1);
}

TEST_F(GraphicListTest, TheScreenWaitsWhileAPagePrints) {
  // A paint of the screen between two printed rows (events run while the
  // page yields) must not run a screen pass of the shared drawer.
  drawer->rows = 3;
  list->Update(false);
  list->SetPrintScale(1.0);
  list->GetPageCount(100);
  drawer->log.clear();
  drawer->onRow = [this] { list->RefreshNow(); };
  RecordingGraphics page;
  list->Print(&page, 0, 0, 0);
  drawer->onRow = nullptr;
  EXPECT_EQ(drawer->log, (std::vector<std::string>{"begin print", "row 0 at 0,0 size 100x20 scale 1.0",
                                                   "row 1 at 0,20 size 100x20 scale 1.0",
                                                   "row 2 at 0,40 size 100x20 scale 1.0", "end"}));
  // The waiting paint follows the page.
  drawer->log.clear();
  list->RefreshNow();
  EXPECT_EQ(drawer->log.front(), "begin");
}

// The window's updates between the printed rows (a resize, a zoom) set the
// rows' width anew; the pages keep the width the print took.
TEST_F(GraphicListTest, PagesPrintAtTheRowWidthTakenWhenThePrintBegan) {
  drawer->rows = 4;
  list->OnUpdate = [this] { list->mWidth = list->Control::Width() * 3; };
  list->Update(false);
  list->SetPrintScale(1.0);
  EXPECT_EQ(list->GetPageCount(40), 2);
  drawer->onRow = [this] {
    list->SetWidth(list->Control::Width() + 10);
    list->Update(false);
  };
  RecordingGraphics page;
  drawer->log.clear();
  list->Print(&page, 0, 0, 0);
  list->Print(&page, 1, 0, 0);
  EXPECT_EQ(drawer->log[1], "row 0 at 0,0 size 300x20 scale 1.0");
  EXPECT_EQ(drawer->log[6], "row 3 at 0,20 size 300x20 scale 1.0");
  list->SetPrintRowWidth(120);
  drawer->log.clear();
  list->Print(&page, 0, 0, 0);
  EXPECT_EQ(drawer->log[1], "row 0 at 0,0 size 120x20 scale 1.0");
  drawer->onRow = nullptr;
}

TEST_F(GraphicListTest, TheScreenPaintsAgainAfterAPageThatFailed) {
  list->SetPrintScale(1.0);
  list->GetPageCount(100);
  drawer->onRow = [this] {
    list->RefreshNow();  // waits for the page
    throw std::runtime_error("printer gone");
  };
  RecordingGraphics page;
  EXPECT_THROW(list->Print(&page, 0, 0, 0), std::runtime_error);
  drawer->onRow = nullptr;
  drawer->log.clear();
  list->RefreshNow();
  ASSERT_FALSE(drawer->log.empty()) << "the screen paints no more";
  EXPECT_EQ(drawer->log.front(), "begin");
}

TEST_F(GraphicListTest, PageLowerThanOnePrintedRowPrintsNothing) {
  list->SetPrintScale(2.0);
  EXPECT_EQ(list->GetPageCount(39), 0);
  drawer->log.clear();
  RecordingGraphics page;
  list->Print(&page, 0, 0, 0);
  EXPECT_TRUE(drawer->log.empty());
  list->SetPrintScale(0.01);  // rows of Int(0.2) = 0 pixels
  EXPECT_EQ(list->GetPageCount(700), 0);
}

}  // namespace
