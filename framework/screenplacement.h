// Where a window opens: inside the available area of a screen (the part
// that panels and docks leave), moved in as far as it must be and cut to
// the area when it is larger, the frame the window manager adds included.
#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

namespace rb {

// `frame` moved into `area` as far as it must be; when it is still larger
// than the area on a side, cut to the area there, its top-left kept inside.
QRect FittedFrame(const QRect& frame, const QRect& area);

// Whether the window manager has framed the top-level `window`: X11's
// frames a window only once it has shown, and says so on it.
bool Framed(const QWidget& window);

// Whether the frame around `window`, which has just shown, is known and
// final: on X11 the window manager frames it in its own time, moving it as
// it does.
bool FramedWhenShown(const QWidget& window);

// The frame the window manager adds around `window`: its own once it is
// framed, else that of `standIn`, a window that shows (none without one).
QMargins FrameMargins(const QWidget& window, const QWidget* standIn);

// A window that shows whose frame stands for that of `window` while the
// window manager has not framed it: `preferred` when it shows, else the
// front one of the program's windows that shows (null when none does).
const QWidget* FrameStandIn(const QWidget& window, const QWidget* preferred);

// Where a fit takes a window that shows to be. Where the server shows it,
// by default: the window manager places a window it frames, and Qt hears
// of it later. Where Qt has it, just after the program resized it: Qt's
// request for the new size carries the place Qt has, and the window manager
// puts the window there, wherever the screen shows it meanwhile.
enum class ShownAt { kWhereTheServerShowsIt, kWhereQtHasIt };

// Moves the top-level `window`, within `frame`, into `area` as far as it
// must be, and gives the size by which it is still larger than the area
// (none when it fits): a resizable window is cut by that much.
QSize MoveInto(QWidget& window, const QRect& area, const QMargins& frame,
               ShownAt shownAt = ShownAt::kWhereTheServerShowsIt);

// Whether the user may resize `window`.
bool Resizable(const QWidget& window);

}  // namespace rb
