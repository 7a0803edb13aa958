// The zoom steps of a list window's map (100, 200, 400 and 800 percent of the
// map list's width).
#pragma once

#include <string>

namespace ZoomRules {

// The percent held as text: its value without fraction.
int PercentOf(const std::string& text);
// The row width of the map at that percent; a negative percent counts as 100.
int MapWidth(int listWidth, int percent);
// The next step in or out; 0 when there is none (the caller beeps).
int ZoomIn(int percent);
int ZoomOut(int percent);

}  // namespace ZoomRules
