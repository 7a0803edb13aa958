/*
 * Stacks two auto-repeating tool buttons in the control's bounds and passes their clicks on to Up
 * and Down. PressUp and PressDown click the same buttons, so both ways raise the same handlers.
 */
#include "framework/littlearrows.h"

#include <QToolButton>

namespace rb {

LittleArrows::LittleArrows(rb::Window* window, const std::string& name, int left, int top, int width, int height)
    : QWidget(nullptr),
      Control(this, window, name, left, top, width, height),
      up_(new QToolButton(this)),
      down_(new QToolButton(this)) {
  up_->setArrowType(Qt::UpArrow);
  down_->setArrowType(Qt::DownArrow);
  for (QToolButton* button : {up_, down_}) {
    button->setAutoRepeat(true);
    // A press leaves the keyboard with the control that has it.
    button->setFocusPolicy(Qt::NoFocus);
  }
  connect(up_, &QToolButton::clicked, this, [this] {
    if (Up) Up();
  });
  connect(down_, &QToolButton::clicked, this, [this] {
    if (Down) Down();
  });
  BoundsChanged();
}

void LittleArrows::PressUp() {
  if (isEnabled()) up_->click();
}

void LittleArrows::PressDown() {
  if (isEnabled()) down_->click();
}

void LittleArrows::BoundsChanged() {
  const int w = std::max(0, Control::Width());
  const int half = std::max(0, Control::Height()) / 2;
  up_->setGeometry(0, 0, w, half);
  // The lower button takes the odd pixel: a height of 25 gives 12 and 13.
  down_->setGeometry(0, half, w, std::max(0, Control::Height()) - half);
}

}  // namespace rb
