// ScrollBar: horizontal when wider than tall. ValueChanged follows every
// change of Value, by the user or by code; setting the range may clamp the
// value, which counts as a change.
#pragma once

#include <functional>

#include <QScrollBar>

#include "framework/control.h"

namespace rb {

class ScrollBar : public QScrollBar, public Control {
  Q_OBJECT

 public:
  ScrollBar(rb::Window* window, const std::string& name, int left, int top, int width, int height);

  int Minimum() const { return minimum(); }
  void SetMinimum(int value) { setMinimum(value); }
  int Maximum() const { return maximum(); }
  void SetMaximum(int value) { setMaximum(value); }
  int Value() const { return value(); }
  void SetValue(int value) { setValue(value); }
  int LineStep() const { return singleStep(); }
  void SetLineStep(int step) { setSingleStep(step); }
  int PageStep() const { return pageStep(); }
  void SetPageStep(int step) { setPageStep(step); }
  // Live scrolling: ValueChanged while the thumb is dragged (the default).
  void SetLiveScroll(bool live) { setTracking(live); }

  std::function<void()> ValueChanged;
  virtual void Event_ValueChanged();

 protected:
  void BoundsChanged() override;
};

}  // namespace rb
