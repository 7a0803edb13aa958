// Separator: a line, horizontal when wider than tall.
#pragma once

#include <QFrame>

#include "framework/control.h"

namespace rb {

class Separator : public QFrame, public Control {
  Q_OBJECT

 public:
  Separator(rb::Window* window, const std::string& name, int left, int top, int width, int height);

 protected:
  void BoundsChanged() override;
};

}  // namespace rb
