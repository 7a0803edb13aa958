#include "framework/groupbox.h"

namespace rb {

GroupBox::GroupBox(rb::Window* window, const std::string& name, int left, int top, int width, int height,
                   const std::string& caption)
    : QGroupBox(QString::fromStdString(caption), nullptr), Control(this, window, name, left, top, width, height) {
  lower();  // beneath the controls placed over it
}

}  // namespace rb
