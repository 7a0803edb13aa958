// Scrollbars that keep in step with the views they move.
//
// A bar takes its range from the first view added and moves every view
// added when its value changes: HScrollbar on the horizontal axis,
// VScrollbar on the vertical one. The list window moves its map list and
// its enzyme list with one vertical bar this way. The window holding such
// a bar hears neither its ValueChanged nor its Sync.
#pragma once

#include <vector>

#include "framework/scrollbar.h"
#include "views/scrollinterfaces.h"

class ExScrollbar : public rb::ScrollBar, public SyncScrollbarInterface {
 public:
  ExScrollbar(rb::Window* window, const std::string& name, int left, int top, int width, int height);

  // Recomputes minimum, maximum, page step and value from the views.
  void Sync() override;
  int GetValue() override { return Value(); }
  // Appends a view to move; the first one supplies the sizes. A view added
  // twice is moved twice.
  void AddTargetView(XYScrollInterface* v) { targetView.push_back(v); }

 protected:
  // Refreshes viewSize, size and position from the views; the plain bar
  // keeps the last values.
  virtual void SyncLocal() {}

  int viewSize = 0;
  int size = 0;
  int position = 0;
  std::vector<XYScrollInterface*> targetView;
};

class HScrollbar : public ExScrollbar {
 public:
  using ExScrollbar::ExScrollbar;
  void Event_ValueChanged() override;

 protected:
  void SyncLocal() override;
};

class VScrollbar : public ExScrollbar {
 public:
  using ExScrollbar::ExScrollbar;
  void Event_ValueChanged() override;

 protected:
  void SyncLocal() override;
};
