// Where a window shows: placed the first time, then fitted inside the
// available area of its screen, frame included, whenever it shows (and once
// more when the screen first shows it framed, when the window manager
// frames it only after it has shown). Never when the user moves or resizes
// it, nor when it is only brought forward.
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include "framework/screenplacement.h"
#include "framework/window.h"

namespace rb {

// The window a new one opens beside or over: the one it was told, else the
// front window.
Window* Window::Anchor() const {
  if (beside_ != nullptr && !beside_->closing_) return beside_.data();
  Window* front = FrontWindow();
  return front != this ? front : nullptr;
}

QRect Window::PlaceOnScreen() {
  // A step below and right of the window it opens beside, so that both
  // title bars show.
  constexpr int kStep = 24;
  const Window* anchor = Anchor();
  QScreen* screen = anchor != nullptr ? anchor->screen() : nullptr;
  if (screen == nullptr) screen = QGuiApplication::screenAt(frameGeometry().center());
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return {};
  const QRect area = screen->availableGeometry();
  if (!placed_) {
    placed_ = true;
    if (placement_ == kParentPlacement || anchor == nullptr) {
      const QRect over = placement_ == kParentPlacement && anchor != nullptr ? anchor->frameGeometry() : area;
      move(over.center() - QPoint(width() / 2, height() / 2));
    } else {
      move(anchor->frameGeometry().topLeft() + QPoint(kStep, kStep));
    }
  }
  FitInto(area, anchor);
  return area;
}

void Window::FitInto(const QRect& area, const Window* anchor) {
  if (!area.isValid()) return;
  const QSize excess = MoveInto(*this, area, FrameMargins(*this, FrameStandIn(*this, anchor)));
  if (Resizable(*this) && !excess.isNull()) SetSize(contentWidth_ - excess.width(), contentHeight_ - excess.height());
}

// Showing makes the frame known on some platforms at once: the window is
// fitted again with it. Elsewhere the window manager frames the window in
// its own time (X11's, once it has reparented it, before it maps it or
// later), moving it as it does: it is fitted again, once, when the window
// system first shows it framed. Until then Qt has it where it asked the
// window manager to put it, which PlaceOnScreen fitted. A move or resize
// after that is the user's, and stays.
void Window::FitShown(const QRect& area) {
  const bool final = FramedWhenShown(*this);
  if (final) FitInto(area, Anchor());
  areaToFitWhenFramed_ = final ? QRect() : area;
}

bool Window::eventFilter(QObject* watched, QEvent* event) {
  if (watched == windowHandle() && event->type() == QEvent::Expose && windowHandle()->isExposed()) FitOnceFramed();
  return QWidget::eventFilter(watched, event);
}

void Window::FitOnceFramed() {
  if (!areaToFitWhenFramed_.isValid() || !Framed(*this)) return;
  const QRect area = areaToFitWhenFramed_;
  areaToFitWhenFramed_ = QRect();
  FitInto(area, Anchor());
}

}  // namespace rb
