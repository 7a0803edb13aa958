// Driving modal dialogs from a test: the test schedules what to do with the
// dialog, then starts the command whose modal run shows it; the action runs
// inside that run once the dialog shows and must end it (OK, Cancel); a
// dialog still showing after a check in it failed is hidden, which ends the
// run. A job's yield turns the event loop too, before the command has shown
// its dialog or begun its run: the action waits there for the run. The
// dialog is the program's (an rb::Window) or Qt's (a QMessageBox the
// program shows, which runs from the moment it shows).
#pragma once

#include <functional>
#include <type_traits>

#include <gtest/gtest.h>
#include <QApplication>
#include <QPointer>
#include <QTimer>

#include "framework/scheduler.h"
#include "framework/window.h"
#include "support/closeddialog.h"

namespace testsupport {

// The visible window of type Dialog, or null.
template <class Dialog>
Dialog* ShownDialog() {
  if constexpr (std::is_base_of_v<rb::Window, Dialog>) {
    for (rb::Window* w : rb::Window::Windows()) {
      if (auto* d = dynamic_cast<Dialog*>(w); d && d->Visible()) return d;
    }
  } else {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* d = dynamic_cast<Dialog*>(w); d && d->isVisible()) return d;
    }
  }
  return nullptr;
}

namespace whenshown_detail {

// Whether the dialog's modal run has begun: Qt's dialogs show in it.
inline bool InModalRun(const rb::Window& dialog) { return dialog.InModalRun(); }
inline bool InModalRun(const QWidget& dialog) { return dialog.isVisible(); }

// Ends the dialog's modal run.
inline void Hide(rb::Window& dialog) { dialog.Hide(); }
inline void Hide(QWidget& dialog) { dialog.hide(); }

}  // namespace whenshown_detail

// Runs `act` on the dialog of type Dialog at the next turn of the event
// loop that is not a yield's before its modal run, that is once the modal
// run started next has shown it.
template <class Dialog>
void WhenShown(std::function<void(Dialog&)> act) {
  QTimer::singleShot(0, [act] {
    Dialog* d = ShownDialog<Dialog>();
    if (rb::InsideYield() && (d == nullptr || !whenshown_detail::InModalRun(*d))) {
      WhenShown<Dialog>(act);
      return;
    }
    if (d == nullptr) {
      CloseTheModalWindowShowing();
      FAIL() << "the dialog did not show";
    }
    const QPointer<Dialog> answered(d);
    act(*d);
    // A check that failed in `act` may have returned before it ended the
    // dialog's run, which would then hold the test until it is killed.
    if (::testing::Test::HasFailure() && answered != nullptr && answered->isVisible())
      whenshown_detail::Hide(*answered);
  });
}

}  // namespace testsupport
