// Placard: a framed panel, used as a divider and as the frame of a label.
#pragma once

#include <QFrame>

#include "framework/control.h"

namespace rb {

class Placard : public QFrame, public Control {
  Q_OBJECT

 public:
  Placard(rb::Window* window, const std::string& name, int left, int top, int width, int height);
};

}  // namespace rb
