// Stands between the user and every window: input meant for a control or a
// window that takes none now (Window::TakesUserInput) is dropped, and a
// press on a window whose job runs beeps. One filter on the application
// serves every control kind, the canvases and scroll bars as well as the
// buttons, so no handler has to check. The menu bar's shortcut filter,
// installed after it, sees key presses first and refuses commands itself
// (Application::ChooseShortcut). Over a window a job holds the pointer
// shows why its input is refused (busypointer.h).
#pragma once

#include <QObject>

namespace rb {

class UserInputGate : public QObject {
 public:
  // Installs the one gate on the application, once.
  static void Install();

  // A click, a key other than a modifier held for a shortcut, or text an
  // input method commits (its composing steps are not): what the user
  // hears refused with a bell.
  static bool IsPress(const QEvent& event);

  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace rb
