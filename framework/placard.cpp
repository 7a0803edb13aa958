/*
 * Sets up a raised panel frame that fills its own background; the bases do the rest.
 */
#include "framework/placard.h"

namespace rb {

Placard::Placard(rb::Window* window, const std::string& name, int left, int top, int width, int height)
    : QFrame(nullptr), Control(this, window, name, left, top, width, height) {
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setAutoFillBackground(true);
}

}  // namespace rb
