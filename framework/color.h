// A colour as the framework keeps it: red, green and blue, one byte each,
// packed as &h00RRGGBB when stored as an integer.
#pragma once

#include <cstdint>

class QColor;

namespace rb {

struct Color {
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;

  constexpr Color() = default;
  constexpr Color(uint8_t r, uint8_t g, uint8_t b) : red(r), green(g), blue(b) {}

  // &h00RRGGBB; the top byte is ignored when reading.
  static constexpr Color FromInteger(uint32_t packed) {
    return Color(uint8_t(packed >> 16), uint8_t(packed >> 8), uint8_t(packed));
  }
  constexpr uint32_t ToInteger() const { return (uint32_t(red) << 16) | (uint32_t(green) << 8) | blue; }

  QColor ToQColor() const;
  static Color FromQColor(const QColor& c);

  friend constexpr bool operator==(Color a, Color b) = default;
};

constexpr Color RGB(int r, int g, int b) { return Color(uint8_t(r), uint8_t(g), uint8_t(b)); }

inline constexpr Color kBlack{0, 0, 0};
inline constexpr Color kWhite{255, 255, 255};

}  // namespace rb
