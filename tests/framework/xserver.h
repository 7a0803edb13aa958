// Playing the user at a real X server: a test that needs one runs itself
// again under xvfb-run on the xcb platform, and there sends input as the
// server would send a person's (XTest) and closes as a window manager does.
#pragma once

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QWidget>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include "framework/xclientmessages.h"

namespace testsupport {

// On the xcb platform: false, and the test goes on. Elsewhere: runs the
// test named `gtestFilter` in a new process of this program on an X server
// of its own, expects it to pass, and answers true (the caller returns).
inline bool RanUnderAnXServer(const std::string& gtestFilter, std::string* output = nullptr) {
  if (QGuiApplication::platformName() == "xcb") return false;
  QProcess child;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("QT_QPA_PLATFORM", "xcb");
  child.setProcessEnvironment(environment);
  child.setProcessChannelMode(QProcess::MergedChannels);
  child.start("xvfb-run",
              {"-a", QCoreApplication::applicationFilePath(), QString::fromStdString("--gtest_filter=" + gtestFilter)});
  const bool finished = child.waitForFinished(300000);
  const std::string text = QString::fromUtf8(child.readAll()).toStdString();
  if (output != nullptr) *output = text;
  if (!finished || child.exitCode() != 0 || text.find("[  PASSED  ] 1 test") == std::string::npos) {
    ADD_FAILURE() << "under xvfb-run: " << text;
  }
  return true;
}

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
  // Latin-1 letter's code, or 0xff54 for the down arrow).
  bool HasKey(uint32_t keysym) const { return KeycodeOf(keysym) != 0; }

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

  // The key of `keysym` pressed and released, in the window that has the
  // keyboard.
  void Type(uint32_t keysym) {
    const uint8_t code = KeycodeOf(keysym);
    xcb_test_fake_input(connection_, XCB_KEY_PRESS, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_test_fake_input(connection_, XCB_KEY_RELEASE, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_flush(connection_);
  }

  // The close a window manager sends a window (its close box):
  // WM_DELETE_WINDOW in a client message from the server.
  void CloseBox(const QWidget& w) {
    rb::SendClientMessage(connection_, static_cast<xcb_window_t>(w.winId()), protocols_,
                          {deleteWindow_, XCB_CURRENT_TIME});
  }

 private:
  void MoveTo(const QWidget& w, std::optional<QPoint> at) {
    const QPoint global = w.mapToGlobal(at.value_or(QPoint(w.width() / 2, w.height() / 2)));
    xcb_test_fake_input(connection_, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root_, static_cast<int16_t>(global.x()),
                        static_cast<int16_t>(global.y()), 0);
  }

  uint8_t KeycodeOf(uint32_t keysym) const {
    for (size_t k = 0; k * keysymsPerKey_ < keysyms_.size(); ++k)
      if (keysyms_[k * keysymsPerKey_] == keysym) return static_cast<uint8_t>(firstKeycode_ + k);
    return 0;
  }

  xcb_connection_t* connection_;
  xcb_window_t root_ = XCB_NONE;
  xcb_atom_t protocols_ = XCB_ATOM_NONE;
  xcb_atom_t deleteWindow_ = XCB_ATOM_NONE;
  uint8_t firstKeycode_ = 0;
  size_t keysymsPerKey_ = 1;
  std::vector<xcb_keysym_t> keysyms_;
};

}  // namespace testsupport
