#include "framework/dialogplacement.h"

#include <QApplication>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include "framework/screenplacement.h"
#include "framework/window.h"

namespace rb {

namespace {

// The area a dialog that showed before the window manager framed it is
// fitted into again when the screen first shows it framed (X11's window
// manager frames and places it before it maps it, or later, and a window
// that stood for its frame may have another).
constexpr char kAreaToFitWhenFramed[] = "rb_areaToFitWhenFramed";

bool IsDialog(const QWidget& widget) { return widget.isWindow() && widget.windowType() == Qt::Dialog; }

// The top-level widget `window` shows, if it is a dialog of Qt's.
QWidget* QtDialogOf(const QWindow& window) {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->windowHandle() == &window)
      return IsDialog(*widget) && qobject_cast<Window*>(widget) == nullptr ? widget : nullptr;
  return nullptr;
}

QRect AvailableArea(const QWidget& dialog) {
  QScreen* screen = QGuiApplication::screenAt(dialog.frameGeometry().center());
  if (screen == nullptr) screen = dialog.screen();
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->availableGeometry() : QRect();
}

// Fits `dialog` into `area`: moved in, and cut where it is resizable.
void Fit(QWidget& dialog, const QRect& area, ShownAt shownAt = ShownAt::kWhereTheServerShowsIt) {
  if (!area.isValid()) return;
  const QWidget* parent = dialog.parentWidget() != nullptr ? dialog.parentWidget()->window() : nullptr;
  const QSize excess = MoveInto(dialog, area, FrameMargins(dialog, FrameStandIn(dialog, parent)), shownAt);
  if (Resizable(dialog) && !excess.isNull()) dialog.resize(dialog.size() - excess);
}

void FitShown(QWidget& dialog) {
  const QRect area = AvailableArea(dialog);
  const bool final = FramedWhenShown(dialog);
  Fit(dialog, area);
  dialog.setProperty(kAreaToFitWhenFramed, final ? QRect() : area);
}

// As the window's (Window::FitOnceFramed): once, when the screen first
// shows it framed; later moves are the user's.
void FitOnceFramed(QWidget& dialog) {
  const QRect area = dialog.property(kAreaToFitWhenFramed).toRect();
  if (!area.isValid() || !Framed(dialog)) return;
  dialog.setProperty(kAreaToFitWhenFramed, QRect());
  Fit(dialog, area);
}

// Whether the screen shows `dialog`: a dialog that takes its size in its
// show event (a message box) grows before, where Qt has yet to place it.
bool OnTheScreen(const QWidget& dialog) {
  const QWindow* window = dialog.windowHandle();
  return window != nullptr && window->isVisible();
}

// Whether the program made `dialog` larger: a resize from the window
// system is the user's, through the window manager (or another program's).
bool ProgramGrew(const QResizeEvent& resize) {
  return !resize.spontaneous() && resize.oldSize().isValid() &&
         (resize.size().width() > resize.oldSize().width() || resize.size().height() > resize.oldSize().height());
}

}  // namespace

void DialogPlacement::Install() {
  static QPointer<DialogPlacement> placement;
  if (placement.isNull() && qApp != nullptr) {
    placement = new DialogPlacement;
    placement->setParent(qApp);
    qApp->installEventFilter(placement);
  }
}

bool DialogPlacement::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::Show && type != QEvent::Expose && type != QEvent::Resize && type != QEvent::Hide) return false;
  // A widget's window is shown on the screen after the widget's own show
  // event, in which a QDialog places itself over its parent (and a message
  // box takes its size): the dialog is fitted then, before the screen
  // shows it, and again when the screen first shows it framed.
  if (auto* window = qobject_cast<QWindow*>(watched)) {
    QWidget* dialog =
        type == QEvent::Show || (type == QEvent::Expose && window->isExposed()) ? QtDialogOf(*window) : nullptr;
    if (dialog == nullptr) return false;
    if (type == QEvent::Show) {
      FitShown(*dialog);
    } else {
      FitOnceFramed(*dialog);
    }
    return false;
  }
  if (!watched->isWidgetType()) return false;
  auto& widget = *static_cast<QWidget*>(watched);
  if (!IsDialog(widget)) return false;
  if (type == QEvent::Hide) {
    widget.setProperty(kAreaToFitWhenFramed, QRect());
  } else if (type == QEvent::Resize && OnTheScreen(widget) && ProgramGrew(static_cast<const QResizeEvent&>(*event))) {
    Fit(widget, AvailableArea(widget), ShownAt::kWhereQtHasIt);
  }
  return false;
}

}  // namespace rb
