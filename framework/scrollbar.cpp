/*
 * Ties a Qt scroll bar to the framework: valueChanged reaches Event_ValueChanged, which calls the
 * ValueChanged handler if one is set, and BoundsChanged picks the orientation again from the
 * current bounds.
 */
#include "framework/scrollbar.h"

namespace rb {

ScrollBar::ScrollBar(rb::Window* window, const std::string& name, int left, int top, int width, int height)
    : QScrollBar(width > height ? Qt::Horizontal : Qt::Vertical, nullptr),
      Control(this, window, name, left, top, width, height) {
  setRange(0, 100);
  setSingleStep(1);
  setPageStep(20);
  setFocusPolicy(Qt::NoFocus);
  connect(this, &QScrollBar::valueChanged, this, [this] { Event_ValueChanged(); });
}

void ScrollBar::Event_ValueChanged() {
  if (ValueChanged) ValueChanged();
}

void ScrollBar::BoundsChanged() {
  // A square bar, say 20 by 20, is vertical.
  setOrientation(Control::Width() > Control::Height() ? Qt::Horizontal : Qt::Vertical);
}

}  // namespace rb
