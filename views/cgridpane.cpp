#include "views/cgridpane.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "framework/graphics.h"
#include "framework/picture.h"
#include "framework/rbstring.h"
#include "views/gridgeometry.h"

CGridPane::CGridPane(rb::Window* window, const std::string& name, int left, int top, int width, int height)
    : rb::Canvas(window, name, left, top, width, height) {
  // Until the owner says otherwise, the paper is the pane itself in 1 x 1
  // pixel cells.
  paperSizeX = width;
  paperSizeY = height;
  hiliteDrawTool.SetCanvas(this, nullptr);
}

CGridPane::~CGridPane() = default;

void CGridPane::Initialize() {
  if (OnInitializeLocal) {
    OnInitializeLocal();
  }
  calcElemSize();
  Update(false);
}

void CGridPane::SetScrollBar(SyncScrollbarInterface* h, SyncScrollbarInterface* v) {
  hScroll = h;
  vScroll = v;
}

void CGridPane::SetPaperSize(int columns, int rows) {
  paperSizeX = columns;
  paperSizeY = rows;
}

void CGridPane::SetFont(const std::string& name, int size) {
  fontName = name;
  textSize = size;
  calcByFont = true;
  calcElemSize();
}

void CGridPane::SetGridSize(int w, int h) {
  elemSizeX = w;
  elemSizeY = h;
  calcByFont = false;
  calcElemSize();
}

void CGridPane::SetLineWidth(double w) {
  drawTool.SetLineWidth(w);
  hiliteDrawTool.SetLineWidth(w);
}

int CGridPane::getTextSize() const { return rb::ToInteger(textSize * m_scale); }

void CGridPane::calcElemSize() {
  if (calcByFont && !fontName.empty() && getTextSize() > 0) {
    drawTool.SetElemSizeWithFont(fontName, getTextSize());
    elemSizeX = drawTool.GetElemSizeX();
    elemSizeY = drawTool.GetElemSizeY();
  } else {
    drawTool.SetElemSize(elemSizeX, elemSizeY);
  }
  hiliteDrawTool.SetElemSize(elemSizeX, elemSizeY);
}

void CGridPane::GetGridSize(double& w, double& h) const {
  w = elemSizeX;
  h = elemSizeY;
}

std::unique_ptr<rb::Picture> CGridPane::createOffscreen() {
  const int w = rb::ToInteger(sizeX * elemSizeX);
  const int h = rb::ToInteger(sizeY * elemSizeY);
  if (w < 1 || h < 1) {
    return nullptr;
  }
  return std::make_unique<rb::Picture>(w, h, colorDepth);
}

void CGridPane::Update(bool force) {
  int w = Control::Width();
  int h = Control::Height();
  if (basePane) {
    // From the pane's top-left corner to the base pane's far edges.
    w = basePane->Left() + basePane->Width() - Left();
    h = basePane->Top() + basePane->Height() - Top();
  }
  if (OnUpdate) {
    OnUpdate();
  }
  const int columns = GridGeometry::FitCells(w, elemSizeX);
  const int rows = GridGeometry::FitCells(h, elemSizeY);
  if (columns != sizeX || rows != sizeY) {
    sizeX = columns;
    sizeY = rows;
    if (basePane) {
      SetWidth(rb::ToInteger(sizeX * elemSizeX));
      SetHeight(rb::ToInteger(sizeY * elemSizeY));
    }
  }
  bool repaint = FollowScrollbar(hScroll, xOffset);
  repaint = FollowScrollbar(vScroll, yOffset) || repaint;
  if (force || repaint) {
    Refresh();
  }
}

void CGridPane::SetXposition(int pos) {
  if (pos != xOffset) {
    ScrollTo(pos, yOffset);
  }
}

void CGridPane::SetYposition(int pos) {
  if (pos != yOffset) {
    ScrollTo(xOffset, pos);
  }
}

void CGridPane::ScrollTo(double x, double y) {
  const std::optional<int> dx = ScrollPixels(xOffset, x, elemSizeX);
  const std::optional<int> dy = ScrollPixels(yOffset, y, elemSizeY);
  if (!dx || !dy || screenHolds > 0) {
    xOffset = x;
    yOffset = y;
    Refresh();
    return;
  }
  // Which highlights show depends on the rows in view (one whose first row
  // lies above them is not drawn), so they cannot move with the content:
  // they come off before the pixels move and go back on at the new place.
  PaintHilite();
  xOffset = x;
  yOffset = y;
  // Only the cells move: a margin beyond the last whole cell stays put.
  Scroll(*dx, *dy, 0, 0, rb::ToInteger(sizeX * elemSizeX), rb::ToInteger(sizeY * elemSizeY));
  PaintHilite();
}

void CGridPane::Event_Paint(rb::Graphics* g) {
  if (!g) {
    return;
  }
  if (screenHolds > 0) {
    paintWaiting = true;
    if (heldScreen) g->DrawPicture(*heldScreen, 0, 0);
    return;
  }
  g->SetTextFont(fontName);
  g->SetTextSize(getTextSize());
  std::unique_ptr<rb::Picture> picture = createOffscreen();
  if (!picture) {
    drawTool.SetCanvas(this, g);
    g->ClearRect(0, 0, Control::Width(), Control::Height());
  } else {
    rb::Graphics* pg = picture->Graphics();
    pg->SetTextFont(fontName);
    pg->SetTextSize(getTextSize());
    pg->SetForeColor(rb::kBlack);
    pg->ClearRect(0, 0, picture->Width(), picture->Height());
    drawTool.SetPicture(picture.get());
    calcElemSize();  // a font cell is measured again, now on the picture
  }
  hiliteDrawTool.SetCanvas(this, g);
  drawTool.SetOffset(-xOffset, -yOffset);
  hiliteDrawTool.SetOffset(-xOffset, -yOffset);
  const int x = rb::ToInteger(xOffset);
  const int y = rb::ToInteger(yOffset);
  const int w = rb::ToInteger(sizeX);
  const int h = rb::ToInteger(sizeY);
  if (OnPaint) {
    // After a scroll only the rows it uncovered reach the canvas, so only
    // they are asked for, and the owner draws all that reaches into them
    // (CellArea); the highlights below still see the whole view.
    int first = 0;
    while (first < h && !g->Touches(0, int(std::floor(first * elemSizeY)), g->Width(), int(std::ceil(elemSizeY)))) {
      ++first;
    }
    int last = h - 1;
    while (last > first && !g->Touches(0, int(std::floor(last * elemSizeY)), g->Width(), int(std::ceil(elemSizeY)))) {
      --last;
    }
    OnPaint(drawTool, x, y + first, w, std::max(0, last - first + 1));
  }
  if (picture) {
    g->DrawPicture(*picture, 0, 0);
  }
  if (OnPaintHilite) {
    OnPaintHilite(hiliteDrawTool, x, y, w, h);
  }
  drawTool.SetGraphics(nullptr);
  hiliteDrawTool.SetGraphics(nullptr);
}

void CGridPane::PaintHilite() {
  const DrawingNow drawing(*this);
  hiliteDrawTool.SetCanvas(this, nullptr);
  hiliteDrawTool.SetOffset(-xOffset, -yOffset);
  if (OnPaintHilite) {
    OnPaintHilite(hiliteDrawTool, rb::ToInteger(xOffset), rb::ToInteger(yOffset), rb::ToInteger(sizeX),
                  rb::ToInteger(sizeY));
  }
}

bool CGridPane::Event_MouseDown(int x, int y) {
  if (!OnMouseDown) {
    return false;
  }
  return OnMouseDown(drawTool.ScreenToDrawX(x) + xOffset, drawTool.ScreenToDrawY(y) + yOffset);
}

void CGridPane::SetPrintPageSize(int w, int h) {
  printWidth = w;
  printHeight = h;
}

int CGridPane::GetPrintPaperX() const { return GridGeometry::CellsPerPage(printWidth, elemSizeX); }

int CGridPane::GetPrintPaperY() const { return GridGeometry::CellsPerPage(printHeight, elemSizeY); }

void CGridPane::GetPageCount(int& across, int& down) const {
  across = GridGeometry::PageCount(paperSizeX, GetPrintPaperX());
  down = GridGeometry::PageCount(paperSizeY, GetPrintPaperY());
}

void CGridPane::SetScale(double s) {
  m_scale = s;
  calcElemSize();
}

void CGridPane::HoldScreen(bool hold) {
  // What the screen shows as the first hold begins is what it shows until
  // the last ends, however often it repaints meanwhile.
  if (hold && screenHolds == 0) heldScreen = rb::Picture::FromImage(Image());
  screenHolds += hold ? 1 : -1;
  if (screenHolds > 0) return;
  heldScreen.reset();
  if (paintWaiting) {
    paintWaiting = false;
    Refresh();
  }
}

int CGridPane::PrintRowTop(int y) const {
  if (!(elemSizeY > 0.0)) return y + 1;
  // Rounded up once more, so that a fractional cell still gives back the
  // whole cells in Print.
  return rb::ToInteger(std::ceil(std::ceil((y + 1) / elemSizeY) * elemSizeY));
}

void CGridPane::Print(rb::Graphics* g, int x, int y, int firstRow, int lastRow) {
  PrintRows(g, x, y, firstRow, lastRow - firstRow + 1);
}

void CGridPane::Print(rb::Graphics* g, int page, int x, int y) {
  const int rows = GetPrintPaperY();
  if (rows < 1) {
    return;  // a page lower than one row holds nothing
  }
  PrintRows(g, x, y, page * rows, rows);
}

void CGridPane::PrintRows(rb::Graphics* g, int x, int y, int firstRow, int rowCount) {
  const int columns = GetPrintPaperX();
  if (!g || columns < 1 || rowCount < 1) {
    return;  // a page narrower than one column holds nothing
  }
  // The tool goes back to the screen's scale and lets the page go, and the
  // page its clip, however the drawing ends.
  struct PageDrawing {
    CGridPane& pane;
    rb::Graphics& page;
    PageDrawing(CGridPane& p, rb::Graphics& g) : pane(p), page(g) { pane.HoldScreen(true); }
    ~PageDrawing() {
      page.ClearClip();
      pane.drawTool.SetScale(1.0);
      pane.drawTool.SetGraphics(nullptr);
      pane.HoldScreen(false);
    }
  } drawing(*this, *g);
  g->SetTextFont(fontName);
  g->SetTextSize(getTextSize());
  drawTool.SetGraphics(g);
  drawTool.SetScale(m_scale);
  calcElemSize();  // a font cell is measured again, now on the page
  // The page origin in whole cells.
  const int px = rb::ToInteger(drawTool.ScreenToDrawX(x));
  const int py = rb::ToInteger(drawTool.ScreenToDrawY(y));
  drawTool.SetOffset(px, py - firstRow);
  // The rows, with the pixel above them that a glyph of the full ascent
  // reaches and the descenders of the last row's text, within the page.
  const int left = drawTool.MapX(0);
  const int top = drawTool.MapY(firstRow) - 1;
  const int lastRowTop = drawTool.MapY(firstRow + rowCount - 1);
  int bottom = std::max(drawTool.MapY(firstRow + rowCount), lastRowTop + g->TextAscent() + g->TextDescent() - 1);
  if (g->Height() > 0) bottom = std::min(bottom, g->Height());
  g->SetClip(left, top, drawTool.MapX(columns) - left, bottom - top);
  if (OnPaint) {
    OnPaint(drawTool, 0, firstRow, columns, rowCount);
  }
}
