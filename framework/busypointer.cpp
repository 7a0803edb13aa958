#include "framework/busypointer.h"

#include <algorithm>
#include <vector>

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QWindow>

#include "framework/job.h"
#include "framework/window.h"

namespace rb {

namespace {

constexpr Qt::CursorShape kBusy = Qt::WaitCursor;

void ShowBusy(QWindow* handle) {
  if (handle->cursor().shape() != kBusy) handle->setCursor(kBusy);
}

// Shown from a job's first yield to the end of the last job; an event
// filter on the application while it shows.
class BusyPointer : public QObject {
 public:
  bool Shows() const { return shows_; }

  void Begin() {
    shows_ = true;
    QCoreApplication::instance()->installEventFilter(this);
  }

  void End() {
    shows_ = false;
    QCoreApplication::instance()->removeEventFilter(this);
    std::vector<QPointer<Window>> shownOver;
    shownOver.swap(shownOver_);
    for (const QPointer<Window>& window : shownOver)
      if (window) PutBack(window.data());
  }

  // The wait cursor on every window the jobs hold now, and off those they
  // hold no more (a dialog of the job shown modal again, a window closing).
  void FollowHeldWindows() {
    for (auto shown = shownOver_.begin(); shown != shownOver_.end();) {
      if (*shown && (*shown)->HeldByJob() && !(*shown)->IsClosing()) {
        ++shown;
        continue;
      }
      const QPointer<Window> released = *shown;
      shown = shownOver_.erase(shown);
      if (released) PutBack(released.data());
    }
    for (Window* window : Window::Windows()) {
      QWindow* handle = window->windowHandle();
      if (handle == nullptr || !window->HeldByJob()) continue;
      if (std::find(shownOver_.begin(), shownOver_.end(), window) == shownOver_.end()) shownOver_.emplace_back(window);
      ShowBusy(handle);
    }
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::CursorChange && !watched->isWidgetType()) {
      // Qt gave a held window the cursor of the control the pointer entered.
      for (const QPointer<Window>& window : shownOver_) {
        if (window && window->windowHandle() == watched) {
          ShowBusy(window->windowHandle());
          break;
        }
      }
    } else if (event->type() == QEvent::Show && qobject_cast<Window*>(watched) != nullptr) {
      // A window opened during the job (a companion, a dialog of the job).
      FollowHeldWindows();
    }
    return false;
  }

 private:
  // Qt resolves the window's cursor again from the control under the
  // pointer, as it did when the pointer last entered one; the window's own
  // cursor, set or not, stays as it was.
  static void PutBack(Window* window) {
    if (window->testAttribute(Qt::WA_SetCursor))
      window->setCursor(window->cursor());
    else
      window->unsetCursor();
  }

  bool shows_ = false;
  std::vector<QPointer<Window>> shownOver_;
};

}  // namespace

void ShowBusyPointerAtAJobsYield() {
  if (Job::Depth() == 0 || QCoreApplication::instance() == nullptr) return;
  static QPointer<BusyPointer> pointer;
  if (pointer.isNull()) {
    pointer = new BusyPointer;
    pointer->setParent(QCoreApplication::instance());
  }
  if (!pointer->Shows()) {
    pointer->Begin();
    Job::WhenNoneRuns([shown = pointer] {
      if (shown) shown->End();
    });
  }
  pointer->FollowHeldWindows();
}

}  // namespace rb
