// StaticText: a label at fixed pixels; one line unless multi-line is set.
#pragma once

#include <QLabel>

#include "framework/color.h"
#include "framework/control.h"

namespace rb {

class StaticText : public QLabel, public Control {
  Q_OBJECT

 public:
  enum Alignment { kLeft = 0, kCenter = 1, kRight = 2 };

  StaticText(rb::Window* window, const std::string& name, int left, int top, int width, int height,
             const std::string& text = "");

  std::string Text() const;
  void SetText(const std::string& text);
  void SetTextAlign(Alignment alignment);
  void SetMultiline(bool multiline);
  void SetTextColor(Color color);
};

}  // namespace rb
