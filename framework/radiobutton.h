// RadioButton: one of exclusive choices: by default all radio buttons of
// a window form one group; SetRadioGroup names a separate one. Action
// follows a change to selected, by a click or by code.
#pragma once

#include <functional>

#include <QRadioButton>

#include "framework/control.h"

namespace rb {

class RadioButton : public QRadioButton, public Control {
  Q_OBJECT

 public:
  RadioButton(rb::Window* window, const std::string& name, int left, int top, int width, int height,
              const std::string& caption);

  bool Value() const { return isChecked(); }
  void SetValue(bool value);
  std::string Caption() const { return text().toStdString(); }
  void SetRadioGroup(const std::string& group);

  std::function<void()> Action;
};

}  // namespace rb
