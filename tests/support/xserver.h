// Playing the user at a real X server: a test that needs one runs itself
// again under xvfb-run on the xcb platform, and there sends input as the
// server would send a person's (XTest) and closes as a window manager does,
// or runs a window manager that frames the windows.
#pragma once

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QTemporaryDir>
#include <QWidget>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include "framework/windowsystemevents.h"
#include "framework/xclientmessages.h"
#include "framework/xframeextents.h"
#include "support/eventwait.h"
#include "support/parentdeath.h"
#include "support/programtime.h"

namespace testsupport {

// Where xvfb-run starts looking for a free server number, one of this
// process's own. Runs started at once from the same number race for it:
// both see no lock file, and a server may take the other's lock and socket,
// so that the test connects to neither ("could not connect to display").
inline int FirstServerNumberToTry() { return 100 + static_cast<int>(::getpid() % 10000); }

// On the xcb platform: false, and the test goes on. Elsewhere: runs the
// test named `gtestFilter` in a new process of this program on an X server
// of its own, expects it to pass within `bound` (less when the program's
// time ends sooner: programtime.h), and answers true (the caller returns).
// The run has a temporary folder of its own. xvfb-run, its server, the test
// and whatever the test starts (a window manager) run under the guard
// (tests/support/xrunguard.cpp, built beside the test programs) in a process
// group of their own, which is ended whole however the run ends, with the
// run's folder removed after it, so that no process outlives it and nothing
// stays behind: xvfb-run leaves its server ending as it ends itself, a test
// ended at its bound lets nothing end in its own time, and a test program
// killed with every process under it (ctest's end of a program at its
// timeout) kills no process of the run, which the guard ends from outside
// the program's tree.
inline bool RanUnderAnXServer(const std::string& gtestFilter, std::string* output = nullptr,
                              std::chrono::milliseconds bound = std::chrono::minutes(5)) {
  if (QGuiApplication::platformName() == "xcb") return false;
  const std::chrono::milliseconds runBound = WithinTheProgramsTime(bound);
  if (runBound.count() == 0) {
    ADD_FAILURE() << "not run under xvfb-run: the test program's time (ORVANE_TEST_SECONDS) has run out";
    return true;
  }
  const QTemporaryDir temporary;
  QProcess child;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("QT_QPA_PLATFORM", "xcb");
  environment.insert("TMPDIR", temporary.path());
  // The theme's wait cursor is animated, and the server shows one frame of
  // it at a time: a test that compares the pointer shown with a cursor's
  // image needs cursors that stand still (libXcursor then loads the first
  // frame only).
  environment.insert("XCURSOR_ANIM", "0");
  child.setProcessEnvironment(environment);
  child.setProcessChannelMode(QProcess::MergedChannels);
  // The guard asks the run to end when this program dies, however it dies.
  const pid_t program = ::getpid();
  child.setChildProcessModifier([program] {
    if (!SignalledAtTheEndOf(program, SIGTERM)) ::_exit(1);
  });
  child.start(QCoreApplication::applicationDirPath() + "/xrunguard",
              {temporary.path(), "xvfb-run", "-a", "-n", QString::number(FirstServerNumberToTry()),
               QCoreApplication::applicationFilePath(), "--gtest_also_run_disabled_tests",
               QString::fromStdString("--gtest_filter=" + gtestFilter)});
  if (!child.waitForStarted()) {
    ADD_FAILURE() << "not run under xvfb-run: " << child.program().toStdString() << " did not start ("
                  << child.errorString().toStdString() << ")";
    return true;
  }
  const bool finished = child.waitForFinished(static_cast<int>(runBound.count()));
  if (!finished) {
    // The guard ends the run's group (SIGTERM, then SIGKILL at its bound)
    // and removes its folder before it ends itself.
    child.terminate();
    if (!child.waitForFinished(60000)) child.kill();
    child.waitForFinished();
  }
  const std::string text = QString::fromUtf8(child.readAll()).toStdString();
  if (output != nullptr) *output = text;
  if (!finished || child.exitCode() != 0 || text.find("[  PASSED  ] 1 test") == std::string::npos) {
    ADD_FAILURE() << "under xvfb-run" << (finished ? "" : ", ended at its bound") << ": " << text;
  }
  return true;
}

// How a person drags (XUser::Drag): with which button, a key held down
// meanwhile (0xffe9, the left Alt, has the window manager move or resize the
// window wherever the drag starts in it) and in how many equal steps.
struct DragMade {
  uint8_t button = 1;
  uint32_t heldKeysym = 0;
  int steps = 2;
};

// A person at the server. What it needs to know of the server it asks when
// made; its input and closes are then requests that wait for no answer, so
// that they reach the program only as the server sends them.
class XUser {
 public:
  XUser() : connection_(rb::XConnection()) {
    const xcb_setup_t* setup = xcb_get_setup(connection_);
    root_ = xcb_setup_roots_iterator(setup).data->root;
    protocols_ = rb::XAtom(connection_, "WM_PROTOCOLS");
    deleteWindow_ = rb::XAtom(connection_, "WM_DELETE_WINDOW");
    firstKeycode_ = setup->min_keycode;
    const uint8_t count = static_cast<uint8_t>(setup->max_keycode - setup->min_keycode + 1);
    const std::unique_ptr<xcb_get_keyboard_mapping_reply_t, decltype(&std::free)> mapping(
        xcb_get_keyboard_mapping_reply(connection_, xcb_get_keyboard_mapping(connection_, firstKeycode_, count),
                                       nullptr),
        &std::free);
    if (!mapping) return;
    const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(mapping.get());
    keysymsPerKey_ = mapping->keysyms_per_keycode;
    keysyms_.assign(keysyms, keysyms + count * keysymsPerKey_);
  }

  // Whether the server has a key whose unshifted symbol is `keysym` (a
  // Latin-1 letter's code, or 0xff54 for the down arrow), in keyboard group
  // `group` (0 or 1: a keymap of two layouts, the second active).
  bool HasKey(uint32_t keysym, unsigned group = 0) const { return KeycodeOf(keysym, group) != 0; }

  // That key's code, 0 for none. The core keyboard mapping lists a key's
  // symbols by group and level: the first group's first two levels, then
  // the second group's.
  uint8_t KeycodeOf(uint32_t keysym, unsigned group = 0) const {
    const size_t column = group == 0 ? 0 : 2;
    if (group > 1 || column >= keysymsPerKey_) return 0;
    for (size_t k = 0; k * keysymsPerKey_ < keysyms_.size(); ++k)
      if (keysyms_[k * keysymsPerKey_ + column] == keysym) return static_cast<uint8_t>(firstKeycode_ + k);
    return 0;
  }

  // The pointer moved onto `w` at `at` (its middle when not given).
  void PointAt(const QWidget& w, std::optional<QPoint> at = std::nullopt) {
    MoveTo(w, at);
    xcb_flush(connection_);
  }

  // A left click on `w` at `at` (its middle when not given).
  void Click(const QWidget& w, std::optional<QPoint> at = std::nullopt) {
    MoveTo(w, at);
    xcb_test_fake_input(connection_, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_test_fake_input(connection_, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_flush(connection_);
  }

  // The button pressed at `from` on the screen, the pointer moved to `to`
  // and the button released there: a drag, of a window by its title bar
  // when `from` lies on one, or by its border. `between` runs after each
  // step until it holds (a window manager's wait until it has dealt with
  // the step: one that takes the motions waiting as one would see the
  // button released where the drag began).
  bool Drag(QPoint from, QPoint to, const std::function<bool()>& between, const DragMade& made = {}) {
    const uint8_t held = made.heldKeysym != 0 ? KeycodeOf(made.heldKeysym) : 0;
    if (held != 0) xcb_test_fake_input(connection_, XCB_KEY_PRESS, held, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    MoveTo(from);
    xcb_test_fake_input(connection_, XCB_BUTTON_PRESS, made.button, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_flush(connection_);
    bool dealt = between();
    for (int step = 1; dealt && step <= made.steps; ++step) {
      MoveTo(from + (to - from) * step / made.steps);
      xcb_flush(connection_);
      dealt = between();
    }
    xcb_test_fake_input(connection_, XCB_BUTTON_RELEASE, made.button, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    if (held != 0) xcb_test_fake_input(connection_, XCB_KEY_RELEASE, held, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_flush(connection_);
    return between() && dealt;
  }

  // The key of `keysym` pressed and released, in the window that has the
  // keyboard, with the key of `heldKeysym` held down meanwhile when given
  // (0xffe3, the left Control: a shortcut).
  void Type(uint32_t keysym, uint32_t heldKeysym = 0) {
    std::vector<uint8_t> held;
    if (heldKeysym != 0) held.push_back(KeycodeOf(heldKeysym));
    TypeCode(KeycodeOf(keysym), held);
  }

  // The key whose unshifted symbol in keyboard group `group` is `keysym`
  // pressed and released, with the keys of `heldKeysyms` (found in the
  // first group: modifiers keep their keys in every group) held down
  // meanwhile in their order: {0xffe3, 0xfe03}, the left Control and AltGr
  // (ISO_Level3_Shift).
  void Type(uint32_t keysym, std::initializer_list<uint32_t> heldKeysyms, unsigned group) {
    std::vector<uint8_t> held;
    for (const uint32_t heldKeysym : heldKeysyms) held.push_back(KeycodeOf(heldKeysym));
    TypeCode(KeycodeOf(keysym, group), held);
  }

  // The close a window manager sends a window (its close box):
  // WM_DELETE_WINDOW in a client message from the server, stamped with the
  // server's time of the click (`givenAt`), or 0 where the window manager
  // does not know it (a pager's close).
  void CloseBox(const QWidget& w, uint32_t givenAt = XCB_CURRENT_TIME) {
    rb::SendClientMessage(connection_, static_cast<xcb_window_t>(w.winId()), protocols_, {deleteWindow_, givenAt});
  }

 private:
  void MoveTo(const QWidget& w, std::optional<QPoint> at) {
    MoveTo(w.mapToGlobal(at.value_or(QPoint(w.width() / 2, w.height() / 2))));
  }

  void TypeCode(uint8_t code, const std::vector<uint8_t>& held) {
    for (const uint8_t key : held)
      xcb_test_fake_input(connection_, XCB_KEY_PRESS, key, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_test_fake_input(connection_, XCB_KEY_PRESS, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_test_fake_input(connection_, XCB_KEY_RELEASE, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    for (auto key = held.rbegin(); key != held.rend(); ++key)
      xcb_test_fake_input(connection_, XCB_KEY_RELEASE, *key, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_flush(connection_);
  }

  void MoveTo(QPoint global) {
    xcb_test_fake_input(connection_, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root_, static_cast<int16_t>(global.x()),
                        static_cast<int16_t>(global.y()), 0);
  }

  xcb_connection_t* connection_;
  xcb_window_t root_ = XCB_NONE;
  xcb_atom_t protocols_ = XCB_ATOM_NONE;
  xcb_atom_t deleteWindow_ = XCB_ATOM_NONE;
  uint8_t firstKeycode_ = 0;
  size_t keysymsPerKey_ = 1;
  std::vector<xcb_keysym_t> keysyms_;
};

// A window manager of the test's own on the server (openbox, which
// scripts/deps.sh installs): it frames the windows, its title bar above
// them, as the user's does. It runs from its making to its end.
class WindowManager {
 public:
  WindowManager() {
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.setStandardOutputFile(QProcess::nullDevice());
    process_.start("openbox", {"--sm-disable"});
  }
  ~WindowManager() {
    if (probe_ != XCB_NONE) xcb_destroy_window(rb::XConnection(), probe_);
    for (const xcb_window_t asked : askedAgain_) xcb_destroy_window(rb::XConnection(), asked);
    process_.terminate();
    process_.waitForFinished();
  }
  WindowManager(const WindowManager&) = delete;
  WindowManager& operator=(const WindowManager&) = delete;

  // Waits until it has dealt with every request made before (the moves
  // and resizes of the program's windows, which it carries out, changes or
  // refuses) and the program has its answers: it answers a request for a
  // frame's extents only after those before it. openbox may leave events
  // it has read waiting until another arrives (one that came while it was
  // starting waits for good): the request is sent again while unanswered,
  // which also has it deal with those. A request sent again may be answered
  // only during a later wait, before the events that wait is for (two
  // motions of a drag then reached it at once, and it took them as one):
  // after a wait that asked more than once, the next asks on a new window.
  bool CaughtUp() {
    xcb_connection_t* connection = rb::XConnection();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    if (probe_ == XCB_NONE) {
      probe_ = xcb_generate_id(connection);
      xcb_create_window(connection, XCB_COPY_FROM_PARENT, probe_, root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                        XCB_COPY_FROM_PARENT, 0, nullptr);
    }
    const xcb_atom_t extents = rb::XAtom(connection, "_NET_FRAME_EXTENTS");
    xcb_delete_property(connection, probe_, extents);
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = probe_;
    request.type = rb::XAtom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    const auto answered = [&] { return Has(probe_, extents, XCB_ATOM_CARDINAL); };
    QElapsedTimer waited;
    waited.start();
    int asked = 0;
    while (!answered() && waited.elapsed() < 30000) {
      xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                     reinterpret_cast<const char*>(&request));
      xcb_flush(connection);
      ++asked;
      ProcessEventsUntil(answered, 500);
    }
    const bool caughtUp = answered();
    if (asked != 1 || !caughtUp) {
      askedAgain_.push_back(probe_);
      probe_ = XCB_NONE;
    }
    if (!caughtUp) return false;
    rb::DeliverEventsSentUpToNow();
    return true;
  }

  // The user's close of the top-level `window` given through it (its close
  // box, a pager, a key binding): _NET_CLOSE_WINDOW on the root window,
  // which it turns into WM_DELETE_WINDOW to the window. It may hold the
  // message until another event reaches it: CaughtUp hands it on.
  static void Close(const QWidget& window) { Ask(window, "_NET_CLOSE_WINDOW", {XCB_CURRENT_TIME, kFromTheUser}); }

  // The user's minimize of the top-level `window` (its title bar's button,
  // xdotool's windowminimize): the window manager hides it, and the dialogs
  // it owns with it.
  static void Minimize(const QWidget& window) {
    constexpr uint32_t kIconicState = 3;
    Ask(window, "WM_CHANGE_STATE", {kIconicState});
  }

  // The user's activation of the top-level `window` (a click on its
  // taskbar entry, xdotool's windowactivate): it shows the window again
  // where it minimized it, brings it forward and gives it the keyboard.
  static void Activate(const QWidget& window) {
    Ask(window, "_NET_ACTIVE_WINDOW", {kFromTheUser, XCB_CURRENT_TIME, XCB_NONE});
  }

  // The user's shade of the top-level `window` (a double click on its
  // title bar): only the title bar shows.
  static void Shade(const QWidget& window) {
    constexpr uint32_t kAdd = 1;
    Ask(window, "_NET_WM_STATE",
        {kAdd, rb::XAtom(rb::XConnection(), "_NET_WM_STATE_SHADED"), XCB_ATOM_NONE, kFromTheUser});
  }

  // The user's move of the top-level `window` to `desktop` (its window
  // menu's "Send to desktop", a pager), rb::kXAllDesktops for every one: it
  // takes the windows `window` belongs to and those it owns along.
  static void SendToDesktop(const QWidget& window, uint32_t desktop) {
    Ask(window, "_NET_WM_DESKTOP", {desktop, kFromTheUser});
  }

  // The desktop it shows the user, and the one it shows the top-level
  // `window` on; none where it says nothing.
  static std::optional<uint32_t> CurrentDesktop() { return rb::XCurrentDesktop(rb::XConnection()); }
  static std::optional<uint32_t> DesktopOf(const QWidget& window) {
    return rb::XDesktopOf(rb::XConnection(), static_cast<xcb_window_t>(window.internalWinId()));
  }

  // Whether it has `count` desktops or more, waited for: it is asked for
  // them when it has fewer (as a pager does), whatever its configuration.
  bool HasDesktops(uint32_t count) {
    xcb_connection_t* connection = rb::XConnection();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_atom_t desktops = rb::XAtom(connection, "_NET_NUMBER_OF_DESKTOPS");
    const auto enough = [&] { return Value32(root, desktops, XCB_ATOM_CARDINAL).value_or(0) >= count; };
    if (!enough()) rb::SendToWindowManager(connection, root, desktops, {count});
    return CaughtUp() && enough();
  }

  // Whether it has made the top-level `window` the active one, as
  // _NET_ACTIVE_WINDOW on the root window says.
  static bool Active(const QWidget& window) {
    xcb_connection_t* connection = rb::XConnection();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    return Value32(root, rb::XAtom(connection, "_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW) == window.internalWinId();
  }

  // Whether it shows the top-level `window` shaded, as its _NET_WM_STATE
  // says.
  static bool Shaded(const QWidget& window) {
    return rb::XWindowStateHas(rb::XConnection(), static_cast<xcb_window_t>(window.internalWinId()),
                               "_NET_WM_STATE_SHADED");
  }

  // The frame it shows around the top-level `window`, as the server has
  // it: the window it put the program's in, border included; none while it
  // has not framed it.
  static std::optional<QRect> FrameOf(const QWidget& window) {
    const std::optional<xcb_window_t> frame = OnTheRoot(window);
    if (!frame || *frame == window.internalWinId()) return std::nullopt;
    return Area(*frame);
  }

  // Whether the server shows the top-level `window` on top: it and its
  // frame are mapped, and no window the server shows above the frame covers
  // any of it (the window manager keeps windows of its own mapped out of
  // sight, off the screen).
  static bool ShownOnTop(const QWidget& window) {
    xcb_connection_t* connection = rb::XConnection();
    const std::optional<xcb_window_t> frame = OnTheRoot(window);
    if (!frame || !Viewable(static_cast<xcb_window_t>(window.internalWinId()))) return false;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr), &std::free);
    if (!tree) return false;
    // The root's children, from the bottom of the stack to its top.
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    const std::optional<QRect> shown = Area(*frame);
    for (int k = xcb_query_tree_children_length(tree.get()) - 1; k >= 0 && children[k] != *frame; --k) {
      const std::optional<QRect> above = Area(children[k]);
      if (!shown || !above || (Viewable(children[k]) && above->intersects(*shown))) return false;
    }
    return shown.has_value();
  }

  // Whether the server shows the top-level `window`: it and its frame are
  // mapped (neither minimized nor closed).
  static bool Shown(const QWidget& window) { return Viewable(static_cast<xcb_window_t>(window.internalWinId())); }

  // Where the server shows the top-left of the top-level `window`'s own
  // area, on the screen.
  static QPoint ClientOrigin(const QWidget& window) {
    xcb_connection_t* connection = rb::XConnection();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> origin(
        xcb_translate_coordinates_reply(
            connection,
            xcb_translate_coordinates(connection, static_cast<xcb_window_t>(window.internalWinId()), root, 0, 0),
            nullptr),
        &std::free);
    return origin ? QPoint(origin->dst_x, origin->dst_y) : QPoint();
  }

  // Whether it manages the server's windows, waited for: it says so on the
  // root window as it starts, and answers once it has started.
  bool Running() {
    ProcessEventsUntil([this] { return process_.state() == QProcess::NotRunning || Says(); }, 30000);
    return process_.state() != QProcess::NotRunning && Says() && CaughtUp();
  }

 private:
  bool Says() {
    xcb_connection_t* connection = rb::XConnection();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    return Has(root, rb::XAtom(connection, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW);
  }

  static constexpr uint32_t kFromTheUser = 2;  // the source of a request: the user's tools

  // Asks it for `type` on the top-level `window`, as the user's tools do.
  static void Ask(const QWidget& window, const std::string& type, std::initializer_list<uint32_t> data) {
    xcb_connection_t* connection = rb::XConnection();
    rb::SendToWindowManager(connection, static_cast<xcb_window_t>(window.internalWinId()), rb::XAtom(connection, type),
                            data);
  }

  // The child of the root window that holds the top-level `window`: its
  // frame, or the window itself while unframed.
  static std::optional<xcb_window_t> OnTheRoot(const QWidget& window) {
    xcb_connection_t* connection = rb::XConnection();
    xcb_window_t held = static_cast<xcb_window_t>(window.internalWinId());
    for (;;) {
      const std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
          xcb_query_tree_reply(connection, xcb_query_tree(connection, held), nullptr), &std::free);
      if (!tree) return std::nullopt;
      if (tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE) return held;
      held = tree->parent;
    }
  }

  // Whether `window` and every window above it to the root are mapped.
  static bool Viewable(xcb_window_t window) {
    xcb_connection_t* connection = rb::XConnection();
    const std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> attributes(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr),
        &std::free);
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
  }

  // Where the child `window` of the root lies, border included.
  static std::optional<QRect> Area(xcb_window_t window) {
    xcb_connection_t* connection = rb::XConnection();
    const std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr), &std::free);
    if (!geometry) return std::nullopt;
    const int border = geometry->border_width;
    return QRect(geometry->x, geometry->y, geometry->width + 2 * border, geometry->height + 2 * border);
  }

  // The one 32-bit value of `property` of `type` on `window`.
  static std::optional<uint32_t> Value32(xcb_window_t window, xcb_atom_t property, xcb_atom_t type) {
    xcb_connection_t* connection = rb::XConnection();
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, property, type, 0, 1), nullptr),
        &std::free);
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != sizeof(uint32_t))
      return std::nullopt;
    return *static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
  }

  static bool Has(xcb_window_t window, xcb_atom_t property, xcb_atom_t type) {
    xcb_connection_t* connection = rb::XConnection();
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, property, type, 0, 1), nullptr),
        &std::free);
    return reply && xcb_get_property_value_length(reply.get()) > 0;
  }

  QProcess process_;
  // An unmapped window of its own whose frame's extents it is asked for,
  // and those it may still answer for, kept until it ends.
  xcb_window_t probe_ = XCB_NONE;
  std::vector<xcb_window_t> askedAgain_;
};

// Whether the server gives the keyboard to the top-level `window`.
inline bool HasTheKeyboard(const QWidget& window) {
  xcb_connection_t* connection = rb::XConnection();
  const std::unique_ptr<xcb_get_input_focus_reply_t, decltype(&std::free)> focus(
      xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr), &std::free);
  return focus && focus->focus == window.internalWinId();
}

// Whether the user has the top-level `window` to answer: the window
// manager shows it on top and active, and the server gives it the keyboard.
inline bool Answerable(const QWidget& window) {
  return WindowManager::ShownOnTop(window) && WindowManager::Active(window) && HasTheKeyboard(window);
}

// Why the user cannot answer the top-level `window`.
inline std::string Unanswerable(const QWidget& window) {
  return std::string(WindowManager::ShownOnTop(window) ? "" : " not on top") +
         (WindowManager::Active(window) ? "" : " not active") + (HasTheKeyboard(window) ? "" : " without the keyboard");
}

}  // namespace testsupport
