// Delivering a drop as Qt's window does for a drag from another widget or a
// file manager: the widget under the point that takes drops (the deepest
// child there, or its nearest ancestor that accepts drops) receives
// DragEnter, DragMove and Drop through QApplication::sendEvent, each at the
// point in its own coordinates. A refused enter or move ends the drag there,
// and a move inherits the enter's answer, as the platform's events do.
#pragma once

#include <QApplication>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QWidget>

namespace testsupport {

struct DropOutcome {
  QWidget* receiver = nullptr;  // null: nothing under the point takes drops
  bool entered = false;
  bool moved = false;
  bool dropped = false;
};

// `at` is in `onto`'s coordinates.
inline DropOutcome DeliverDrop(QWidget* onto, QPoint at, const QMimeData& data) {
  DropOutcome outcome;
  QWidget* window = onto->window();
  const QPoint inWindow = onto->mapTo(window, at);
  QWidget* target = window->childAt(inWindow);
  if (target == nullptr) target = window;
  while (target != nullptr && !target->isWindow() && !target->acceptDrops()) target = target->parentWidget();
  if (target == nullptr || !target->acceptDrops()) return outcome;
  outcome.receiver = target;
  const QPointF p = target->mapFrom(window, inWindow);
  const Qt::DropActions actions = Qt::CopyAction;

  QDragEnterEvent enter(p.toPoint(), actions, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &enter);
  outcome.entered = enter.isAccepted();
  if (!outcome.entered) return outcome;

  QDragMoveEvent move(p.toPoint(), actions, &data, Qt::LeftButton, Qt::NoModifier);
  move.setAccepted(true);
  QApplication::sendEvent(target, &move);
  outcome.moved = move.isAccepted();
  if (!outcome.moved) return outcome;

  QDropEvent drop(p, actions, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &drop);
  outcome.dropped = drop.isAccepted();
  return outcome;
}

}  // namespace testsupport
