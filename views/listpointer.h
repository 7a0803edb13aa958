// The pointer rules of a list of equal-height rows: which press selects,
// which starts a drag and which closes a double-click.
//
// A plain press remembers its point and row; moving more than 5 pixels from
// it on either axis with the button down asks once for a drag of that row; a
// release over the pressed row selects it and opens the double-click window;
// a press within the double-click interval and within 5 pixels of the last
// plain press is the second press of a double-click, which reports the first
// press's row and neither selects nor drags.
//
// Rows are floor(y / rowHeight) + first visible row. A point above the first
// row or below the last one is no row: it selects nothing, drags nothing and
// opens or closes no double-click.
#pragma once

#include <cstdint>

class ListPointerTracker {
 public:
  // What the list shows when the pointer acts.
  struct View {
    int rowHeight = 1;
    int firstRow = 0;  // the vertical scroll position, in rows
    int rowCount = 0;
  };

  enum class PressKind { Plain, DoubleClick };
  struct Press {
    PressKind kind = PressKind::Plain;
    int row = -1;  // for a double-click, the row to report (-1: none)
  };

  // A press at control pixel (x, y) at time `now` (ticks), with the system's
  // double-click interval in ticks.
  Press MouseDown(int x, int y, int64_t now, int64_t doubleClickTicks, const View& view);
  // A move with the button down: the row to offer for dragging, once per
  // press; -1 when no drag is due.
  int MouseDrag(int x, int y);
  // A release: the row to select, or -1 when the release selects nothing.
  int MouseUp(int y, int64_t now, const View& view);

  // The row under control pixel y, or -1 when y lies on no row.
  static int RowAt(int y, const View& view);

  int ClickX() const { return clickX_; }
  int ClickY() const { return clickY_; }
  int MouseDownRow() const { return mouseDownRow_; }
  int64_t LastMouseUpTime() const { return lastMouseUpTime_; }

 private:
  int clickX_ = 0;
  int clickY_ = 0;
  int mouseDownRow_ = -1;
  bool dragOffered_ = false;
  int64_t lastMouseUpTime_ = -1;
};
