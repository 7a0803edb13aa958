// The frame an X window manager puts around a window, as it says it is.
// Qt measures a frame by walking up the window tree, which gives nonsense
// while the window manager is still building it (a frame of 1x1 pixels
// around a dialog, or one sized for the dialog before it grew) and keeps
// that answer until the window next moves; the window manager's own
// _NET_FRAME_EXTENTS on the window is what it has decided.
#pragma once

#include <optional>

#include <QMargins>

#include <xcb/xcb.h>

namespace rb {

// Whether the window manager on the server puts _NET_FRAME_EXTENTS on the
// windows it frames (it lists it in _NET_SUPPORTED on the root window).
bool XWindowManagerSetsFrameExtents(xcb_connection_t* connection);

// The frame's extents on `window` as its window manager set them; none
// while it has not framed it.
std::optional<QMargins> XFrameExtents(xcb_connection_t* connection, xcb_window_t window);

}  // namespace rb
