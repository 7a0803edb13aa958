#include "framework/windowsystemevents.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QTimer>

#include "framework/uiseam.h"
#include "framework/xclientmessages.h"

Q_LOGGING_CATEGORY(lcWindowSystem, "orvane.windowsystem")

namespace rb {

namespace {

constexpr int kLongestWaitMs = 1000;

// A message sent through the X server to a window of the program's own,
// which the server hands back after every event it sent before; a change
// of the window's property just before it, which the server tells with its
// time.
class ServerRoundTrip : public QAbstractNativeEventFilter {
 public:
  // The one round trip of the program's X connection; null elsewhere.
  static ServerRoundTrip* OfTheConnection() {
    static ServerRoundTrip* const roundTrip = Make();
    return roundTrip;
  }

  // Sends the message and delivers events until it is back; the server's
  // time then, 0 when it did not answer.
  uint32_t Run() {
    time_ = XCB_CURRENT_TIME;
    // Appending nothing changes the property all the same.
    xcb_change_property(connection_, XCB_PROP_MODE_APPEND, window_, marker_, XCB_ATOM_INTEGER, 32, 0, nullptr);
    SendClientMessage(connection_, window_, marker_, {++sent_});
    QTimer wake;
    wake.setSingleShot(true);
    wake.start(kLongestWaitMs);
    while (received_ != sent_ && wake.isActive()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (received_ == sent_) return time_;
    SayGivenUpOnce();
    return XCB_CURRENT_TIME;
  }

  // Sends a message that marks nothing (0: Run's count from 1), and waits
  // for nothing.
  void SendBlank() { SendClientMessage(connection_, window_, marker_, {0}); }

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
    if (eventType == "xcb_generic_event_t" &&
        (static_cast<const xcb_generic_event_t*>(message)->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) {
      const auto* change = static_cast<const xcb_property_notify_event_t*>(message);
      if (change->window != window_ || change->atom != marker_) return false;
      time_ = change->time;
      return true;
    }
    const xcb_client_message_event_t* client = ClientMessageOf(eventType, message, marker_);
    if (client == nullptr || client->window != window_) return false;
    if (client->data.data32[0] != 0) received_ = client->data.data32[0];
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
    const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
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
  uint32_t time_ = XCB_CURRENT_TIME;
  bool saidGivenUp_ = false;
};

// Refuses with a bell the window manager's closes (WM_DELETE_WINDOW) that
// the user gave before the wait on the jobs ended, as their stamps say,
// and that reach the program after it.
class ClosesGivenDuringTheJobs : public QAbstractNativeEventFilter {
 public:
  // The one of the program's X connection; null elsewhere.
  static ClosesGivenDuringTheJobs* OfTheConnection() {
    static ClosesGivenDuringTheJobs* const closes = Make();
    return closes;
  }

  // The server's time as the wait ended.
  void EndedAt(uint32_t time) {
    endedAt_ = time;
    sinceTheEnd_.start();
  }

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
    const xcb_client_message_event_t* request = ClientMessageOf(eventType, message, protocols_);
    if (request == nullptr || request->data.data32[0] != deleteWindow_) return false;
    if (!GivenBeforeTheEnd(request->data.data32[1])) return false;
    Beep();
    return true;
  }

 private:
  // Times half of the X clock apart are no longer told apart (XTimeBefore):
  // a close read that long after the end was not given before it.
  static constexpr qint64 kHalfTheClockMs = qint64{1} << 31;

  ClosesGivenDuringTheJobs(xcb_atom_t protocols, xcb_atom_t deleteWindow)
      : protocols_(protocols), deleteWindow_(deleteWindow) {}

  static ClosesGivenDuringTheJobs* Make() {
    xcb_connection_t* connection = XConnection();
    if (connection == nullptr) return nullptr;
    const xcb_atom_t protocols = XAtom(connection, "WM_PROTOCOLS");
    const xcb_atom_t deleteWindow = XAtom(connection, "WM_DELETE_WINDOW");
    if (protocols == XCB_ATOM_NONE || deleteWindow == XCB_ATOM_NONE) return nullptr;
    // Lives as long as the application's event dispatcher.
    auto* closes = new ClosesGivenDuringTheJobs(protocols, deleteWindow);
    qGuiApp->installNativeEventFilter(closes);
    return closes;
  }

  // A stamp of 0 (CurrentTime) tells no time.
  bool GivenBeforeTheEnd(uint32_t stamp) const {
    if (stamp == XCB_CURRENT_TIME || !sinceTheEnd_.isValid() || sinceTheEnd_.elapsed() >= kHalfTheClockMs) return false;
    return XTimeBefore(stamp, endedAt_);
  }

  xcb_atom_t protocols_;
  xcb_atom_t deleteWindow_;
  uint32_t endedAt_ = XCB_CURRENT_TIME;
  QElapsedTimer sinceTheEnd_;
};

}  // namespace

uint32_t DeliverEventsSentUpToNow() {
  if (QCoreApplication::instance() == nullptr) return XCB_CURRENT_TIME;
  ServerRoundTrip* roundTrip = ServerRoundTrip::OfTheConnection();
  const uint32_t time = roundTrip != nullptr ? roundTrip->Run() : XCB_CURRENT_TIME;
  // What the last turn read from the server is handed to the windows now.
  QCoreApplication::processEvents();
  return time;
}

void DeliverInputLeftWaitingSoon() {
  if (QCoreApplication::instance() == nullptr) return;
  if (ServerRoundTrip* roundTrip = ServerRoundTrip::OfTheConnection()) roundTrip->SendBlank();
}

bool XTimeBefore(uint32_t time, uint32_t than) { return static_cast<int32_t>(time - than) < 0; }

void DeliverEventsGivenDuringTheJobs() {
  const uint32_t time = DeliverEventsSentUpToNow();
  // Unanswered, the last end known still holds.
  if (time == XCB_CURRENT_TIME) return;
  if (ClosesGivenDuringTheJobs* closes = ClosesGivenDuringTheJobs::OfTheConnection()) closes->EndedAt(time);
}

}  // namespace rb
