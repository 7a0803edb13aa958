/*
 * Watches native X events for a close request and hands it to the window it names, if a modal
 * window blocks that window. Other events return false and go on to Qt.
 */
#include "framework/blockedwindowclose.h"

#include <QGuiApplication>
#include <QWidget>

#include "framework/window.h"
#include "framework/xclientmessages.h"

namespace rb {

void BlockedWindowClose::Install() {
  static bool installed = false;
  if (installed) return;
  xcb_connection_t* connection = XConnection();
  if (connection == nullptr) return;
  // Set only once there is a connection, so an earlier call without one does not prevent a later
  // install.
  installed = true;
  // Lives as long as the application's event dispatcher.
  qGuiApp->installNativeEventFilter(
      new BlockedWindowClose(XAtom(connection, "WM_PROTOCOLS"), XAtom(connection, "WM_DELETE_WINDOW")));
}

bool BlockedWindowClose::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  const xcb_client_message_event_t* request = ClientMessageOf(eventType, message, protocols_);
  // WM_PROTOCOLS messages carry other requests too; the first data word tells which.
  if (request == nullptr || request->data.data32[0] != deleteWindow_) return false;
  auto* window = qobject_cast<Window*>(QWidget::find(request->window));
  if (window == nullptr || !window->BlockedByModal()) return false;
  return window->CloseAskedWhileBlocked();
}

}  // namespace rb
