// What the X server shows as the pointer now (XFixes), where it is, and
// what it looks like over a window of one cursor: what a person at the
// screen sees, whatever the program believes it set. Asked on the program's
// own connection, so every request the program made before is answered
// first.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include <QPoint>
#include <QWidget>
#include <QWindow>

#include <xcb/xfixes.h>

#include "framework/xclientmessages.h"
#include "support/eventwait.h"
#include "support/xserver.h"

namespace testsupport {

struct PointerImage {
  int width = 0;
  int height = 0;
  int xhot = 0;
  int yhot = 0;
  std::vector<uint32_t> pixels;
  bool operator==(const PointerImage& other) const = default;
};

class ShownPointer {
 public:
  ShownPointer() : connection_(rb::XConnection()) {
    root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    // XFixes answers a client only once it has told its version.
    std::free(xcb_xfixes_query_version_reply(connection_, xcb_xfixes_query_version(connection_, 4, 0), nullptr));
  }

  PointerImage Image() const {
    const std::unique_ptr<xcb_xfixes_get_cursor_image_reply_t, decltype(&std::free)> reply(
        xcb_xfixes_get_cursor_image_reply(connection_, xcb_xfixes_get_cursor_image(connection_), nullptr), &std::free);
    PointerImage image;
    if (!reply) return image;
    image.width = reply->width;
    image.height = reply->height;
    image.xhot = reply->xhot;
    image.yhot = reply->yhot;
    const uint32_t* pixels = xcb_xfixes_get_cursor_image_cursor_image(reply.get());
    image.pixels.assign(pixels, pixels + xcb_xfixes_get_cursor_image_cursor_image_length(reply.get()));
    return image;
  }

  // Where the server has the pointer, in screen pixels.
  QPoint Position() const {
    const std::unique_ptr<xcb_query_pointer_reply_t, decltype(&std::free)> reply(
        xcb_query_pointer_reply(connection_, xcb_query_pointer(connection_, root_), nullptr), &std::free);
    return reply ? QPoint(reply->root_x, reply->root_y) : QPoint(-1, -1);
  }

 private:
  xcb_connection_t* connection_;
  xcb_window_t root_ = XCB_NONE;
};

// What the server shows over a window of its own whose cursor is `shape`,
// placed at `at`: the image to expect over a control of that cursor.
inline PointerImage ServerImageOf(Qt::CursorShape shape, QPoint at) {
  QWidget sample;
  sample.setGeometry(at.x(), at.y(), 60, 60);
  sample.show();
  if (!ProcessEventsUntil([&] { return sample.windowHandle() != nullptr && sample.windowHandle()->isExposed(); }))
    return {};
  // Set once the window exists: Qt gives it to the window at once.
  sample.setCursor(shape);
  XUser().PointAt(sample);
  const ShownPointer shown;
  const QPoint middle = sample.mapToGlobal(QPoint(30, 30));
  if (!ProcessEventsUntil([&] { return shown.Position() == middle; })) return {};
  return shown.Image();
}

}  // namespace testsupport
