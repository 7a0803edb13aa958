// The user's input to a window that a modal window blocks (a dialog in its
// modal run, Qt's print dialog as well as the program's, or the progress
// window of a job). Qt refuses it on its way in, before any event the
// program sees, and on X11 in silence: with the dialog out of sight
// (minimized with its owner, or behind another window) the program would
// look hung. This filter sees the input as it arrives from the X server and
// tells the user, as every refused input is told: a bell at each press (a
// click, a key other than a modifier, the window manager's close) and the
// modal window that blocks the pressed window brought forward where the
// user sees it (BlockerOf, BringModalForward). A close is refused so
// during a job too: the job goes on; only the progress window's own Escape
// and close button ask it to stop. A modal window may take the Escape given
// to a window it blocks as its own (TakeEscapeOfBlocked): a job's progress
// window, which blocks the window the user typed in as it shows, where the
// user's Escape asks the job's stop.
#pragma once

#include <functional>

#include <QAbstractNativeEventFilter>
#include <QObject>

#include <xcb/xcb.h>

class QWidget;

namespace rb {

class BlockedWindowInput : public QObject, public QAbstractNativeEventFilter {
 public:
  // Installs the filter once on the application; the filter of the X
  // server's events only on X11.
  static void Install();

  // Whether a modal window keeps the user's input from the top-level
  // `window` now, as Qt told it (QEvent::WindowBlocked).
  static bool Blocks(const QWidget& window);

  // The modal window that keeps the user's input from the top-level
  // `window` now and takes it itself: a window-modal one over `window` or a
  // window it belongs to, else the one modal over every window; null while
  // none blocks it.
  static QWidget* BlockerOf(const QWidget& window);

  // Has the modal `window` take an Escape given to a window it blocks (the
  // window it keeps the keyboard from): delivered to it as its own Escape,
  // with no bell.
  static void TakeEscapeOfBlocked(QWidget& window);

  // While `taker` lives, has it take an Escape the X server sends to a
  // window of the program's as the program reads it, where `takes` says so
  // of the top-level window it is sent to, one hidden included, or of null
  // for a window Qt no longer has: delivered to `taker` as its own Escape,
  // with no bell. Qt queues what it reads and hands it to the window later,
  // and drops it unseen if a modal window blocks that window by then, or
  // at once if the window is gone: Qt destroys the platform window of a
  // dialog as it hides it, and a key the server sent there before the
  // program read the answer that hid the dialog comes for no window.
  static void TakeEscapeAsRead(QWidget& taker, std::function<bool(const QWidget* sentTo)> takes);

  bool eventFilter(QObject* watched, QEvent* event) override;
  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  explicit BlockedWindowInput(xcb_connection_t* connection);

  // What the user pressed, and in which X window.
  struct Press {
    xcb_window_t window = XCB_NONE;
    bool close = false;
    xcb_keycode_t key = 0;
  };
  // Whether the native event `message` is a press, and which.
  bool PressOf(const QByteArray& eventType, void* message, Press& press) const;
  // The keysym `key` types alone; 0 when the server tells none.
  xcb_keysym_t KeysymOf(xcb_keycode_t key) const;
  // Whether `key` is one that is held for others (Shift, Control, Alt...).
  bool IsModifier(xcb_keycode_t key) const;
  // Whether the press is an Escape that the window blocking `pressed`
  // takes as its own (TakeEscapeOfBlocked); if so, delivers it there.
  bool GaveEscapeToBlocker(const Press& press, const QWidget& pressed) const;
  // Whether the press is an Escape that a window taking it as it is read
  // (TakeEscapeAsRead) takes; if so, delivers it there.
  // `pressed` is null for a window Qt no longer has.
  bool GaveEscapeToTaker(const Press& press, const QWidget* pressed) const;
  // Whether `key` types Escape.
  bool IsEscape(xcb_keycode_t key) const;

  xcb_connection_t* connection_;
  xcb_atom_t protocols_ = XCB_ATOM_NONE;     // WM_PROTOCOLS
  xcb_atom_t deleteWindow_ = XCB_ATOM_NONE;  // WM_DELETE_WINDOW
  uint8_t xinput_ = 0;                       // the XInput extension's events, which carry the clicks
};

}  // namespace rb
