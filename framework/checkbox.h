// CheckBox: a box with a caption. Action follows every change of Value,
// by a click or by code.
#pragma once

#include <functional>

#include <QCheckBox>

#include "framework/control.h"

namespace rb {

class CheckBox : public QCheckBox, public Control {
  Q_OBJECT

 public:
  CheckBox(rb::Window* window, const std::string& name, int left, int top, int width, int height,
           const std::string& caption);

  bool Value() const { return isChecked(); }
  void SetValue(bool value);
  std::string Caption() const { return text().toStdString(); }

  std::function<void()> Action;
};

}  // namespace rb
