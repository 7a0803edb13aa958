#include "framework/userinputgate.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPointer>

#include "framework/uiseam.h"
#include "framework/window.h"

namespace rb {

namespace {

// The user's input on its way to a control or a window: what a closing
// window, or one whose job runs, never takes.
bool IsUserInput(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    // Text an input method sends (composed, or committed as typed); its
    // queries only read the control.
    case QEvent::InputMethod:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
    case QEvent::HoverLeave:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
      return true;
    default:
      return false;
  }
}

}  // namespace

bool UserInputGate::IsPress(const QEvent& event) {
  if (event.type() == QEvent::MouseButtonPress || event.type() == QEvent::MouseButtonDblClick) return true;
  if (event.type() == QEvent::InputMethod)
    return !static_cast<const QInputMethodEvent&>(event).commitString().isEmpty();
  if (event.type() != QEvent::KeyPress) return false;
  switch (static_cast<const QKeyEvent&>(event).key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
      return false;
    default:
      return true;
  }
}

void UserInputGate::Install() {
  static QPointer<UserInputGate> gate;
  if (gate.isNull() && qApp != nullptr) {
    gate = new UserInputGate;
    gate->setParent(qApp);
    qApp->installEventFilter(gate);
  }
}

bool UserInputGate::eventFilter(QObject* watched, QEvent* event) {
  if (!IsUserInput(event->type()) || !watched->isWidgetType()) return false;
  auto* window = qobject_cast<Window*>(static_cast<QWidget*>(watched)->window());
  if (window == nullptr || window->TakesUserInput()) return false;
  if (IsPress(*event) && !window->IsClosing()) Beep();
  // A drag that entered before keeps its answer across moves: the window
  // refuses it, so the pointer shows that nothing drops there.
  if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) event->ignore();
  return true;
}

}  // namespace rb
