// SequenceViewSettings: what a sequence window takes from the shared
// settings when it opens, each value it cannot use replaced by its default:
// a line width outside 30 to 300 (screen or print) by 100, a show mode other
// than 1, 2 or 4 by 1, a font that is not an installed fixed-pitch font by
// the application's fixed font, a size outside 6 to 64 by that font's size.
// The settings object itself keeps what it holds.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class CSequenceWdwPref;

struct SequenceViewSettings {
  int32_t lineWidth = 100;
  int32_t pLineWidth = 100;
  bool usePLineWidth = false;
  int32_t showMode = 1;
  std::string fontName;
  int32_t fontSize = 9;

  // Reads prefs in the order the window asks for them. isFixedFont says
  // whether a font name is an installed fixed-pitch font; the default font
  // is always accepted.
  static SequenceViewSettings Read(CSequenceWdwPref& prefs, const std::function<bool(const std::string&)>& isFixedFont);
};
