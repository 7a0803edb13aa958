// Where a window shows: placed the first time, then fitted inside the
// available area of its screen, frame included, whenever it shows (and once
// more when the window manager frames it only after it has shown).
#include <QGuiApplication>
#include <QScreen>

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

// The frame the window manager adds is known once a window has shown: this
// one's, else one that shows (the anchor first) stands for it.
void Window::FitInto(const QRect& area, const Window* anchor) {
  if (!area.isValid()) return;
  const Window* framed = this;
  if (frameGeometry() == geometry()) {
    if (anchor != nullptr && anchor->isVisible()) {
      framed = anchor;
    } else {
      for (const Window* w : Windows())
        if (w != this && w->isVisible()) {
          framed = w;
          break;
        }
    }
  }
  const QRect inner = framed->geometry(), outerOfFramed = framed->frameGeometry();
  const QMargins frame(inner.left() - outerOfFramed.left(), inner.top() - outerOfFramed.top(),
                       outerOfFramed.right() - inner.right(), outerOfFramed.bottom() - inner.bottom());
  const QRect outer(pos(), size().grownBy(frame));
  const QRect fitted = FittedFrame(outer, area);
  if (fitted.topLeft() != outer.topLeft()) move(fitted.topLeft());
  const bool resizable = minimumSize() != maximumSize();
  if (resizable && fitted.size() != outer.size())
    SetSize(contentWidth_ - (outer.width() - fitted.width()), contentHeight_ - (outer.height() - fitted.height()));
}

// Showing makes the frame known, on some platforms at once: the window is
// fitted again with it. Elsewhere the window manager frames the window later
// (X11's, once it has reparented it), and no framed window stood for the
// first of a run: it is fitted again when its frame is known.
void Window::FitShown(const QRect& area) {
  FitInto(area, Anchor());
  areaToFitWhenFramed_ = frameGeometry() == geometry() ? area : QRect();
}

void Window::FitOnceFramed() {
  if (!areaToFitWhenFramed_.isValid() || frameGeometry() == geometry()) return;
  const QRect area = areaToFitWhenFramed_;
  areaToFitWhenFramed_ = QRect();
  FitInto(area, Anchor());
}

}  // namespace rb
