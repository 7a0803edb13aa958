#include "framework/bringforward.h"

#include <optional>

#include <QApplication>
#include <QWidget>

#include "framework/blockedwindowinput.h"
#include "framework/xclientmessages.h"
#include "framework/xframeextents.h"

namespace rb {

namespace {

constexpr uint32_t kFromAnApplication = 1;  // the source of a request to the window manager

// Moves the top-level `id` to the desktop the user is on where the window
// manager shows it on another: it acts on no activation of a window there.
void ToTheUsersDesktop(xcb_connection_t* connection, xcb_window_t id) {
  const std::optional<uint32_t> current = XCurrentDesktop(connection);
  const std::optional<uint32_t> desktop = XDesktopOf(connection, id);
  if (!current || !desktop || *desktop == *current || *desktop == kXAllDesktops) return;
  SendToWindowManager(connection, id, XAtom(connection, "_NET_WM_DESKTOP"), {*current, kFromAnApplication});
}

// Shows `window` again where the user minimized it: a window brought
// forward is one the user wants to see.
void Unminimize(QWidget& window) {
  if (window.isMinimized()) window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
}

// Shows `window` again where the window manager minimized, shaded or moved
// it to another desktop. The move comes first: the window manager shows a
// window it no longer minimizes on the desktop it has.
void ShowAgain(QWidget& window) {
  xcb_connection_t* connection = XConnection();
  const auto id = static_cast<xcb_window_t>(window.internalWinId());
  const bool onX = connection != nullptr && id != XCB_NONE;
  if (onX) ToTheUsersDesktop(connection, id);
  Unminimize(window);
  if (!onX || !XWindowStateHas(connection, id, "_NET_WM_STATE_SHADED")) return;
  constexpr uint32_t kRemove = 0;
  SendToWindowManager(connection, id, XAtom(connection, "_NET_WM_STATE"),
                      {kRemove, XAtom(connection, "_NET_WM_STATE_SHADED"), XCB_ATOM_NONE, kFromAnApplication});
}

}  // namespace

// The headless platform of the tests cannot raise windows and says so. An X
// window manager that activates windows raises the one it activates, and
// takes a raise (a restacking request) for a move, which keeps a window the
// user left mostly off the screen on it (openbox): it is left to activate it.
//
// A window a modal window blocks is never activated. Qt asks the window
// manager for the activation only once it shows the window (a minimized
// one when the user brings it back), and the request comes back to the
// program after the modal window has taken the keyboard: Qt then sends the
// keys the server gives the modal window to the blocked window, which drops
// them, so Escape and Return no longer answer the dialog.
void RaiseWindow(QWidget& window) {
  if (QWidget* blocker = BlockedWindowInput::BlockerOf(window)) {
    BringModalForward(*blocker);
    return;
  }
  Unminimize(window);
  xcb_connection_t* connection = XConnection();
  const bool activationRaises = connection != nullptr && XWindowManagerSupports(connection, "_NET_ACTIVE_WINDOW");
  if (QGuiApplication::platformName() != "offscreen" && !activationRaises) window.raise();
  window.activateWindow();
}

void BringModalForward(QWidget& modal) {
  for (QWidget* w = &modal; w != nullptr; w = w->parentWidget() != nullptr ? w->parentWidget()->window() : nullptr)
    ShowAgain(*w);
  // Qt activates a window the window manager shows again once it maps it.
  RaiseWindow(modal);
}

}  // namespace rb
