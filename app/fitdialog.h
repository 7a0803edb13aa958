// Dialogs of fixed size that grow so that their texts show whole: the room
// the screen leaves a dialog, the size a wrapped text needs, and a new fixed
// size for the dialog.
#pragma once

#include <QSize>

namespace rb {
class StaticText;
class Window;
}  // namespace rb

// The largest content a dialog can have on the screen it shows on: the
// screen's available area less room for the window manager's frame.
QSize DialogRoom(const rb::Window& dialog);

// Gives a dialog of fixed size the content size width x height, cut to its
// room; its controls follow their locks, and the new size stays fixed.
void ResizeDialog(rb::Window& dialog, int width, int height);

// The size at which a multi-line label shows its text whole: at least
// `least`, as wide as its widest word needs but no wider than `mostWidth`,
// and as high as the lines wrapped at that width.
QSize WrappedTextSize(const rb::StaticText& label, QSize least, int mostWidth);
