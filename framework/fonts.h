// Font names of the layouts mapped to the fonts installed here.
//
// The layouts name the classic fonts: "Monaco" and the Japanese fixed font
// become DejaVu Sans Mono, "System" and "Osaka" DejaVu Sans. Other names go
// to Qt unchanged and take its fallback when not installed. Sizes are pixels.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <QFont>

namespace rb {

// The family that draws text named `name`.
std::string FontFamilyFor(std::string_view name);
// The installed family text named `name` is actually drawn in: the family
// it maps to, or the one that stands in for it when that is not installed.
std::string DrawnFontFamily(std::string_view name);
// A font of that family, `pixelSize` pixels (0 or less: 12), with style.
QFont MakeFont(std::string_view name, int pixelSize, bool bold = false, bool italic = false, bool underline = false);
// The font families installed, sorted by name.
std::vector<std::string> InstalledFontFamilies();

}  // namespace rb
