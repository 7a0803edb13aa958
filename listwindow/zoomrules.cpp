/*
 * Doubles or halves the percent between 100 and 800, so 200 goes in to 400 and out to 100.
 */
#include "listwindow/zoomrules.h"

#include "framework/rbstring.h"

namespace ZoomRules {

int PercentOf(const std::string& text) { return rb::ToInteger(rb::Val(text)); }

int MapWidth(int listWidth, int percent) {
  if (percent < 0) percent = 100;
  // Multiplying as double avoids int overflow.
  return rb::ToInteger(static_cast<double>(listWidth) * percent / 100);
}

int ZoomIn(int percent) { return percent < 800 ? percent * 2 : 0; }

int ZoomOut(int percent) { return percent > 100 ? percent / 2 : 0; }

}  // namespace ZoomRules
