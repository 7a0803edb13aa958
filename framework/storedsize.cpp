#include "framework/storedsize.h"

#include <algorithm>
#include <limits>

#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>

#include "framework/window.h"

namespace rb {

namespace {

// The largest content size that keeps the window, menu bar included, on the
// available part of the screen it opens on (the window manager's frame is
// not known before the window shows); no bound when there is no screen.
QSize RoomOnScreen(const Window& w) {
  QScreen* screen = w.screen();
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return {std::numeric_limits<int>::max(), std::numeric_limits<int>::max()};
  const QSize room = screen->availableGeometry().size();
  const int menuBar = w.MenuBarWidget() == nullptr ? 0 : w.MenuBarWidget()->sizeHint().height();
  return {room.width(), room.height() - menuBar};
}

// A stored side cut to the screen's room, but never below the window's minimum.
int BoundedSide(int32_t stored, int room, int minimum) { return std::max(std::min(stored, room), minimum); }

}  // namespace

void RestoreStoredSize(Window& w, std::optional<int32_t> width, std::optional<int32_t> height) {
  const QSize room = RoomOnScreen(w);
  if (width) w.SetSize(BoundedSide(*width, room.width(), w.MinWidth()), w.Height());
  if (height) w.SetSize(w.Width(), BoundedSide(*height, room.height(), w.MinHeight()));
}

}  // namespace rb
