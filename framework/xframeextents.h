// The frame an X window manager puts around a window, as it says it is,
// what else it says it supports and of a window (its state, its desktop),
// and where the server shows a window.
// Qt measures a frame by walking up the window tree, which gives nonsense
// while the window manager is still building it (a frame of 1x1 pixels
// around a dialog, or one sized for the dialog before it grew) and keeps
// that answer until the window next moves; the window manager's own
// _NET_FRAME_EXTENTS on the window is what it has decided.
#pragma once

#include <cstdint>
#include <optional>

#include <QMargins>
#include <QPoint>

#include <xcb/xcb.h>

namespace rb {

// Whether the window manager on the server supports the hint `atom`
// (_NET_FRAME_EXTENTS: it puts it on the windows it frames): it lists it
// in _NET_SUPPORTED on the root window.
bool XWindowManagerSupports(xcb_connection_t* connection, const char* atom);

// Whether the window manager shows the top-level `window` in `state`
// (_NET_WM_STATE_SHADED: rolled up into its title bar), as it lists it in
// the window's _NET_WM_STATE.
bool XWindowStateHas(xcb_connection_t* connection, xcb_window_t window, const char* state);

// The desktop the window manager shows the user now (_NET_CURRENT_DESKTOP);
// none while it says nothing of desktops.
std::optional<uint32_t> XCurrentDesktop(xcb_connection_t* connection);

// The desktop the window manager shows the top-level `window` on
// (_NET_WM_DESKTOP), kXAllDesktops for every one; none while it says
// nothing of it.
std::optional<uint32_t> XDesktopOf(xcb_connection_t* connection, xcb_window_t window);
constexpr uint32_t kXAllDesktops = 0xFFFFFFFF;

// The frame's extents on `window` as its window manager set them; none
// while it has not framed it.
std::optional<QMargins> XFrameExtents(xcb_connection_t* connection, xcb_window_t window);

// The frame around the top-level `window` as the server shows it: the
// window the window manager put it in, border included, less the window;
// none while it has not put it in one.
std::optional<QMargins> XFrameAround(xcb_connection_t* connection, xcb_window_t window);

// Where the server shows the top-left of `window`, on its screen: Qt's
// idea of it lags behind the window manager's moves until it has read them.
std::optional<QPoint> XShownOrigin(xcb_connection_t* connection, xcb_window_t window);

}  // namespace rb
