// Where a window opens: inside the available area of a screen (the part
// that panels and docks leave), moved in as far as it must be and cut to
// the area when it is larger.
#pragma once

#include <QRect>

namespace rb {

// `frame` moved into `area` as far as it must be; when it is still larger
// than the area on a side, cut to the area there, its top-left kept inside.
QRect FittedFrame(const QRect& frame, const QRect& area);

}  // namespace rb
