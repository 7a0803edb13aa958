/*
 * Asks the X server for window properties, the window tree and geometry, and turns the replies
 * into plain values. Each question blocks until the server answers, and nothing is kept between
 * calls, so an answer holds only for the moment it was read. A failed request gives a null reply,
 * which ends as none or false. A frame can be learnt in two ways: from what the window manager
 * wrote on the window, or from where the server has placed the window and its ancestors.
 */
#include "framework/xframeextents.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "framework/xclientmessages.h"

namespace rb {

namespace {

using PropertyReply = std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)>;

// Up to `length` 32-bit values of `property` of `type` on `window`.
PropertyReply Property(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
                       uint32_t length) {
  // An absent property still gives a reply, with format 0, and one of another type gives its real
  // format but no value. That is why callers check more than null before they read.
  return {
      xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, property, type, 0, length), nullptr),
      &std::free};
}

// Whether the list of atoms `property` on `window` holds `atom`.
bool Lists(xcb_connection_t* connection, xcb_window_t window, const char* property, const char* atom) {
  const PropertyReply listed = Property(connection, window, XAtom(connection, property), XCB_ATOM_ATOM, 4096);
  if (!listed || listed->format != 32) return false;
  const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(listed.get()));
  // The value length is in bytes, so 12 bytes make 3 atoms; an empty value makes an empty range,
  // and the search finds nothing.
  const xcb_atom_t* end = atoms + xcb_get_property_value_length(listed.get()) / sizeof(xcb_atom_t);
  return std::find(atoms, end, XAtom(connection, atom)) != end;
}

// The one 32-bit value of `property` (a CARDINAL) on `window`.
std::optional<uint32_t> Cardinal(xcb_connection_t* connection, xcb_window_t window, const char* property) {
  const PropertyReply value = Property(connection, window, XAtom(connection, property), XCB_ATOM_CARDINAL, 1);
  // The length is checked before the value is read, since a property of another type can pass the
  // format check with no bytes behind it.
  if (!value || value->format != 32 || xcb_get_property_value_length(value.get()) != sizeof(uint32_t))
    return std::nullopt;
  return *static_cast<const uint32_t*>(xcb_get_property_value(value.get()));
}

}  // namespace

bool XWindowManagerSupports(xcb_connection_t* connection, const char* atom) {
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  return Lists(connection, root, "_NET_SUPPORTED", atom);
}

bool XWindowStateHas(xcb_connection_t* connection, xcb_window_t window, const char* state) {
  return Lists(connection, window, "_NET_WM_STATE", state);
}

std::optional<uint32_t> XCurrentDesktop(xcb_connection_t* connection) {
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  return Cardinal(connection, root, "_NET_CURRENT_DESKTOP");
}

std::optional<uint32_t> XDesktopOf(xcb_connection_t* connection, xcb_window_t window) {
  return Cardinal(connection, window, "_NET_WM_DESKTOP");
}

std::optional<QMargins> XFrameExtents(xcb_connection_t* connection, xcb_window_t window) {
  const PropertyReply extents =
      Property(connection, window, XAtom(connection, "_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL, 4);
  if (!extents || extents->format != 32 || xcb_get_property_value_length(extents.get()) != 4 * sizeof(uint32_t))
    return std::nullopt;
  // Left, right, top, bottom; a side past the 16 bits of an X coordinate is no frame.
  const auto* side = static_cast<const uint32_t*>(xcb_get_property_value(extents.get()));
  if (std::any_of(side, side + 4, [](uint32_t extent) { return extent > 0x7fff; })) return std::nullopt;
  // QMargins takes left, top, right, bottom, so the middle two change places: a property of 1, 2,
  // 30, 4 becomes QMargins(1, 30, 2, 4).
  return QMargins(static_cast<int>(side[0]), static_cast<int>(side[2]), static_cast<int>(side[1]),
                  static_cast<int>(side[3]));
}

std::optional<QMargins> XFrameAround(xcb_connection_t* connection, xcb_window_t window) {
  using TreeReply = std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)>;
  using GeometryReply = std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)>;
  // The frame is the window's ancestor that is a child of the root.
  xcb_window_t frame = window;
  // Climbs one parent at a time, so a window nested in several others still leads to the outermost
  // one below the root. A window destroyed during the climb ends it with none.
  for (;;) {
    const TreeReply tree(xcb_query_tree_reply(connection, xcb_query_tree(connection, frame), nullptr), &std::free);
    if (!tree) return std::nullopt;
    if (tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE) break;
    frame = tree->parent;
  }
  // The climb never moved: no other window stands between this one and the root.
  if (frame == window) return std::nullopt;
  const GeometryReply outer(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, frame), nullptr),
                            &std::free);
  const GeometryReply inner(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr),
                            &std::free);
  const std::optional<QPoint> origin = XShownOrigin(connection, window);
  if (!outer || !inner || !origin) return std::nullopt;
  // The frame's x and y are those of its border's outer corner, so left and top already include
  // the border, and the full size must add it twice. With a frame at x 100, 804 wide, border 1,
  // around a window shown at x 105 and 796 wide, left is 5, the full width 806 and right 806 - 5 -
  // 796 = 5.
  const int left = origin->x() - outer->x, top = origin->y() - outer->y;
  const int width = outer->width + 2 * outer->border_width, height = outer->height + 2 * outer->border_width;
  return QMargins(left, top, width - left - inner->width, height - top - inner->height);
}

std::optional<QPoint> XShownOrigin(xcb_connection_t* connection, xcb_window_t window) {
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  // Translates the window's own point 0, 0 into the root's coordinates, because a window's
  // geometry gives its place only within its parent, which may be a frame.
  const std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> origin(
      xcb_translate_coordinates_reply(connection, xcb_translate_coordinates(connection, window, root, 0, 0), nullptr),
      &std::free);
  if (!origin) return std::nullopt;
  return QPoint(origin->dst_x, origin->dst_y);
}

}  // namespace rb
