#include "framework/radiobutton.h"

namespace rb {

RadioButton::RadioButton(rb::Window* window, const std::string& name, int left, int top, int width, int height,
                         const std::string& caption)
    : QRadioButton(QString::fromStdString(caption), nullptr),
      Control(this, window, name, left, top, width, height) {
  connect(this, &QRadioButton::toggled, this, [this](bool on) {
    if (on && Action) Action();
  });
}

void RadioButton::SetValue(bool value) { setChecked(value); }

}  // namespace rb
