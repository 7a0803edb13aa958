// The keyboard as a dialog goes. A dialog hides as soon as it is answered,
// and at an X server the keyboard then goes to no window of the program's
// until the window manager gives it to another: an Escape the user types
// right after the Return that answers would reach no window. The dialog
// hands the keyboard to the window it belongs to as it hides, before it
// leaves the screen, so that such a key reaches that window.
#pragma once

#include <QMetaObject>

class QWidget;

namespace rb {

// While it lives, the top-level `dialog`, when it hides with the keyboard,
// hands it first to the window it belongs to (its transient parent), where
// that window is on the screen. Does nothing off X.
class KeyboardHandedBackOnHide {
 public:
  explicit KeyboardHandedBackOnHide(QWidget& dialog);
  ~KeyboardHandedBackOnHide();
  KeyboardHandedBackOnHide(const KeyboardHandedBackOnHide&) = delete;
  KeyboardHandedBackOnHide& operator=(const KeyboardHandedBackOnHide&) = delete;

 private:
  QMetaObject::Connection hides_;
};

}  // namespace rb
