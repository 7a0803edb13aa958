#include "framework/windowsystemevents.h"

#include <cstdlib>
#include <memory>
#include <string>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>

#include <xcb/xcb.h>

namespace rb {

namespace {

constexpr int kLongestWaitMs = 1000;

// A message sent through the X server to a window of the program's own,
// which the server hands back after every event it sent before.
class ServerRoundTrip : public QAbstractNativeEventFilter {
 public:
  // The one round trip of the program's X connection; null elsewhere.
  static ServerRoundTrip* OfTheConnection() {
    static ServerRoundTrip* const roundTrip = Make();
    return roundTrip;
  }

  // Sends the message and delivers events until it is back.
  void Run() {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window_;
    message.type = marker_;
    message.data.data32[0] = ++sent_;
    // With no event mask the server delivers the message to the client that
    // made the window: this one.
    xcb_send_event(connection_, 0, window_, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
    xcb_flush(connection_);
    QTimer wake;
    wake.setSingleShot(true);
    wake.start(kLongestWaitMs);
    while (received_ != sent_ && wake.isActive()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
    if (eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE) return false;
    const auto* client = static_cast<const xcb_client_message_event_t*>(message);
    if (client->window != window_ || client->type != marker_) return false;
    received_ = client->data.data32[0];
    return true;
  }

 private:
  ServerRoundTrip(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t marker)
      : connection_(connection), window_(window), marker_(marker) {}

  static ServerRoundTrip* Make() {
    if (qGuiApp == nullptr) return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
    if (connection == nullptr) return nullptr;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (screen == nullptr) return nullptr;
    // An input-only window that never maps: only the messages reach it.
    const xcb_window_t window = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    const std::string name = "_ORVANE_EVENTS_SO_FAR";
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(name.size()), name.c_str()), nullptr),
        &std::free);
    if (!atom) return nullptr;
    // Lives as long as the application's event dispatcher.
    auto* roundTrip = new ServerRoundTrip(connection, window, atom->atom);
    qGuiApp->installNativeEventFilter(roundTrip);
    return roundTrip;
  }

  xcb_connection_t* connection_;
  xcb_window_t window_;
  xcb_atom_t marker_;
  uint32_t sent_ = 0;
  uint32_t received_ = 0;
};

}  // namespace

void DeliverEventsSentUpToNow() {
  if (QCoreApplication::instance() == nullptr) return;
  if (ServerRoundTrip* roundTrip = ServerRoundTrip::OfTheConnection()) roundTrip->Run();
  // What the last turn read from the server is handed to the windows now.
  QCoreApplication::processEvents();
}

}  // namespace rb
