/*
 * Passes Qt mouse events on to the window in whole pixels; the window's answer to a press stays in
 * tracking_ until the release and decides whether drags and that release are passed on.
 */
#include "framework/contentwidget.h"

#include <QMouseEvent>
#include <QWheelEvent>

#include "framework/window.h"

namespace rb {

ContentWidget::ContentWidget(Window* window) : QWidget(window), window_(window) {
  setMouseTracking(true);
  setAutoFillBackground(true);
}

void ContentWidget::mousePressEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  tracking_ = window_->Event_MouseDown(p.x(), p.y());
}

void ContentWidget::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  if (event->buttons() != Qt::NoButton) {
    if (tracking_) window_->Event_MouseDrag(p.x(), p.y());
  } else {
    window_->Event_MouseMove(p.x(), p.y());
  }
}

void ContentWidget::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  if (tracking_) window_->Event_MouseUp(p.x(), p.y());
  tracking_ = false;
}

void ContentWidget::leaveEvent(QEvent*) { window_->Event_MouseExit(); }

void ContentWidget::wheelEvent(QWheelEvent* event) {
  const QPoint p = event->position().toPoint();
  // One wheel notch is 120 units in Qt, and the division rounds to the nearest whole step: -240
  // gives -2, sent as 2, while 40 gives 0.
  const QPoint steps = event->angleDelta() / 120;
  if (!window_->Event_MouseWheel(p.x(), p.y(), -steps.x(), -steps.y())) event->ignore();
}

}  // namespace rb
