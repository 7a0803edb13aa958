// The grid pane: fitting to whole cells in a base pane, double-buffered
// painting in cells with highlights inverted on the canvas, clicks in
// cells, and printing by row ranges and by pages while the screen waits.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include <QCoreApplication>
#include <QImage>

#include "framework/graphics.h"
#include "framework/picture.h"
#include "framework/window.h"
#include "recordinggraphics.h"
#include "views/cgridpane.h"

namespace {

class GridPaneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = std::make_unique<rb::Window>(900, 700, "grid");
    pane = new CGridPane(window.get(), "Pane", 10, 20, 100, 100);
  }
  std::unique_ptr<rb::Window> window;
  CGridPane* pane = nullptr;
};

struct PaintArgs {
  int x, y, w, h;
  int offsetX, offsetY;
};

TEST_F(GridPaneTest, FitsToWholeCellsInsideTheBasePane) {
  // A base pane whose right and bottom edges lie 743 x 523 pixels from the
  // pane's corner.
  auto* base = new CGridPane(window.get(), "Base", 10, 20, 743, 523);
  pane->SetBasePane(base);
  pane->SetGridSize(7, 12);
  pane->Initialize();
  EXPECT_EQ(pane->GetViewXsize(), 106);
  EXPECT_EQ(pane->GetViewYsize(), 43);
  EXPECT_EQ(pane->Control::Width(), 742);
  EXPECT_EQ(pane->Control::Height(), 516);
  base->SetBounds(10, 20, 5, 5);  // narrower than one cell: one cell shown
  pane->Update(false);
  EXPECT_EQ(pane->GetViewXsize(), 1);
  EXPECT_EQ(pane->Control::Width(), 7);
}

TEST_F(GridPaneTest, UpdateRaisesTheOwnersUpdateBeforeCountingAndDropsOffsetsWithoutBars) {
  pane->SetGridSize(10, 10);
  pane->OnUpdate = [this] { pane->SetPaperSize(300, 40); };
  pane->Initialize();
  EXPECT_EQ(pane->GetXsize(), 300);
  pane->SetXposition(12);
  pane->SetYposition(3);
  pane->Update(false);
  EXPECT_EQ(pane->GetXposition(), 0);
  EXPECT_EQ(pane->GetYposition(), 0);
}

TEST_F(GridPaneTest, UpdateRepaintsOnlyWhenForcedOrAPositionChanged) {
  pane->SetGridSize(10, 10);
  int paints = 0;
  pane->OnPaint = [&](CDrawTool&, int, int, int, int) { ++paints; };
  window->Show();
  pane->Initialize();
  QCoreApplication::processEvents();
  const int shown = paints;
  ASSERT_GE(shown, 1);
  pane->Update(false);
  QCoreApplication::processEvents();
  EXPECT_EQ(paints, shown);
  pane->Update(true);
  QCoreApplication::processEvents();
  EXPECT_EQ(paints, shown + 1);
  // Without a bar a scrolled pane goes back to column 0, and that repaints.
  pane->SetXposition(4);
  QCoreApplication::processEvents();
  const int scrolled = paints;
  pane->Update(false);
  QCoreApplication::processEvents();
  EXPECT_EQ(pane->GetXposition(), 0);
  EXPECT_EQ(paints, scrolled + 1);
}

TEST_F(GridPaneTest, PaintsTheVisibleCellsOffScreenThenHighlightsOnTheCanvas) {
  pane->SetGridSize(7, 12);
  pane->Initialize();  // 14 x 8 cells of the 100 x 100 pane
  pane->SetXposition(10);
  pane->SetYposition(5);
  std::vector<PaintArgs> paints;
  pane->OnPaint = [&](CDrawTool& tool, int x, int y, int w, int h) {
    paints.push_back({x, y, w, h, int(tool.GetXOffset()), int(tool.GetYOffset())});
    tool.GetGraphics()->SetForeColor(rb::kBlack);
    tool.FillRect(12, 6, 1, 1);  // content cell (12, 6): visible cell (2, 1)
  };
  bool hilite = false;
  pane->OnPaintHilite = [&](CDrawTool& tool, int, int, int, int) {
    if (hilite) tool.InvertRect(12, 6, 2, 1);
  };
  pane->RefreshNow();
  ASSERT_EQ(paints.size(), 1u);
  EXPECT_EQ(paints[0].x, 10);
  EXPECT_EQ(paints[0].y, 5);
  EXPECT_EQ(paints[0].w, 14);
  EXPECT_EQ(paints[0].h, 8);
  EXPECT_EQ(paints[0].offsetX, -10);
  EXPECT_EQ(paints[0].offsetY, -5);
  const QImage& image = pane->Image();
  EXPECT_EQ(image.pixel(14, 12), qRgb(0, 0, 0));
  EXPECT_EQ(image.pixel(20, 23), qRgb(0, 0, 0));
  EXPECT_EQ(image.pixel(21, 12), qRgb(255, 255, 255));
  // Highlights go straight onto the canvas, by inversion: drawing them twice
  // restores the content.
  const QImage painted = image;
  hilite = true;
  pane->PaintHilite();
  EXPECT_EQ(pane->Image().pixel(14, 12), qRgb(255, 255, 255));
  EXPECT_EQ(pane->Image().pixel(22, 12), qRgb(0, 0, 0));
  pane->PaintHilite();
  EXPECT_TRUE(pane->Image() == painted);
  EXPECT_EQ(pane->DrawTool().GetGraphics(), nullptr);  // detached after the paint
}

TEST_F(GridPaneTest, ScrollingMovesThePixelsAndKeepsTheHighlightsOfTheRowsInView) {
  pane->SetGridSize(7, 12);
  pane->OnUpdate = [this] { pane->SetPaperSize(40, 60); };
  pane->Initialize();  // 14 x 8 cells
  pane->OnPaint = [](CDrawTool& tool, int, int, int, int) {
    for (int row = 0; row < 60; ++row) {
      tool.GetGraphics()->SetForeColor(rb::RGB(row * 4, 255 - row * 4, (row * 37) & 255));
      tool.FillRect((row * 5) % 11, row, 3, 1);
    }
  };
  // A highlight shows only while its first row does, even where it would
  // reach into view: a line over rows 3 to 8 and a band over rows 6 to 7.
  pane->OnPaintHilite = [](CDrawTool& tool, int, int y, int, int h) {
    if (y <= 3 && 3 < y + h) tool.InvertVerticalLine(4, 3, 6);
    if (y <= 6 && 6 < y + h) tool.InvertRect(2, 6, 5, 2);
  };
  pane->RefreshNow();
  const struct {
    const char* name;
    int x, y;
  } steps[] = {
      {"a row down: the line's first row still shows", 0, 3},
      {"past the line's first row", 0, 4},
      {"back up", 0, 1},
      {"columns and rows at once", 3, 5},
      {"past the band's first row", 3, 7},
      {"a whole view down", 3, 15},
      {"back to the top", 0, 0},
  };
  for (const auto& step : steps) {
    pane->SetXposition(step.x);
    pane->SetYposition(step.y);
    pane->UpdateNow();
    const QImage scrolled = pane->Image();
    pane->RefreshNow();
    EXPECT_EQ(scrolled, pane->Image()) << step.name;
  }
}

TEST_F(GridPaneTest, ClickGivesContentCellsWithTheirFractions) {
  pane->SetGridSize(7, 12);
  pane->Initialize();
  pane->SetXposition(10);
  pane->SetYposition(5);
  EXPECT_FALSE(pane->Event_MouseDown(15, 30));  // nobody answers
  double cx = 0, cy = 0;
  pane->OnMouseDown = [&](double x, double y) {
    cx = x;
    cy = y;
    return true;
  };
  EXPECT_TRUE(pane->Event_MouseDown(15, 30));
  EXPECT_DOUBLE_EQ(cx, 10 + 15 / 7.0);
  EXPECT_DOUBLE_EQ(cy, 7.5);
}

TEST_F(GridPaneTest, FontCellsFollowTheScaleAndAnEmptyFontKeepsTheCell) {
  pane->SetFont("Monaco", 10);
  double w = 0, h = 0;
  pane->GetGridSize(w, h);
  EXPECT_GT(w, 1.0);
  pane->SetScale(4.1667);
  EXPECT_EQ(pane->getTextSize(), 41);
  double sw = 0, sh = 0;
  pane->GetGridSize(sw, sh);
  EXPECT_GT(sw, 3 * w);
  pane->SetScale(1.0);
  pane->SetFont("", 10);
  double kw = 0, kh = 0;
  pane->GetGridSize(kw, kh);
  EXPECT_DOUBLE_EQ(kw, w);
  EXPECT_DOUBLE_EQ(kh, h);
  EXPECT_DOUBLE_EQ(pane->DrawTool().GetElemSizeX(), w);
  pane->SetGridSize(8, 14);
  pane->GetGridSize(kw, kh);
  EXPECT_EQ(kw, 8);
  EXPECT_EQ(kh, 14);
}

class GridPanePrintTest : public GridPaneTest {
 protected:
  void SetUp() override {
    GridPaneTest::SetUp();
    pane->SetGridSize(7, 12);
    pane->SetPaperSize(100, 250);
    pane->Initialize();
    pane->SetPrintPageSize(540, 700);
    pane->OnPaint = [this](CDrawTool& tool, int x, int y, int w, int h) {
      paints.push_back({x, y, w, h, int(tool.GetXOffset()), int(tool.GetYOffset())});
      firstRowPixel = tool.MapY(y);
      pen = tool.GetPenWidth();
    };
  }
  std::vector<PaintArgs> paints;
  int firstRowPixel = -1;
  int pen = 0;
};

TEST_F(GridPanePrintTest, PageArithmeticInCells) {
  EXPECT_EQ(pane->GetPrintPaperX(), 77);
  EXPECT_EQ(pane->GetPrintPaperY(), 58);
  int across = 0, down = 0;
  pane->GetPageCount(across, down);
  EXPECT_EQ(across, 2);
  EXPECT_EQ(down, 5);
}

TEST_F(GridPanePrintTest, RowRangeLandsAtTheOriginInWholeCells) {
  RecordingGraphics page;
  pane->Print(&page, 0, 30, 58, 115);
  ASSERT_EQ(paints.size(), 1u);
  EXPECT_EQ(paints[0].x, 0);
  EXPECT_EQ(paints[0].y, 58);
  EXPECT_EQ(paints[0].w, 77);
  EXPECT_EQ(paints[0].h, 58);
  EXPECT_EQ(paints[0].offsetX, 0);
  EXPECT_EQ(paints[0].offsetY, -56);
  EXPECT_EQ(firstRowPixel, 24);
  EXPECT_EQ(pane->DrawTool().GetGraphics(), nullptr);
}

TEST_F(GridPanePrintTest, PageFormPrintsItsBlockOfRows) {
  RecordingGraphics page;
  pane->Print(&page, 2, 0, 0);
  ASSERT_EQ(paints.size(), 1u);
  EXPECT_EQ(paints[0].y, 116);
  EXPECT_EQ(paints[0].w, 77);
  EXPECT_EQ(paints[0].h, 58);
  EXPECT_EQ(firstRowPixel, 0);
}

TEST_F(GridPanePrintTest, ScaledPrintWidensTheTextAndThePenOnlyWhilePrinting) {
  pane->SetFont("Monaco", 10);
  pane->SetLineWidth(0.5);
  pane->SetScale(4.1667);
  RecordingGraphics page;
  pane->Print(&page, 0, 0, 0, 10);
  EXPECT_EQ(page.TextFont(), "Monaco");
  EXPECT_EQ(page.TextSize(), 41);
  // The cell is measured on the page at that size: 6 pixels a character,
  // ascent 11 plus one.
  double w = 0, h = 0;
  pane->GetGridSize(w, h);
  EXPECT_DOUBLE_EQ(w, 6.0);
  EXPECT_DOUBLE_EQ(h, 12.0);
  EXPECT_EQ(pen, 3);
  EXPECT_EQ(pane->DrawTool().GetPenWidth(), 1);
}

TEST_F(GridPanePrintTest, TheScreenWaitsWhileAPagePrintsOrWhileHeld) {
  // A screen paint asked for between two printed rows (events run while the
  // page yields) would take the drawing tool off the page.
  std::vector<rb::Graphics*> drawnOn;
  pane->OnPaint = [&](CDrawTool& tool, int, int, int, int) {
    drawnOn.push_back(tool.GetGraphics());
    if (drawnOn.size() == 1) pane->RefreshNow();
    drawnOn.push_back(tool.GetGraphics());
  };
  RecordingGraphics page;
  pane->Print(&page, 0, 0, 0, 10);
  EXPECT_EQ(drawnOn, (std::vector<rb::Graphics*>{&page, &page}));
  drawnOn.clear();
  pane->RefreshNow();
  ASSERT_EQ(drawnOn.size(), 2u);
  EXPECT_NE(drawnOn[0], &page) << "the screen paints again after the page";

  // A print run holds the screen between its pages.
  pane->HoldScreen(true);
  pane->HoldScreen(true);
  drawnOn.clear();
  pane->RefreshNow();
  pane->HoldScreen(false);
  pane->RefreshNow();
  EXPECT_TRUE(drawnOn.empty()) << "held twice, released once";
  pane->HoldScreen(false);
  pane->RefreshNow();
  EXPECT_EQ(drawnOn.size(), 2u);
}

// A printed page shows its rows and nothing more: a line drawn from the
// page before to the page after stops at the rows' edges, which leave room
// for the pixel above them that glyphs of the full ascent reach and for the
// descenders of the last row, all under the point the rows were asked for.
TEST_F(GridPaneTest, APrintedPageShowsItsRowsWithTheirTextsWhole) {
  pane->SetFont("Monaco", 30);
  pane->SetPaperSize(20, 20);
  pane->Initialize();
  pane->SetPrintPageSize(400, 400);
  pane->OnPaint = [](CDrawTool& tool, int, int y, int, int h) {
    for (int r = y; r < y + h; ++r) tool.DrawStringWithAlignment("Bgjy", 1, r, CDrawTool::TextAlignTop);
    tool.DrawLine(8, y - 3, 8, y + h + 3);
  };
  const int asked = 30;
  const int top = pane->PrintRowTop(asked);
  rb::Picture page(400, 400);
  pane->Print(page.Graphics(), 0, top, 2, 4);
  double cellW = 0, cellH = 0;
  pane->GetGridSize(cellW, cellH);
  ASSERT_EQ(top % int(cellH), 0);
  ASSERT_GT(top, asked);
  rb::Graphics& font = *page.Graphics();
  font.SetTextFont("Monaco");
  font.SetTextSize(30);
  const int rowsEnd = top + 3 * int(cellH);
  const int inkEnd = rowsEnd - int(cellH) + font.TextAscent() + font.TextDescent() - 1;
  ASSERT_GT(inkEnd, rowsEnd) << "the descenders reach below their cell";

  const QImage image = page.ToImage().convertToFormat(QImage::Format_RGB32);
  const int lineX = static_cast<int>(std::round(8 * cellW)) - 1;
  int lineTop = -1, lineBottom = -1, inkTop = -1, descenderBottom = -1;
  for (int y = 0; y < image.height(); ++y) {
    if (qGray(image.pixel(lineX, y)) < 128) {
      if (lineTop < 0) lineTop = y;
      lineBottom = y;
    }
    for (int x = 0; x < image.width(); ++x) {
      if (qGray(image.pixel(x, y)) >= 128) continue;
      if (inkTop < 0) inkTop = y;
      if (x < lineX - 1) descenderBottom = y;
    }
  }
  EXPECT_GE(inkTop, asked) << "nothing above the point asked for";
  EXPECT_EQ(lineTop, top - 1);
  EXPECT_EQ(lineBottom, inkEnd - 1) << "the line stops where the last row's text ends";
  EXPECT_GE(descenderBottom, rowsEnd) << "the last row's descenders show whole";
  EXPECT_LT(descenderBottom, inkEnd);
}

TEST_F(GridPanePrintTest, PageSmallerThanOneCellPrintsNothing) {
  pane->SetPrintPageSize(6, 11);
  int across = -1, down = -1;
  pane->GetPageCount(across, down);
  EXPECT_EQ(across, 0);
  EXPECT_EQ(down, 0);
  RecordingGraphics page;
  pane->Print(&page, 0, 0, 0, 10);
  pane->Print(&page, 0, 0, 0);
  EXPECT_TRUE(paints.empty());
}

}  // namespace
