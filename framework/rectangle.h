// Rectangle: a filled area with a border whose top-left and bottom-right
// edges may differ in colour.
#pragma once

#include <QWidget>

#include "framework/color.h"
#include "framework/control.h"

namespace rb {

class Rectangle : public QWidget, public Control {
  Q_OBJECT

 public:
  Rectangle(rb::Window* window, const std::string& name, int left, int top, int width, int height);

  void SetFillColor(Color color);
  void SetBorderWidth(int width);
  void SetTopLeftColor(Color color);
  void SetBottomRightColor(Color color);
  Color FillColor() const { return fill_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Color fill_ = kWhite;
  Color topLeft_ = kBlack;
  Color bottomRight_ = kBlack;
  int border_ = 1;
};

}  // namespace rb
