// The two sides of scroll synchronisation.
//
// A scrollable view (grid pane, graphic list) reports per axis the extent of
// its whole content, the extent visible at once and its position, and moves
// to a position it is given. A scrollbar recomputes its range from a view
// whenever the view's sizes may have changed (Sync) and tells the view the
// position to show (GetValue). Units are the view's own per axis.
#pragma once

#include <optional>

class XYScrollInterface {
 public:
  virtual ~XYScrollInterface() = default;
  virtual void SetXposition(int pos) = 0;
  virtual void SetYposition(int pos) = 0;
  virtual int GetXposition() = 0;
  virtual int GetYposition() = 0;
  virtual int GetXsize() = 0;
  virtual int GetYsize() = 0;
  virtual int GetViewXsize() = 0;
  virtual int GetViewYsize() = 0;
};

class SyncScrollbarInterface {
 public:
  virtual ~SyncScrollbarInterface() = default;
  virtual void Sync() = 0;
  virtual int GetValue() = 0;
};

// A view's update takes over the position its bar shows after the bar has
// synced its range (0 without a bar), without moving pixels: the caller
// repaints. True when the offset changed.
template <typename Offset>
bool FollowScrollbar(SyncScrollbarInterface* bar, Offset& offset) {
  Offset position = 0;
  if (bar) {
    bar->Sync();
    position = bar->GetValue();
  }
  if (position == offset) return false;
  offset = position;
  return true;
}

// The settings a bar takes from one view's report: the range runs from 0 to
// the part of the content that does not fit; a page step keeps one line of
// the old view in sight; the value is the view's position kept in range.
struct ScrollbarRange {
  int minimum = 0;
  int maximum = 0;
  int pageStep = 0;
  int value = 0;

  static ScrollbarRange Compute(int size, int viewSize, int position, int lineStep);
};

// The pixels a view's image moves when its position goes from `from` to `to`
// (in the view's unit, `unitPixels` pixels each): positive when the content
// moves right or down. A move is exact only over a whole number of pixels:
// whatever the view draws then lands where a full repaint would put it. For
// any other distance there is no move and the view repaints.
std::optional<int> ScrollPixels(double from, double to, double unitPixels);
