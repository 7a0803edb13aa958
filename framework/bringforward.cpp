#include "framework/bringforward.h"

#include <QApplication>
#include <QWidget>

#include "framework/xclientmessages.h"
#include "framework/xframeextents.h"

namespace rb {

namespace {

// Shows `window` again where the window manager minimized or shaded it.
void ShowAgain(QWidget& window) {
  if (window.isMinimized()) window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
  xcb_connection_t* connection = XConnection();
  const auto id = static_cast<xcb_window_t>(window.internalWinId());
  if (connection == nullptr || id == XCB_NONE || !XWindowStateHas(connection, id, "_NET_WM_STATE_SHADED")) return;
  constexpr uint32_t kRemove = 0;
  constexpr uint32_t kFromAnApplication = 1;
  SendToWindowManager(connection, id, XAtom(connection, "_NET_WM_STATE"),
                      {kRemove, XAtom(connection, "_NET_WM_STATE_SHADED"), XCB_ATOM_NONE, kFromAnApplication});
}

}  // namespace

// The headless platform of the tests cannot raise windows and says so. An X
// window manager that activates windows raises the one it activates, and
// takes a raise (a restacking request) for a move, which keeps a window the
// user left mostly off the screen on it (openbox): it is left to activate it.
void RaiseWindow(QWidget& window) {
  xcb_connection_t* connection = XConnection();
  const bool activationRaises = connection != nullptr && XWindowManagerSupports(connection, "_NET_ACTIVE_WINDOW");
  if (QGuiApplication::platformName() != "offscreen" && !activationRaises) window.raise();
  window.activateWindow();
}

void BringModalForward() {
  QWidget* modal = QApplication::activeModalWidget();
  if (modal == nullptr) return;
  for (QWidget* w = modal; w != nullptr; w = w->parentWidget() != nullptr ? w->parentWidget()->window() : nullptr)
    ShowAgain(*w);
  // Qt activates a window the window manager shows again once it maps it.
  RaiseWindow(*modal);
}

}  // namespace rb
