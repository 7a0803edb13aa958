/*
 * A Qt button whose clicks, by the user or through Push, run the Action callback.
 */
#include "framework/pushbutton.h"

namespace rb {

PushButton::PushButton(rb::Window* window, const std::string& name, int left, int top, int width, int height,
                       const std::string& caption)
    : QPushButton(nullptr), Control(this, window, name, left, top, width, height) {
  SetCaption(caption);
  // In a dialog, Qt would otherwise make the button the default whenever it takes the focus.
  setAutoDefault(false);
  // Action is looked up at each click, so it may be set or replaced later.
  connect(this, &QPushButton::clicked, this, [this] {
    if (Action) Action();
  });
}

std::string PushButton::Caption() const { return text().toStdString(); }

void PushButton::SetCaption(const std::string& caption) {
  // "&" marks the mnemonic letter, as in the layouts.
  setText(QString::fromStdString(caption));
}

void PushButton::SetDefault(bool on) {
  default_ = on;
  setDefault(on);
}

void PushButton::Push() {
  if (isEnabled() && isVisible()) click();
}

}  // namespace rb
