// GroupBox: a captioned frame. Controls "inside" it are the window's own
// controls placed over it.
#pragma once

#include <QGroupBox>

#include "framework/control.h"

namespace rb {

class GroupBox : public QGroupBox, public Control {
  Q_OBJECT

 public:
  GroupBox(rb::Window* window, const std::string& name, int left, int top, int width, int height,
           const std::string& caption);
  std::string Caption() const { return title().toStdString(); }
};

}  // namespace rb
