/*
 * Passes Qt's toggled signal on to Action, which is looked up at each change.
 */
#include "framework/checkbox.h"

namespace rb {

CheckBox::CheckBox(rb::Window* window, const std::string& name, int left, int top, int width, int height,
                   const std::string& caption)
    : QCheckBox(QString::fromStdString(caption), nullptr), Control(this, window, name, left, top, width, height) {
  connect(this, &QCheckBox::toggled, this, [this] {
    if (Action) Action();
  });
}

// Setting the value already held emits no signal, so Action does not run.
void CheckBox::SetValue(bool value) { setChecked(value); }

}  // namespace rb
