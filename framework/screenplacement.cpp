#include "framework/screenplacement.h"

#include <algorithm>
#include <optional>

#include <QWidget>

#include "framework/window.h"
#include "framework/xclientmessages.h"
#include "framework/xframeextents.h"

namespace rb {

namespace {

// One side: the start moved so that [start, start + length) lies in
// [low, low + room) as far as it can, the length cut to the room.
void Fit(int& start, int& length, int low, int room) {
  length = std::min(length, room);
  start = std::clamp(start, low, low + room - length);
}

// The frame the window manager has put around the top-level `window`; none
// while it has not framed it. An X window manager that says what it framed
// is asked (xframeextents.h); where it has not said it on the window (some
// never do, though they list it) the server shows it. Elsewhere Qt's frame
// is the window manager's.
std::optional<QMargins> WindowManagerFrame(const QWidget& window) {
  xcb_connection_t* connection = XConnection();
  if (connection != nullptr) {
    if (!window.testAttribute(Qt::WA_WState_Created) || window.internalWinId() == 0) return std::nullopt;
    const auto id = static_cast<xcb_window_t>(window.internalWinId());
    if (XWindowManagerSupports(connection, "_NET_FRAME_EXTENTS"))
      if (const std::optional<QMargins> said = XFrameExtents(connection, id)) return said;
    return XFrameAround(connection, id);
  }
  const QRect inner = window.geometry(), outer = window.frameGeometry();
  if (outer == inner) return std::nullopt;
  return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                  outer.bottom() - inner.bottom());
}

// Where the screen shows the top-left of the window's own area: the
// server's word once the window manager has framed it (Qt has it where it
// was until it reads the window manager's move), else Qt's.
QPoint OwnAreaOrigin(const QWidget& window) {
  xcb_connection_t* connection = XConnection();
  if (connection != nullptr && window.internalWinId() != 0 && Framed(window))
    if (const std::optional<QPoint> shown = XShownOrigin(connection, static_cast<xcb_window_t>(window.internalWinId())))
      return *shown;
  return window.geometry().topLeft();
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

bool Framed(const QWidget& window) { return WindowManagerFrame(window).has_value(); }

bool FramedWhenShown(const QWidget& window) { return XConnection() == nullptr && Framed(window); }

QMargins FrameMargins(const QWidget& window, const QWidget* standIn) {
  if (const std::optional<QMargins> own = WindowManagerFrame(window)) return *own;
  if (standIn == nullptr) return {};
  return WindowManagerFrame(*standIn).value_or(QMargins());
}

const QWidget* FrameStandIn(const QWidget& window, const QWidget* preferred) {
  if (preferred != nullptr && preferred != &window && preferred->isVisible()) return preferred;
  for (const Window* w : Window::Windows())
    if (w != &window && w->isVisible()) return w;
  return nullptr;
}

QSize MoveInto(QWidget& window, const QRect& area, const QMargins& frame, ShownAt shownAt) {
  // Qt's pos() is the frame's top-left by the frame Qt measured, which on
  // X may not be the one the window manager made: a window that shows is
  // placed by its own area with `frame` around it, and moved by as much as
  // its frame must move. One yet to show is placed by pos(), which Qt hands
  // the window manager as the frame's top-left.
  const QPoint origin = window.isVisible() && shownAt == ShownAt::kWhereTheServerShowsIt ? OwnAreaOrigin(window)
                                                                                         : window.geometry().topLeft();
  const QPoint frameTopLeft = window.isVisible() ? origin - QPoint(frame.left(), frame.top()) : window.pos();
  const QRect outer(frameTopLeft, window.size().grownBy(frame));
  const QRect fitted = FittedFrame(outer, area);
  // Qt moves a window from where it has it, which may lag behind the screen.
  const QPoint lag = origin - window.geometry().topLeft();
  if (fitted.topLeft() != outer.topLeft()) window.move(window.pos() + lag + (fitted.topLeft() - outer.topLeft()));
  return outer.size() - fitted.size();
}

bool Resizable(const QWidget& window) { return window.minimumSize() != window.maximumSize(); }

}  // namespace rb
