#include "views/exscrollbar.h"

ExScrollbar::ExScrollbar(rb::Window* window, const std::string& name, int left, int top, int width, int height)
    : rb::ScrollBar(window, name, left, top, width, height) {}

void ExScrollbar::Sync() {
  SyncLocal();
  SetMinimum(0);
  const ScrollbarRange range = ScrollbarRange::Compute(size, viewSize, position, LineStep());
  SetPageStep(range.pageStep);
  SetMaximum(range.maximum);
  SetValue(range.value);
}

void HScrollbar::SyncLocal() {
  if (!targetView.empty()) {
    size = targetView.front()->GetXsize();
    viewSize = targetView.front()->GetViewXsize();
    position = targetView.front()->GetXposition();
  }
}

// Moving the views scrolls the rows in view and yields nothing: an event
// delivered between two views would find them out of step.
void HScrollbar::Event_ValueChanged() {
  const int value = Value();
  for (XYScrollInterface* view : targetView) view->SetXposition(value);
}

void VScrollbar::SyncLocal() {
  if (!targetView.empty()) {
    size = targetView.front()->GetYsize();
    viewSize = targetView.front()->GetViewYsize();
    position = targetView.front()->GetYposition();
  }
}

void VScrollbar::Event_ValueChanged() {
  const int value = Value();
  for (XYScrollInterface* view : targetView) view->SetYposition(value);
}
