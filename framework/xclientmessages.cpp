/*
 * Gets hold of Qt's own xcb connection, then builds, sends and recognises X client messages on it.
 * Both senders fill the event through one helper and flush at once; they differ in the window the
 * server is told to deliver to and in the event mask. Looking up an atom waits for the server's
 * answer, while sending waits for nothing.
 */
#include "framework/xclientmessages.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include <QGuiApplication>

namespace rb {

xcb_connection_t* XConnection() {
  if (qGuiApp == nullptr) return nullptr;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 != nullptr ? x11->connection() : nullptr;
}

xcb_atom_t XAtom(xcb_connection_t* connection, const std::string& name) {
  const xcb_intern_atom_cookie_t cookie =
      xcb_intern_atom(connection, 0, static_cast<uint16_t>(name.size()), name.c_str());
  const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
      xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

namespace {

xcb_client_message_event_t ClientMessage(xcb_window_t window, xcb_atom_t type, std::initializer_list<uint32_t> data) {
  // Zeroed first, so words the caller leaves out go as 0, and words past the fifth are dropped:
  // {a, b} is sent as a, b, 0, 0, 0.
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = window;
  message.type = type;
  std::copy_n(data.begin(), std::min<size_t>(data.size(), 5), message.data.data32);
  return message;
}

}  // namespace

void SendClientMessage(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t type,
                       std::initializer_list<uint32_t> data) {
  const xcb_client_message_event_t message = ClientMessage(window, type, data);
  xcb_send_event(connection, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
  xcb_flush(connection);
}

void SendToWindowManager(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t type,
                         std::initializer_list<uint32_t> data) {
  const xcb_client_message_event_t message = ClientMessage(window, type, data);
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  // The event goes to the root while its window field still names the window meant; the mask picks
  // the client that manages the root's children.
  xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&message));
  xcb_flush(connection);
}

const xcb_client_message_event_t* ClientMessageOf(const QByteArray& eventType, void* message, xcb_atom_t type) {
  if (eventType != "xcb_generic_event_t") return nullptr;
  // The top bit marks an event sent by a client, so it is masked off: 0xA1 & 0x7f is 0x21,
  // XCB_CLIENT_MESSAGE.
  if ((static_cast<const xcb_generic_event_t*>(message)->response_type & 0x7f) != XCB_CLIENT_MESSAGE) return nullptr;
  const auto* client = static_cast<const xcb_client_message_event_t*>(message);
  return client->format == 32 && client->type == type ? client : nullptr;
}

}  // namespace rb
