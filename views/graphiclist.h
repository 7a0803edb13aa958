// GraphicList: a canvas showing a vertical list of equal-height rows whose
// content a separate row drawer paints (GListDrawInterface).
//
// The list owns the row mechanics only: alternating backgrounds by absolute
// row index, the selected row (inverted over the painted row), the pointer
// rules for selecting, double-clicking and dragging, scrolling by whole rows
// vertically and by pixels horizontally, and printing the rows page by
// page. Every row is composed in a one-row off-screen picture and copied to
// the canvas, so background, content and selection appear without flicker.
//
// The owner sets the public settings below, the base pane, bars and drawer,
// then calls Update(true); it hears of the list through the On... handlers
// (an unset handler is skipped; an unset OnDragRow refuses the drag).
#pragma once

#include <functional>
#include <memory>

#include "framework/canvas.h"
#include "framework/color.h"
#include "views/listpointer.h"
#include "views/scrollinterfaces.h"

namespace rb {
class DragItem;
class Picture;
}  // namespace rb
class GListDrawInterface;

class GraphicList : public rb::Canvas, public XYScrollInterface {
 public:
  GraphicList(rb::Window* window, const std::string& name, int left, int top, int width, int height);
  ~GraphicList() override;

  // Settings of the owner.
  int mRowHeight = 20;                               // row height in pixels
  int mWidth = 0;                                    // row width in pixels: the horizontal scroll extent
  rb::Color mBGColor[2] = {rb::kWhite, rb::kWhite};  // row r on mBGColor[r % 2]
  int mDepth = 32;                                   // colour depth of the one-row off-screen picture

  // Raised inside Update after the size and row count are taken, before the
  // bars are read: the owner sets mWidth here.
  std::function<void()> OnUpdate;
  // A release over the pressed row, after it became the selected row.
  std::function<void(int row)> OnSelected;
  // The pointer moved more than 5 pixels from a press on a row: fill the
  // drag item and answer true to start the drag. Once per press.
  std::function<bool(rb::DragItem& drag, int row)> OnDragRow;
  // The last steps of every paint: overlays, then highlights drawn by
  // inversion (window coordinates), so that drawing them twice restores
  // the rows.
  std::function<void(rb::Graphics* g, int xOffset, int yOffset)> OnPaintOverlap;
  std::function<void(rb::Graphics* g, int xOffset, int yOffset)> OnPaintHilite;
  // The second press of a double-click, with the row of the first press.
  std::function<void(int row)> OnDoubleClick;

  // XYScrollInterface: pixels horizontally, rows vertically.
  int GetXsize() override { return mWidth; }
  int GetYsize() override { return mRowCount; }
  int GetViewXsize() override { return Control::Width(); }
  int GetViewYsize() override;
  void SetXposition(int x) override;
  void SetYposition(int y) override;
  int GetXposition() override { return xOffset; }
  int GetYposition() override { return yOffset; }

  // Re-reads the row count, the base pane's size and the bars' positions;
  // repaints when `force` or when a position changed.
  void Update(bool force);
  void SetScrollBar(SyncScrollbarInterface* h, SyncScrollbarInterface* v);
  // Takes the drawer's row count at once; no repaint. The list shares the
  // drawer with its owner.
  void SetDrawer(std::shared_ptr<GListDrawInterface> d);
  GListDrawInterface* GetDrawer() const { return drawer.get(); }
  // The picture one row is composed in; null when it cannot be made.
  std::unique_ptr<rb::Picture> createOffScrn();
  // The control whose size the list takes at every Update (height cut to
  // whole rows); null keeps the list's own size.
  void SetBasePane(rb::Control* c) { basePane = c; }
  // Selects a row without raising OnSelected; repaints the old and new row.
  void SetSelectedRow(int row);
  int GetSelectedRow() const { return selectedRow; }
  int GetRowCount() const { return mRowCount; }
  void RefreshRow(int row);
  // Raises OnPaintHilite at once on the canvas's own surface.
  void PaintHilite();

  // Printing: SetPrintScale, then GetPageCount, then Print for each page.
  // SetPrintScale also takes the rows' width as it stands for the print
  // (SetPrintRowWidth gives another): the screen's updates while the pages
  // print (a resize, a zoom) leave the printed rows alone.
  void SetPrintScale(double s) {
    printScale = s;
    printRowWidth = mWidth;
  }
  // The row width the rows print at, in pixels before the print scale.
  void SetPrintRowWidth(int width) { printRowWidth = width; }
  int GetPrintWidth() const;
  // Pages of rows for a page `pageHeight` pixels high; 0 when not one
  // printed row fits on a page.
  int GetPageCount(int pageHeight);
  // Prints the rows of page `page` (0-based) with the first row's top-left
  // corner at (x, y) of g: no backgrounds, no selection.
  void Print(rb::Graphics* g, int page, int x, int y);
  void SetLineWidth(double w) { m_lineWidth = w; }

  // Paints the visible rows onto g as a paint of the canvas does.
  void PaintRows(rb::Graphics* g);

  void Event_Paint(rb::Graphics* g) override;
  bool Event_MouseDown(int x, int y) override;
  void Event_MouseDrag(int x, int y) override;
  void Event_MouseUp(int x, int y) override;

 private:
  ListPointerTracker::View PointerView() const;
  int RowsPerPrintedPage() const;

  SyncScrollbarInterface* hScroll = nullptr;
  SyncScrollbarInterface* vScroll = nullptr;
  int mRowCount = 0;
  std::shared_ptr<GListDrawInterface> drawer;
  int xOffset = 0;
  int yOffset = 0;
  rb::Control* basePane = nullptr;
  int selectedRow = -1;
  int pageHeight = 0;
  double printScale = 0.0;
  int printRowWidth = 0;
  // A page is printing: the screen waits (see Print).
  bool printingPage = false;
  bool paintWaiting = false;
  double m_lineWidth = 0.5;
  ListPointerTracker pointer;
};
