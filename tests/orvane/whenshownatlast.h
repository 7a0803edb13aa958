// Answering a dialog that a job opens between its yields: the yields run
// the event loop's timers, so an answer scheduled for the next turn
// (testsupport::WhenShown) would come before the dialog shows.
#pragma once

#include <functional>
#include <memory>

#include <QTimer>

#include "support/whenshown.h"

namespace testsupport {

// Runs `act` on the dialog of type Dialog once one shows: it looks at every
// turn of whatever loop runs (a job's yields too) until then, or until
// `looking` is cleared.
template <class Dialog>
void WhenShownAtLast(std::function<void(Dialog&)> act, std::shared_ptr<bool> looking) {
  QTimer::singleShot(0, [act, looking] {
    if (!*looking) return;
    if (Dialog* d = ShownDialog<Dialog>()) {
      *looking = false;
      act(*d);
      return;
    }
    WhenShownAtLast<Dialog>(act, looking);
  });
}

}  // namespace testsupport
