// ProgressBar: Value out of Maximum; a Maximum of 0 shows an
// indeterminate bar.
#pragma once

#include <QProgressBar>

#include "framework/control.h"

namespace rb {

class ProgressBar : public QProgressBar, public Control {
  Q_OBJECT

 public:
  ProgressBar(rb::Window* window, const std::string& name, int left, int top, int width, int height);

  int Value() const { return value_; }
  void SetValue(int value);
  int Maximum() const { return maximum_; }
  void SetMaximum(int maximum);
  bool Indeterminate() const { return maximum_ == 0; }

 private:
  void Apply();
  int value_ = 0;
  int maximum_ = 100;
};

}  // namespace rb
