#include "framework/keyboardhandback.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include "framework/xclientmessages.h"

namespace rb {

namespace {

// Gives the keyboard to the window `dialog` belongs to, while `dialog`
// still has it and is still on the screen: the server takes the request
// before the dialog's unmap, so no key falls between the two.
void HandBack(const QWindow& dialog) {
  xcb_connection_t* connection = XConnection();
  const QWindow* owner = dialog.transientParent();
  if (connection == nullptr || owner == nullptr || QGuiApplication::focusWindow() != &dialog) return;
  if (!owner->isVisible() || !owner->isExposed()) return;
  // A window the server no longer shows (on another desktop) cannot take
  // the keyboard: the error says nothing the program acts on.
  xcb_discard_reply(connection, xcb_set_input_focus_checked(connection, XCB_INPUT_FOCUS_PARENT,
                                                            static_cast<xcb_window_t>(owner->winId()), XCB_CURRENT_TIME)
                                    .sequence);
}

}  // namespace

KeyboardHandedBackOnHide::KeyboardHandedBackOnHide(QWidget& dialog) {
  // The platform window, made now if it is not yet, is the one the dialog
  // shows in.
  dialog.winId();
  QWindow* window = dialog.windowHandle();
  if (window == nullptr) return;
  // Qt tells the window's hiding before it asks the server to unmap it.
  hides_ = QObject::connect(window, &QWindow::visibleChanged, window, [window](bool visible) {
    if (!visible) HandBack(*window);
  });
}

KeyboardHandedBackOnHide::~KeyboardHandedBackOnHide() { QObject::disconnect(hides_); }

}  // namespace rb
