// The application-wide settings the views read while they paint and take
// input: the colour of methylation-blocked cuts, the colour of the labels of
// enzymes with sites of 5 bases or more (the "5bp" colour), the fixed-pitch
// font of map labels and the double-click interval.
//
// The views sit below the application object, so they cannot ask it
// directly; the application installs its answers here at start-up. Until it
// does, the defaults below answer (the application's own defaults).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "framework/color.h"

class ViewEnvironment {
 public:
  struct Sources {
    std::function<rb::Color()> metColor;
    std::function<std::string()> fixedFont;
    std::function<int()> fixedFontSize;
    std::function<int64_t()> doubleClickTicks;
    std::function<rb::Color()> color5bp;
  };

  // The colours' defaults, which the application's preferences start from.
  static constexpr rb::Color kDefaultMetColor = rb::RGB(238, 0, 255);
  static constexpr rb::Color kDefault5bpColor = rb::RGB(255, 51, 0);

  // Replaces the answers; an empty function keeps that item's default.
  static void Install(Sources sources);

  static rb::Color MetColor();        // default kDefaultMetColor
  static rb::Color Color5bp();        // default kDefault5bpColor
  static std::string FixedFont();     // default "Monaco"
  static int FixedFontSize();         // default 9
  static int64_t DoubleClickTicks();  // default: the desktop's interval in ticks
};
