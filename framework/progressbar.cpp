#include "framework/progressbar.h"

#include <algorithm>

namespace rb {

ProgressBar::ProgressBar(rb::Window* window, const std::string& name, int left, int top, int width, int height)
    : QProgressBar(nullptr), Control(this, window, name, left, top, width, height) {
  setTextVisible(false);
  Apply();
}

void ProgressBar::SetValue(int value) {
  value_ = value;
  Apply();
}

void ProgressBar::SetMaximum(int maximum) {
  maximum_ = std::max(0, maximum);
  Apply();
}

void ProgressBar::Apply() {
  // The bar keeps the value it is given; the widget shows it within range.
  setRange(0, maximum_);
  if (maximum_ > 0) setValue(std::clamp(value_, 0, maximum_));
}

}  // namespace rb
