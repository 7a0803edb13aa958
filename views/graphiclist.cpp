/*
 * Paints, scrolls, selects and prints equal-height rows whose content comes from a shared drawer.
 * Update settles the row count, size and scroll offsets, and painting and pointer handling then
 * work from those members. PaintRows and Print each run one drawer pass and give up control after
 * a drawn row, so a flag set for the length of a printed page keeps screen paints out of it.
 * Printing needs the scale first, then GetPageCount, whose page height Print reads again.
 */
#include "views/graphiclist.h"

#include "framework/dragitem.h"
#include "framework/graphics.h"
#include "framework/picture.h"
#include "framework/rbstring.h"
#include "framework/scheduler.h"
#include "views/clistdrawtool.h"
#include "views/glistdrawinterface.h"
#include "views/gridgeometry.h"
#include "views/viewenvironment.h"

GraphicList::GraphicList(rb::Window* window, const std::string& name, int left, int top, int width, int height)
    : rb::Canvas(window, name, left, top, width, height) {}

GraphicList::~GraphicList() = default;

int GraphicList::GetViewYsize() { return mRowHeight > 0 ? Control::Height() / mRowHeight : 0; }

void GraphicList::SetXposition(int x) {
  if (x == xOffset) {
    return;
  }
  // Worked out before xOffset changes, because it needs both positions; without a distance the
  // whole canvas repaints.
  const std::optional<int> pixels = ScrollPixels(xOffset, x, 1.0);
  xOffset = x;
  if (pixels) {
    Scroll(*pixels, 0);
  } else {
    Refresh();
  }
}

void GraphicList::SetYposition(int y) {
  if (y == yOffset) {
    return;
  }
  // Offsets count rows here, so the row height turns the move into pixels.
  const std::optional<int> pixels = ScrollPixels(yOffset, y, mRowHeight);
  yOffset = y;
  if (pixels) {
    Scroll(0, *pixels);
  } else {
    Refresh();
  }
}

void GraphicList::Update(bool force) {
  if (drawer) {
    mRowCount = drawer->GetRowCount();
  }
  if (basePane) {
    SetHeight(basePane->Height());
    // GetViewYsize reads the height just taken from the base pane, so this second call cuts it to
    // whole rows: 110 pixels with 20-pixel rows give 5 rows, hence 100.
    SetHeight(GetViewYsize() * mRowHeight);
    SetWidth(basePane->Width());
  }
  if (OnUpdate) {
    OnUpdate();
  }
  bool changed = FollowScrollbar(hScroll, xOffset);
  // The call stands before the || so that the vertical bar is read even when the horizontal one
  // has already reported a change.
  changed = FollowScrollbar(vScroll, yOffset) || changed;
  if (force || changed) {
    Refresh();
  }
}

void GraphicList::SetScrollBar(SyncScrollbarInterface* h, SyncScrollbarInterface* v) {
  hScroll = h;
  vScroll = v;
}

void GraphicList::SetDrawer(std::shared_ptr<GListDrawInterface> d) {
  // A null drawer keeps the last row count: PaintRows still fills the backgrounds of those rows,
  // while Print returns at once.
  drawer = std::move(d);
  if (drawer) {
    mRowCount = drawer->GetRowCount();
  }
}

std::unique_ptr<rb::Picture> GraphicList::createOffScrn() {
  if (Control::Width() < 1 || mRowHeight < 1) {
    return nullptr;
  }
  return std::make_unique<rb::Picture>(Control::Width(), mRowHeight, mDepth);
}

void GraphicList::SetSelectedRow(int row) {
  if (row == selectedRow) {
    return;
  }
  const int old = selectedRow;
  selectedRow = row;
  RefreshRow(old);
  RefreshRow(row);
}

void GraphicList::RefreshRow(int) {
  // The canvas repaints as a whole; a row's rectangle is part of that.
  Refresh();
}

void GraphicList::PaintHilite() {
  const DrawingNow drawing(*this);
  if (OnPaintHilite) {
    OnPaintHilite(Graphics(), xOffset, yOffset);
  }
}

void GraphicList::PaintRows(rb::Graphics* g) {
  if (!g) {
    return;
  }
  int rows = mRowHeight > 0 ? g->Height() / mRowHeight : 0;
  // With room for 5 rows, 12 in the list and yOffset 9, 3 remain. An offset beyond the end makes
  // this negative and the loop does not run.
  if (rows > mRowCount - yOffset) {
    rows = mRowCount - yOffset;
  }

  CListDrawTool tool;
  tool.SetSize(mWidth, mRowHeight);
  tool.SetLineWidth(m_lineWidth);
  std::unique_ptr<rb::Picture> row = createOffScrn();
  rb::Graphics* target = g;
  if (row) {
    // The picture holds one row, so the vertical offset stays 0 and the copy below places the row;
    // without a picture the tool's offset moves down row by row instead.
    tool.SetPicture(row.get());
    tool.SetOffset(-xOffset, 0);
    target = row->Graphics();
  } else {
    tool.SetCanvas(this, g);
  }

  if (drawer) {
    drawer->PaintBegin(tool, false);
  }
  for (int i = 0; i < rows; ++i) {
    // After a scroll only the rows it uncovered are painted.
    if (!g->Touches(0, i * mRowHeight, g->Width(), mRowHeight)) {
      continue;
    }
    const int index = yOffset + i;
    if (!row) {
      tool.SetOffset(-xOffset, i * mRowHeight);
    }
    const rb::Color saved = target->ForeColor();
    target->SetForeColor(mBGColor[index & 1]);  // index Mod 2, never negative
    tool.FillRect(0, 0, mWidth, mRowHeight);
    target->SetForeColor(saved);
    if (drawer) {
      drawer->PaintRow(tool, index);
    }
    if (row) {
      g->DrawPicture(*row, 0, i * mRowHeight);
    }
    if (index == selectedRow) {
      g->InvertRect(Left() - xOffset, Top() + i * mRowHeight, mWidth, mRowHeight);
    }
    rb::YieldToScheduler();
  }
  if (drawer) {
    drawer->PaintEnd(tool);
  }
  if (OnPaintOverlap) {
    OnPaintOverlap(g, xOffset, yOffset);
  }
  if (OnPaintHilite) {
    OnPaintHilite(g, xOffset, yOffset);
  }
}

ListPointerTracker::View GraphicList::PointerView() const { return {mRowHeight, yOffset, mRowCount}; }

bool GraphicList::Event_MouseDown(int x, int y) {
  ListPointerTracker::Press press =
      pointer.MouseDown(x, y, rb::Ticks(), ViewEnvironment::DoubleClickTicks(), PointerView());
  if (press.kind == ListPointerTracker::PressKind::DoubleClick && press.row >= 0 && OnDoubleClick) {
    OnDoubleClick(press.row);
  }
  return true;  // so that drags and the release follow
}

void GraphicList::Event_MouseDrag(int x, int y) {
  const int row = pointer.MouseDrag(x, y);
  if (row < 0) {
    return;
  }
  rb::DragItem item;
  if (OnDragRow && OnDragRow(item, row)) {
    item.Drag(this);
  }
}

void GraphicList::Event_MouseUp(int, int y) {
  const int row = pointer.MouseUp(y, rb::Ticks(), PointerView());
  if (row >= 0) {
    // The selection is set first, so OnSelected finds it in place; it is raised even when the row
    // was selected already.
    SetSelectedRow(row);
    if (OnSelected) {
      OnSelected(selectedRow);
    }
  }
}

int GraphicList::RowsPerPrintedPage() const {
  // The scaled row height becomes whole pixels first, as in Print, so the count matches the
  // printed spacing. A scale still at 0 gives 0 rows.
  return GridGeometry::CellsPerPage(pageHeight, rb::ToInteger(mRowHeight * printScale));
}

int GraphicList::GetPrintWidth() const { return rb::ToInteger(printRowWidth * printScale); }

int GraphicList::GetPageCount(int height) {
  pageHeight = height;
  return GridGeometry::PageCount(mRowCount, RowsPerPrintedPage());
}

void GraphicList::Print(rb::Graphics* g, int page, int x, int y) {
  const int perPage = RowsPerPrintedPage();
  if (!g || !drawer || perPage < 1 || page < 0) {
    return;  // a page lower than one printed row holds nothing
  }
  const int rowHeight = rb::ToInteger(mRowHeight * printScale);
  // With 50 rows, 20 to a page, page 2 starts at row 40 and prints 10; page 3 gets -10 and prints
  // nothing. The 64-bit product keeps a large page number from overflowing.
  const int64_t first = int64_t(page) * perPage;
  const int64_t count = std::min<int64_t>(perPage, mRowCount - first);
  if (count <= 0) {
    return;
  }
  CListDrawTool tool;
  tool.SetScale(printScale);
  tool.SetSize(GetPrintWidth(), rowHeight);
  tool.SetLineWidth(m_lineWidth);
  tool.SetGraphics(g);
  tool.SetOffset(x, y);
  // The page yields after every row; a paint of the screen then would run
  // the drawer's screen pass between the printed rows, and the rows after it
  // would print with the screen's settings. The screen waits for the page,
  // and gets its paint back however the page ends.
  struct PageRun {
    GraphicList& list;
    explicit PageRun(GraphicList& l) : list(l) { list.printingPage = true; }
    ~PageRun() {
      list.printingPage = false;
      if (list.paintWaiting) {
        list.paintWaiting = false;
        list.Refresh();
      }
    }
  } run(*this);
  drawer->PaintBegin(tool, true);
  for (int i = 0; i < count; ++i) {
    tool.SetOffset(x, y + i * rowHeight);
    drawer->PaintRow(tool, int(first) + i);
    rb::YieldToScheduler();
  }
  drawer->PaintEnd(tool);
}

void GraphicList::Event_Paint(rb::Graphics* g) {
  if (printingPage) {
    // However many paints are put off during a page, they end in one Refresh when PageRun is
    // destroyed.
    paintWaiting = true;
    return;
  }
  PaintRows(g);
}
