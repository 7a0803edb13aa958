/*
 * Converts to and from QColor; alpha is dropped one way, opaque the other.
 */
#include "framework/color.h"

#include <QColor>

namespace rb {

QColor Color::ToQColor() const { return QColor(red, green, blue); }

Color Color::FromQColor(const QColor& c) { return Color(uint8_t(c.red()), uint8_t(c.green()), uint8_t(c.blue())); }

}  // namespace rb
