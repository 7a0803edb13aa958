// Waiting for the program's timers: after a test moved the clock, every timer
// that polls it has to have had its turn before the test looks at the result.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include <QPointer>

#include "framework/timer.h"
#include "support/eventwait.h"

// Runs the event loop until every timer that is on now has fired once more or
// been turned off, then delivers everything those turns posted. False when a
// timer did not fire within the time out.
inline bool ProcessTimerTurns(int timeoutMs = 3000) {
  std::vector<std::pair<QPointer<rb::Timer>, int64_t>> before;
  for (rb::Timer* timer : rb::Timer::Running()) before.emplace_back(timer, timer->Fires());
  const bool turned = ProcessEventsUntil(
      [&] {
        for (const auto& [timer, fires] : before)
          if (timer && timer->CurrentMode() != rb::Timer::kOff && timer->Fires() == fires) return false;
        return true;
      },
      timeoutMs);
  return DeliverPostedEvents() && turned;
}
