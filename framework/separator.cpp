/*
 * Shows a sunken QFrame line whose direction BoundsChanged takes from the bounds, first when
 * called by the constructor.
 */
#include "framework/separator.h"

namespace rb {

Separator::Separator(rb::Window* window, const std::string& name, int left, int top, int width, int height)
    : QFrame(nullptr), Control(this, window, name, left, top, width, height) {
  setFrameShadow(QFrame::Sunken);
  BoundsChanged();
}

void Separator::BoundsChanged() {
  // A square, say 5 by 5, is horizontal.
  setFrameShape(Control::Width() >= Control::Height() ? QFrame::HLine : QFrame::VLine);
}

}  // namespace rb
