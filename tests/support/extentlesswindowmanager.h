// A window manager that lists _NET_FRAME_EXTENTS among what it supports
// (_NET_SUPPORTED) and never sets it on a window, as some do. It frames
// each window the program maps, a title bar above it, where the program
// asked (by the window's gravity, as the ICCCM says), and carries out the
// program's moves and resizes; it moves a window of its own accord only
// when the test says, and then tells the program nothing. Made to frame
// late, it maps a window unframed and frames it, where it shows, only when
// the test says, as a window manager busy elsewhere does. It runs in the
// test's own process, on a connection of its own to the X server, while the
// test's event loop runs or it is asked to catch up.
#pragma once

#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSocketNotifier>

#include <xcb/xcb.h>

#include "framework/windowsystemevents.h"
#include "framework/xclientmessages.h"

namespace testsupport {

class ExtentlessWindowManager {
 public:
  // The frame it puts around every window: borders, and a title bar above.
  static constexpr QMargins kFrame{4, 24, 4, 4};

  enum Framing { kWhenMapped, kWhenTold };

  explicit ExtentlessWindowManager(Framing framing = kWhenMapped)
      : framing_(framing), connection_(xcb_connect(nullptr, nullptr)) {
    if (xcb_connection_has_error(connection_) != 0) return;
    root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    const uint32_t redirect = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // Only one client may redirect the root's windows: it fails while
    // another window manager runs.
    xcb_generic_error_t* refused = xcb_request_check(
        connection_, xcb_change_window_attributes_checked(connection_, root_, XCB_CW_EVENT_MASK, &redirect));
    running_ = refused == nullptr;
    std::free(refused);
    const xcb_atom_t extents = rb::XAtom(connection_, "_NET_FRAME_EXTENTS");
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, root_, rb::XAtom(connection_, "_NET_SUPPORTED"),
                        XCB_ATOM_ATOM, 32, 1, &extents);
    xcb_flush(connection_);
    notifier_ = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(connection_), QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { HandleEvents(); });
  }
  ~ExtentlessWindowManager() {
    notifier_.reset();
    if (running_) xcb_delete_property(connection_, root_, rb::XAtom(connection_, "_NET_SUPPORTED"));
    xcb_flush(connection_);
    // The windows it framed go back to the root (its save-set).
    xcb_disconnect(connection_);
  }
  ExtentlessWindowManager(const ExtentlessWindowManager&) = delete;
  ExtentlessWindowManager& operator=(const ExtentlessWindowManager&) = delete;

  bool Running() const { return running_; }

  // Frames the windows it mapped unframed (made to frame late), where they
  // show, and catches up.
  bool FrameTheWaiting() {
    for (const xcb_window_t client : waiting_)
      if (frames_.find(client) == frames_.end()) Frame(client);
    waiting_.clear();
    xcb_flush(connection_);
    return CaughtUp();
  }

  // Moves the frame of `client` on the screen to `frameTopLeft` of its own
  // accord and tells the program nothing (yet): Qt has the window where it
  // was, as under a window manager that moved it and is busy elsewhere.
  bool MoveUntold(xcb_window_t client, QPoint frameTopLeft) {
    const auto frame = frames_.find(client);
    if (frame == frames_.end()) return false;
    const uint32_t place[] = {static_cast<uint32_t>(frameTopLeft.x()), static_cast<uint32_t>(frameTopLeft.y())};
    xcb_configure_window(connection_, frame->second, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, place);
    xcb_flush(connection_);
    return CaughtUp();
  }

  // Has the server deal with every request of the program made before,
  // deals with what they asked of it, and delivers its answers to the
  // program.
  bool CaughtUp() {
    RoundTrip(rb::XConnection());
    RoundTrip(connection_);
    HandleEvents();
    RoundTrip(connection_);
    rb::DeliverEventsSentUpToNow();
    return running_ && xcb_connection_has_error(connection_) == 0;
  }

 private:
  static void RoundTrip(xcb_connection_t* connection) {
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
  }

  void HandleEvents() {
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
      switch (event->response_type & 0x7f) {
        case XCB_MAP_REQUEST:
          Map(reinterpret_cast<const xcb_map_request_event_t*>(event)->window);
          break;
        case XCB_CONFIGURE_REQUEST:
          Configure(*reinterpret_cast<const xcb_configure_request_event_t*>(event));
          break;
        case XCB_UNMAP_NOTIFY: {
          // One told to the root is that of a window it framed while it
          // showed: the server unmaps it to put it in the frame.
          const auto* unmap = reinterpret_cast<const xcb_unmap_notify_event_t*>(event);
          const auto frame = frames_.find(unmap->window);
          if (unmap->event != root_ && frame != frames_.end()) xcb_unmap_window(connection_, frame->second);
          break;
        }
        case XCB_DESTROY_NOTIFY: {
          const auto* destroyed = reinterpret_cast<const xcb_destroy_notify_event_t*>(event);
          if (const auto frame = frames_.find(destroyed->window); frame != frames_.end()) {
            xcb_destroy_window(connection_, frame->second);
            frames_.erase(frame);
          }
          break;
        }
        default:
          break;
      }
      std::free(event);
    }
    xcb_flush(connection_);
  }

  // Shows `client`, framed where it asked to be the first time; made to
  // frame late, unframed until told.
  void Map(xcb_window_t client) {
    const bool framed = frames_.find(client) != frames_.end();
    if (!framed && framing_ == kWhenTold) {
      waiting_.push_back(client);
    } else if (!framed && !Frame(client)) {
      return;
    }
    xcb_map_window(connection_, client);
    if (const auto frame = frames_.find(client); frame != frames_.end()) xcb_map_window(connection_, frame->second);
  }

  // Puts `client` in a frame where it is, by its gravity, and shows the
  // frame.
  bool Frame(xcb_window_t client) {
    const std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
        xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, client), nullptr), &std::free);
    if (!geometry) return false;
    const QRect frame = FrameAt(client, QRect(geometry->x, geometry->y, geometry->width, geometry->height));
    const xcb_window_t id = xcb_generate_id(connection_);
    const uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, id, root_, static_cast<int16_t>(frame.x()),
                      static_cast<int16_t>(frame.y()), static_cast<uint16_t>(frame.width()),
                      static_cast<uint16_t>(frame.height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
                      XCB_CW_EVENT_MASK, &events);
    xcb_change_save_set(connection_, XCB_SET_MODE_INSERT, client);
    xcb_reparent_window(connection_, client, id, static_cast<int16_t>(kFrame.left()),
                        static_cast<int16_t>(kFrame.top()));
    frames_[client] = id;
    xcb_map_window(connection_, id);
    TellWhere(client, frame);
    return true;
  }

  // Carries out a move or resize the program asks of `request.window`.
  void Configure(const xcb_configure_request_event_t& request) {
    const auto frame = frames_.find(request.window);
    if (frame == frames_.end()) {
      // Not framed: as asked, in the order of the mask's bits.
      const int values[] = {request.x,
                            request.y,
                            request.width,
                            request.height,
                            request.border_width,
                            static_cast<int>(request.sibling),
                            request.stack_mode};
      std::vector<uint32_t> asked;
      for (int bit = 0; bit < 7; ++bit)
        if (request.value_mask & (1 << bit)) asked.push_back(static_cast<uint32_t>(values[bit]));
      xcb_configure_window(connection_, request.window, request.value_mask & 0x7f, asked.data());
      return;
    }
    const std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> client(
        xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, request.window), nullptr), &std::free);
    const std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> framed(
        xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, frame->second), nullptr), &std::free);
    if (!client || !framed) return;
    QRect inner(framed->x + kFrame.left(), framed->y + kFrame.top(), client->width, client->height);
    if (request.value_mask & XCB_CONFIG_WINDOW_WIDTH) inner.setWidth(request.width);
    if (request.value_mask & XCB_CONFIG_WINDOW_HEIGHT) inner.setHeight(request.height);
    QRect outer = inner.marginsAdded(kFrame);
    if (request.value_mask & (XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y)) {
      const QRect asked = FrameAt(request.window, QRect(request.x, request.y, inner.width(), inner.height()));
      if (request.value_mask & XCB_CONFIG_WINDOW_X) outer.moveLeft(asked.left());
      if (request.value_mask & XCB_CONFIG_WINDOW_Y) outer.moveTop(asked.top());
    }
    const uint32_t frameValues[] = {static_cast<uint32_t>(outer.x()), static_cast<uint32_t>(outer.y()),
                                    static_cast<uint32_t>(outer.width()), static_cast<uint32_t>(outer.height())};
    xcb_configure_window(connection_, frame->second,
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                         frameValues);
    const uint32_t size[] = {static_cast<uint32_t>(inner.width()), static_cast<uint32_t>(inner.height())};
    xcb_configure_window(connection_, request.window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size);
    TellWhere(request.window, outer);
  }

  // The frame of `client` asked at `asked`: by its gravity, its own area
  // there (static), else the frame's top-left (north-west, Qt's for a
  // window placed by its frame).
  QRect FrameAt(xcb_window_t client, const QRect& asked) const {
    constexpr uint32_t kWinGravityGiven = 1 << 9;
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> hints(
        xcb_get_property_reply(
            connection_,
            xcb_get_property(connection_, 0, client, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 0, 18), nullptr),
        &std::free);
    const bool isStatic = hints && xcb_get_property_value_length(hints.get()) >= 18 * 4 &&
                          (static_cast<const uint32_t*>(xcb_get_property_value(hints.get()))[0] & kWinGravityGiven) &&
                          static_cast<const uint32_t*>(xcb_get_property_value(hints.get()))[17] == XCB_GRAVITY_STATIC;
    const QRect outer = asked.marginsAdded(kFrame);
    return isStatic ? outer : outer.translated(kFrame.left(), kFrame.top());
  }

  // Tells `client` where its own area lies on the screen, inside `frame`,
  // as a window manager does after it moved the frame.
  void TellWhere(xcb_window_t client, const QRect& frame) {
    const QRect inner = frame.marginsRemoved(kFrame);
    xcb_configure_notify_event_t notify{};
    notify.response_type = XCB_CONFIGURE_NOTIFY;
    notify.event = client;
    notify.window = client;
    notify.above_sibling = XCB_NONE;
    notify.x = static_cast<int16_t>(inner.x());
    notify.y = static_cast<int16_t>(inner.y());
    notify.width = static_cast<uint16_t>(inner.width());
    notify.height = static_cast<uint16_t>(inner.height());
    xcb_send_event(connection_, 0, client, XCB_EVENT_MASK_STRUCTURE_NOTIFY, reinterpret_cast<const char*>(&notify));
  }

  Framing framing_;
  xcb_connection_t* connection_;
  xcb_window_t root_ = XCB_NONE;
  bool running_ = false;
  std::unique_ptr<QSocketNotifier> notifier_;
  // The frame of each window it framed.
  std::map<xcb_window_t, xcb_window_t> frames_;
  // The windows it mapped unframed, made to frame late.
  std::vector<xcb_window_t> waiting_;
};

}  // namespace testsupport
