#include "framework/blockedwindowclose.h"

#include <cstdlib>
#include <memory>
#include <string>

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include "framework/window.h"

namespace rb {

namespace {

xcb_atom_t Atom(xcb_connection_t* connection, const std::string& name) {
  const xcb_intern_atom_cookie_t cookie =
      xcb_intern_atom(connection, 0, static_cast<uint16_t>(name.size()), name.c_str());
  const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
      xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
  return reply ? reply->atom : XCB_ATOM_NONE;
}

}  // namespace

void BlockedWindowClose::Install() {
  static bool installed = false;
  if (installed || qGuiApp == nullptr) return;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr || x11->connection() == nullptr) return;
  installed = true;
  xcb_connection_t* connection = x11->connection();
  // Lives as long as the application's event dispatcher.
  qGuiApp->installNativeEventFilter(
      new BlockedWindowClose(Atom(connection, "WM_PROTOCOLS"), Atom(connection, "WM_DELETE_WINDOW")));
}

bool BlockedWindowClose::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (eventType != "xcb_generic_event_t") return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE) return false;
  const auto* request = static_cast<const xcb_client_message_event_t*>(message);
  if (request->format != 32 || request->type != protocols_ || request->data.data32[0] != deleteWindow_) return false;
  auto* window = qobject_cast<Window*>(QWidget::find(request->window));
  if (window == nullptr || !window->BlockedByModal()) return false;
  return window->CloseAskedWhileBlocked();
}

}  // namespace rb
