// Driving modal dialogs from a test: the test schedules what to do with the
// dialog, then starts the command whose modal run shows it; the action runs
// inside that run once the dialog shows and must end it (OK, Cancel); a
// dialog still showing after a check in it failed is hidden, which ends the
// run. A job's yield turns the event loop too, before the command has shown
// its dialog or begun its run: the action waits there for the run.
#pragma once

#include <functional>

#include <gtest/gtest.h>
#include <QPointer>
#include <QTimer>

#include "framework/scheduler.h"
#include "framework/window.h"
#include "support/closeddialog.h"

namespace testsupport {

// The visible window of type Dialog, or null.
template <class Dialog>
Dialog* ShownDialog() {
  for (rb::Window* w : rb::Window::Windows()) {
    if (auto* d = dynamic_cast<Dialog*>(w); d && d->Visible()) return d;
  }
  return nullptr;
}

// Runs `act` on the dialog of type Dialog at the next turn of the event
// loop that is not a yield's before its modal run, that is once the modal
// run started next has shown it.
template <class Dialog>
void WhenShown(std::function<void(Dialog&)> act) {
  QTimer::singleShot(0, [act] {
    Dialog* d = ShownDialog<Dialog>();
    if (rb::InsideYield() && (d == nullptr || !d->InModalRun())) {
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
    if (::testing::Test::HasFailure() && answered != nullptr && answered->Visible()) answered->Hide();
  });
}

}  // namespace testsupport
