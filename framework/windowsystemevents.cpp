#include "framework/windowsystemevents.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QTimer>

#include "framework/xclientmessages.h"

Q_LOGGING_CATEGORY(lcWindowSystem, "orvane.windowsystem")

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
    SendClientMessage(connection_, window_, marker_, {++sent_});
    QTimer wake;
    wake.setSingleShot(true);
    wake.start(kLongestWaitMs);
    while (received_ != sent_ && wake.isActive()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (received_ != sent_) SayGivenUpOnce();
  }

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
    const xcb_client_message_event_t* client = ClientMessageOf(eventType, message, marker_);
    if (client == nullptr || client->window != window_) return false;
    received_ = client->data.data32[0];
    return true;
  }

 private:
  ServerRoundTrip(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t marker)
      : connection_(connection), window_(window), marker_(marker) {}

  static ServerRoundTrip* Make() {
    xcb_connection_t* connection = XConnection();
    if (connection == nullptr) return nullptr;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (screen == nullptr) return nullptr;
    // An input-only window that never maps: only the messages reach it.
    const xcb_window_t window = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    const xcb_atom_t marker = XAtom(connection, "_ORVANE_EVENTS_SO_FAR");
    if (marker == XCB_ATOM_NONE) return nullptr;
    // Lives as long as the application's event dispatcher.
    auto* roundTrip = new ServerRoundTrip(connection, window, marker);
    qGuiApp->installNativeEventFilter(roundTrip);
    return roundTrip;
  }

  // A server that does not answer leaves the user's input of a job's end
  // to arrive after it: the log says so, once, however often it happens.
  void SayGivenUpOnce() {
    if (saidGivenUp_) return;
    saidGivenUp_ = true;
    qCWarning(lcWindowSystem).noquote()
        << "The X server did not hand back the program's message within" << kLongestWaitMs
        << "ms: input given at a job's end may reach the windows after the job (said once in a run)";
  }

  xcb_connection_t* connection_;
  xcb_window_t window_;
  xcb_atom_t marker_;
  uint32_t sent_ = 0;
  uint32_t received_ = 0;
  bool saidGivenUp_ = false;
};

}  // namespace

void DeliverEventsSentUpToNow() {
  if (QCoreApplication::instance() == nullptr) return;
  if (ServerRoundTrip* roundTrip = ServerRoundTrip::OfTheConnection()) roundTrip->Run();
  // What the last turn read from the server is handed to the windows now.
  QCoreApplication::processEvents();
}

}  // namespace rb
