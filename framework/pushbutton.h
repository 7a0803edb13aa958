// PushButton: a button with a caption. The default button answers Return
// and Enter, the cancel button Escape, anywhere in its window.
#pragma once

#include <functional>

#include <QPushButton>

#include "framework/control.h"

namespace rb {

class PushButton : public QPushButton, public Control {
  Q_OBJECT

 public:
  PushButton(rb::Window* window, const std::string& name, int left, int top, int width, int height,
             const std::string& caption);

  std::string Caption() const;
  void SetCaption(const std::string& caption);
  bool IsDefault() const { return default_; }
  void SetDefault(bool on);
  bool IsCancel() const { return cancel_; }
  void SetCancel(bool on) { cancel_ = on; }

  // Presses the button as a click does (when it is enabled).
  void Push();

  std::function<void()> Action;

 private:
  bool default_ = false;
  bool cancel_ = false;
};

}  // namespace rb
