/*
 * Stores colours and a border width, each setter asking for a repaint with update(), and draws
 * them in paintEvent.
 */
#include "framework/rectangle.h"

#include <QPainter>

namespace rb {

Rectangle::Rectangle(rb::Window* window, const std::string& name, int left, int top, int width, int height)
    : QWidget(nullptr), Control(this, window, name, left, top, width, height) {}

void Rectangle::SetFillColor(Color color) {
  fill_ = color;
  update();
}

void Rectangle::SetBorderWidth(int width) {
  // Zero means no border to paintEvent.
  border_ = width < 0 ? 0 : width;
  update();
}

void Rectangle::SetTopLeftColor(Color color) {
  topLeft_ = color;
  update();
}

void Rectangle::SetBottomRightColor(Color color) {
  bottomRight_ = color;
  update();
}

void Rectangle::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const int w = width(), h = height(), b = border_;
  p.fillRect(0, 0, w, h, fill_.ToQColor());
  if (b == 0) return;
  p.fillRect(0, 0, w, b, topLeft_.ToQColor());
  p.fillRect(0, 0, b, h, topLeft_.ToQColor());
  // Drawn after the top and left strips, so the bottom-right colour covers the top-right and
  // bottom-left corners.
  p.fillRect(0, h - b, w, b, bottomRight_.ToQColor());
  p.fillRect(w - b, 0, b, h, bottomRight_.ToQColor());
}

}  // namespace rb
