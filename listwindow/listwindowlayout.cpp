// The list window's controls: made in a fixed order at the pixels of the
// window's design size, with the window edges each keeps its distance to,
// and their events bound to the window's handlers.
#include "framework/bevelbutton.h"
#include "framework/canvas.h"
#include "framework/placard.h"
#include "framework/statictext.h"
#include "listwindow/listwindow.h"
#include "listwindow/zoomicons.h"
#include "views/exscrollbar.h"
#include "views/graphiclist.h"

namespace {

// The titles share top 31 and height 16, so they end at 47, where the lists begin. A title that
// must stretch with the window gets its locks from the caller.
rb::BevelButton* ColumnTitle(ListWindow* w, const char* name, int left, int width, const char* caption) {
  auto* b = new rb::BevelButton(w, name, left, 31, width, 16, caption);
  b->SetButtonType(rb::BevelButton::kStickyType);
  b->SetTextFont("System", 12);
  return b;
}

}  // namespace

// SetLocks names the kept window edges in the order left, top, right, bottom. Neighbours are laid
// out edge to edge, so moving one means moving the next: the map area starts at 126 and is 477
// wide, ending at 603 where the vertical scrollbar begins, and its top 47 plus height 216 gives
// 263, the top of the horizontal scrollbar and the zoom buttons.
void ListWindow::CreateControls() {
  ScaleText_ = new rb::StaticText(this, "ScaleText", 31, 264, 55, 14, "100");
  ScaleText_->SetTextFont("System", 9);
  ScaleText_->SetLocks(true, false, false, true);
  // Hidden, yet it holds the zoom state: ZoomPercent reads the percentage back from this text and
  // zoomTo writes it, so the text has to stay a number.
  ScaleText_->SetVisible(false);

  MapListBase_ = new rb::Canvas(this, "MapListBase", 126, 47, 477, 216);
  MapListBase_->SetLocks(true, true, true, true);
  MapList_ = new GraphicList(this, "MapList", 126, 47, 304, 56);
  // Unlike the base canvas at the same corner, the list is not locked right or bottom, so its
  // locks do not stretch it when the window grows.
  MapList_->SetLocks(true, true, false, false);

  EnzymeListBase_ = new rb::Canvas(this, "EnzymeListBase", 0, 47, 121, 216);
  EnzymeListBase_->SetLocks(true, true, false, true);
  EnzymeList_ = new GraphicList(this, "EnzymeList", 0, 47, 70, 56);
  EnzymeList_->SetLocks(true, true, false, false);

  InfoPane_ = new rb::Canvas(this, "InfoPane", -1, -1, 605, 33);
  InfoPane_->SetLocks(true, true, true, false);

  EnzymeCTitle_ = ColumnTitle(this, "EnzymeCTitle", -1, 89, "Enzyme");
  CountCTitle_ = ColumnTitle(this, "CountCTitle", 88, 34, "CutNo");
  Placard1_ = new rb::Placard(this, "Placard1", 121, 31, 5, 248);
  Placard1_->SetLocks(true, true, false, true);
  MapCTitle_ = ColumnTitle(this, "MapCTitle", 126, 478, "Map");
  MapCTitle_->SetLocks(true, true, true, false);

  VerticalScrollbar_ = new VScrollbar(this, "VerticalScrollbar", 603, -1, 16, 265);
  VerticalScrollbar_->SetLocks(false, true, true, true);
  VerticalScrollbar_->SetLineStep(1);
  HorizontalScrollbar_ = new HScrollbar(this, "HorizontalScrollbar", 125, 263, 479, 16);
  HorizontalScrollbar_->SetLocks(true, false, true, true);
  HorizontalScrollbar_->SetLineStep(20);

  ToSmallBtn_ = new rb::BevelButton(this, "ToSmallBtn", 89, 263, 16, 16);
  ToSmallBtn_->SetIcon(ZoomIcons::ToSmall1());
  ToSmallBtn_->SetLocks(true, false, false, true);
  ToLargeBtn_ = new rb::BevelButton(this, "ToLargeBtn", 105, 263, 16, 16);
  ToLargeBtn_->SetIcon(ZoomIcons::ToLarge());
  ToLargeBtn_->SetLocks(true, false, false, true);

  Placard2_ = new rb::Placard(this, "Placard2", -1, 263, 90, 16);
  Placard2_->SetLocks(true, false, false, true);
  // Its text is also the cursor's state: empty means no cursor on the map, and GetSelectRange and
  // the overlay painting parse the base position from it.
  CursorPositionText_ = new rb::StaticText(this, "CursorPositionText", 0, 263, 89, 16, "");
  CursorPositionText_->SetTextFont("System", 9);
  CursorPositionText_->SetLocks(true, false, false, true);

  // Events.
  MapList_->OnUpdate = [this] { MapList_Update(); };
  MapList_->OnPaintOverlap = [this](rb::Graphics* g, int, int) { MapList_PaintOverlap(g); };
  MapList_->OnPaintHilite = [this](rb::Graphics* g, int, int) { MapList_PaintHilite(g); };
  MapList_->OnSelected = [this](int row) { MapList_Selected(row); };
  MapList_->OnDoubleClick = [this](int row) { MapList_DoubleClick(row); };
  MapList_->MouseMove = [this](int x, int y) { mapListMouseMove(x, y); };
  MapList_->MouseExit = [this] { MapList_MouseExit(); };
  EnzymeList_->OnUpdate = [this] { EnzymeList_Update(); };
  EnzymeList_->OnSelected = [this](int row) { EnzymeList_Selected(row); };
  EnzymeList_->OnDoubleClick = [this](int row) { EnzymeList_DoubleClick(row); };
  EnzymeList_->OnDragRow = [this](rb::DragItem& drag, int row) { return dragRow(drag, row); };
  // One handler serves both lists, since row r is the same result in each.
  MapList_->OnDragRow = [this](rb::DragItem& drag, int row) { return dragRow(drag, row); };
  InfoPane_->Paint = [this](rb::Graphics* g) { InfoPane_Paint(g); };
  for (rb::BevelButton* title : {EnzymeCTitle_, CountCTitle_, MapCTitle_}) {
    // Replaces the size 12 set at creation once the title opens; the pointer is captured by value
    // because the loop variable is gone by then.
    title->Open = [title] { title->SetTextFont("System", 9); };
  }
  // The numbers passed are sort types: 1 name, 2 cut number, 3 map order.
  EnzymeCTitle_->Action = [this] { SortResult(1, true); };
  CountCTitle_->Action = [this] { SortResult(2, true); };
  MapCTitle_->Action = [this] { SortResult(3, true); };
  ToSmallBtn_->Action = [this] { ToSmallBtn_Action(); };
  ToLargeBtn_->Action = [this] { ToLargeBtn_Action(); };
}
