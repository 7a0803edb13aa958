// LittleArrows: a pair of small up and down arrows; a press on either
// raises Up or Down, repeating while held.
#pragma once

#include <functional>

#include <QWidget>

#include "framework/control.h"

class QToolButton;

namespace rb {

class LittleArrows : public QWidget, public Control {
  Q_OBJECT

 public:
  LittleArrows(rb::Window* window, const std::string& name, int left, int top, int width, int height);

  // Presses an arrow as the user does.
  void PressUp();
  void PressDown();

  std::function<void()> Up;
  std::function<void()> Down;

 protected:
  void BoundsChanged() override;

 private:
  QToolButton* up_;
  QToolButton* down_;
};

}  // namespace rb
