#include "framework/screenplacement.h"

#include <algorithm>

#include <QWidget>

#include "framework/window.h"

namespace rb {

namespace {

// One side: the start moved so that [start, start + length) lies in
// [low, low + room) as far as it can, the length cut to the room.
void Fit(int& start, int& length, int low, int room) {
  length = std::min(length, room);
  start = std::clamp(start, low, low + room - length);
}

}  // namespace

QRect FittedFrame(const QRect& frame, const QRect& area) {
  if (!area.isValid()) return frame;
  int left = frame.left(), width = frame.width();
  int top = frame.top(), height = frame.height();
  Fit(left, width, area.left(), area.width());
  Fit(top, height, area.top(), area.height());
  return {left, top, width, height};
}

bool Framed(const QWidget& window) { return window.frameGeometry() != window.geometry(); }

QMargins FrameMargins(const QWidget& window, const QWidget* standIn) {
  const QWidget& framed = Framed(window) || standIn == nullptr ? window : *standIn;
  const QRect inner = framed.geometry(), outer = framed.frameGeometry();
  return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
          outer.bottom() - inner.bottom()};
}

const QWidget* FrameStandIn(const QWidget& window, const QWidget* preferred) {
  if (preferred != nullptr && preferred != &window && preferred->isVisible()) return preferred;
  for (const Window* w : Window::Windows())
    if (w != &window && w->isVisible()) return w;
  return nullptr;
}

QSize MoveInto(QWidget& window, const QRect& area, const QMargins& frame) {
  // pos() is the frame's top-left.
  const QRect outer(window.pos(), window.size().grownBy(frame));
  const QRect fitted = FittedFrame(outer, area);
  if (fitted.topLeft() != outer.topLeft()) window.move(fitted.topLeft());
  return outer.size() - fitted.size();
}

bool Resizable(const QWidget& window) { return window.minimumSize() != window.maximumSize(); }

}  // namespace rb
