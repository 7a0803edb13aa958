/*
 * Keeps a control's picture in an image that the widget's paint event copies to the screen,
 * running the owner's paint code only for what is out of date. That is either the whole image
 * (dirty_) or the strips a scroll exposed (uncovered_), and a full paint settles both. While
 * painting_ is set, neither paint path can start again and drawing into the image asks for no
 * widget update. Qt's mouse, wheel, key and drop events reach the owner through the Event_
 * methods, with tracking_ tying drags and the release to an accepted press.
 */
#include "framework/canvas.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include "framework/dragitem.h"
#include "framework/keyboard.h"

namespace rb {

namespace {

// Moves the pixels of a 32-bit image inside `area` by (dx, dy) in place;
// what moves out of the area is lost, what is uncovered keeps its old pixels.
void MovePixels(QImage& image, const QRect& area, int dx, int dy) {
  // Only the part that stays inside the area is copied: in a 100 by 50 area, a move by (10, -5)
  // copies 90 columns of 45 rows.
  const int rows = area.height() - std::abs(dy);
  const int columns = area.width() - std::abs(dx);
  if (rows <= 0 || columns <= 0) return;
  uchar* const pixels = image.bits();
  const qsizetype line = image.bytesPerLine();
  const size_t bytes = size_t(columns) * sizeof(QRgb);
  const size_t fromX = size_t(area.left() + std::max(0, -dx)) * sizeof(QRgb);
  const size_t toX = size_t(area.left() + std::max(0, dx)) * sizeof(QRgb);
  for (int i = 0; i < rows; ++i) {
    // Moving down copies the bottom row first, so no row is read after it was written.
    const int row = area.top() + (dy > 0 ? rows - 1 - i : i);
    const uchar* from = pixels + (row + std::max(0, -dy)) * line + fromX;
    uchar* to = pixels + (row + std::max(0, dy)) * line + toX;
    // With dy 0 source and target overlap within one row, which memcpy would not allow.
    std::memmove(to, from, bytes);
  }
}

}  // namespace

Canvas::Canvas(rb::Window* window, const std::string& name, int left, int top, int width, int height)
    : QWidget(nullptr), Control(this, window, name, left, top, width, height) {
  setMouseTracking(true);
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Drawing outside a paint shows at the next widget update; within one, the paint's caller puts
  // the image on screen itself.
  graphics_ = std::make_unique<ImageGraphics>(&image_, [this](const QRect& area) {
    if (!painting_) update(area);
  });
  ResizeImage();
}

Canvas::~Canvas() = default;

void Canvas::ResizeImage() {
  // A QImage with a zero side is null and cannot be drawn on, so the image keeps at least one
  // pixel.
  const int w = std::max(1, Control::Width());
  const int h = std::max(1, Control::Height());
  graphics_->SetOrigin(Left(), Top());
  // An unchanged size keeps the pixels, so a second notice of the same resize costs nothing.
  if (image_.width() == w && image_.height() == h) return;
  QImage resized(w, h, ImageGraphics::kFormat);
  resized.fill(Qt::white);
  image_ = resized;
  dirty_ = true;
  update();
}

void Canvas::BoundsChanged() { ResizeImage(); }

void Canvas::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  ResizeImage();
}

void Canvas::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  graphics_->SetOrigin(Left(), Top());
}

void Canvas::Refresh() {
  dirty_ = true;
  update();
}

void Canvas::RefreshNow() {
  // This clears dirty_, so the repaint after it shows the image without running Paint a second
  // time.
  PaintImage();
  repaint();
}

void Canvas::Scroll(int dx, int dy) { Scroll(dx, dy, 0, 0, image_.width(), image_.height()); }

void Canvas::Scroll(int dx, int dy, int left, int top, int width, int height) {
  if (dx == 0 && dy == 0) return;
  const QRect area = QRect(left, top, width, height) & image_.rect();
  // Stale or half-painted pixels are not worth moving, and a shift as large as the area leaves
  // nothing to keep; an area clipped to nothing ends here too.
  if (dirty_ || painting_ || std::abs(dx) >= area.width() || std::abs(dy) >= area.height()) {
    Refresh();
    return;
  }
  MovePixels(image_, area, dx, dy);
  // Strips still waiting for their paint move with the pixels.
  const QRegion waiting = (uncovered_ & area).translated(dx, dy) & area;
  // In an area 50 high, dy = -10 uncovers rows 40 to 49; a strip already waiting there now waits
  // at rows 30 to 39.
  uncovered_ = (uncovered_ - QRegion(area)) + waiting + ((QRegion(area) - QRegion(area.translated(dx, dy))) & area);
  update();
}

void Canvas::UpdateNow() {
  if (dirty_)
    PaintImage();
  else
    PaintUncovered();
  repaint();
}

void Canvas::PaintImage() {
  if (painting_) return;
  const DrawingNow drawing(*this);
  painting_ = true;
  // Cleared before Paint runs, so a Refresh called from inside Paint stays pending for another
  // paint.
  dirty_ = false;
  uncovered_ = QRegion();
  image_.fill(Qt::white);
  Event_Paint(graphics_.get());
  painting_ = false;
}

void Canvas::PaintUncovered() {
  if (painting_ || uncovered_.isEmpty()) return;
  const DrawingNow drawing(*this);
  painting_ = true;
  const QRegion area = std::exchange(uncovered_, QRegion());
  for (const QRect& strip : area) {
    {
      // The inner scope ends this painter before Paint runs, since an image takes only one active
      // painter at a time.
      QPainter eraser(&image_);
      eraser.fillRect(strip, Qt::white);
    }
    graphics_->SetPaintArea(strip.x(), strip.y(), strip.width(), strip.height());
    Event_Paint(graphics_.get());
    graphics_->ClearPaintArea();
  }
  painting_ = false;
}

void Canvas::paintEvent(QPaintEvent*) {
  if (dirty_)
    PaintImage();
  else
    PaintUncovered();
  QPainter painter(this);
  painter.drawImage(0, 0, image_);
}

void Canvas::AcceptMacDataDrop(const std::string& type) {
  drops_.macTypes.push_back(type);
  setAcceptDrops(true);
}

void Canvas::Event_Paint(rb::Graphics* g) {
  if (Paint) Paint(g);
}
// Without a handler the answer is false, so the press is ignored and Qt offers it to the parent
// widget.
bool Canvas::Event_MouseDown(int x, int y) { return MouseDown ? MouseDown(x, y) : false; }
void Canvas::Event_MouseDrag(int x, int y) {
  if (MouseDrag) MouseDrag(x, y);
}
void Canvas::Event_MouseUp(int x, int y) {
  if (MouseUp) MouseUp(x, y);
}
void Canvas::Event_MouseMove(int x, int y) {
  if (MouseMove) MouseMove(x, y);
}
void Canvas::Event_MouseEnter() {
  if (MouseEnter) MouseEnter();
}
void Canvas::Event_MouseExit() {
  if (MouseExit) MouseExit();
}
bool Canvas::Event_MouseWheel(int x, int y, int deltaX, int deltaY) {
  return MouseWheel ? MouseWheel(x, y, deltaX, deltaY) : false;
}
bool Canvas::Event_KeyDown(const std::string& key) { return KeyDown ? KeyDown(key) : false; }
void Canvas::Event_DoubleClick(int x, int y) {
  if (DoubleClick) DoubleClick(x, y);
}
void Canvas::Event_DropObject(const DragItem& item) {
  if (DropObject) DropObject(item);
}

void Canvas::mousePressEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  tracking_ = Event_MouseDown(p.x(), p.y());
  if (!tracking_) event->ignore();
}

void Canvas::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  if (event->buttons() != Qt::NoButton) {
    if (tracking_) Event_MouseDrag(p.x(), p.y());
  } else {
    Event_MouseMove(p.x(), p.y());
  }
}

void Canvas::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  if (tracking_) {
    // Cleared before the handler runs, and by whichever button is released first: later moves
    // raise no drag even if another button is still down.
    tracking_ = false;
    Event_MouseUp(p.x(), p.y());
  } else {
    event->ignore();
  }
}

// An accepted double click therefore arrives as MouseDown, MouseUp, MouseDown, DoubleClick,
// MouseUp.
void Canvas::mouseDoubleClickEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  // The press of a double click is a mouse-down too.
  tracking_ = Event_MouseDown(p.x(), p.y());
  Event_DoubleClick(p.x(), p.y());
}

void Canvas::enterEvent(QEnterEvent*) { Event_MouseEnter(); }

void Canvas::leaveEvent(QEvent*) { Event_MouseExit(); }

void Canvas::wheelEvent(QWheelEvent* event) {
  const QPoint p = event->position().toPoint();
  // A wheel notch is 120 units and QPoint's division rounds: 120 upward gives deltaY -1, while 40
  // gives 0 and still raises the event.
  const QPoint steps = event->angleDelta() / 120;
  if (!Event_MouseWheel(p.x(), p.y(), -steps.x(), -steps.y())) event->ignore();
}

void Canvas::keyPressEvent(QKeyEvent* event) {
  const std::string key = KeyString(*event);
  if (key.empty() || !Event_KeyDown(key)) event->ignore();
}

void Canvas::dragEnterEvent(QDragEnterEvent* event) {
  // Qt sends no drop to a widget that did not accept the drag's entry, so dropEvent does not check
  // the kind again.
  if (drops_.Accepts(*event->mimeData())) event->acceptProposedAction();
}

void Canvas::dropEvent(QDropEvent* event) {
  const QPoint p = event->position().toPoint();
  DragItem item = DragItem::FromMimeData(*event->mimeData(), p.x(), p.y());
  event->acceptProposedAction();
  Event_DropObject(item);
}

}  // namespace rb
