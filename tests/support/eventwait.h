// Waiting in tests: the event loop runs until a condition holds, never for a
// fixed time (a loaded machine makes any fixed time too short).
#pragma once

#include <functional>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QObject>

// Turns `turn` until done() holds or timeoutMs pass. The result is the
// read that ended the wait, never a read taken again after it: a condition
// that may hold for a moment only (a frame of an animated pointer) is not
// lost by being asked twice.
inline bool TurnUntil(const std::function<bool()>& done, int timeoutMs, const std::function<void()>& turn) {
  QElapsedTimer timer;
  timer.start();
  for (;;) {
    if (done()) return true;
    if (timer.elapsed() >= timeoutMs) return false;
    turn();
  }
}

// Processes events until done() holds or timeoutMs pass; the result is the
// read of done() that ended the wait.
inline bool ProcessEventsUntil(const std::function<bool()>& done, int timeoutMs = 3000) {
  return TurnUntil(done, timeoutMs, [] { QCoreApplication::processEvents(QEventLoop::AllEvents, 10); });
}

// Delivers posted events (queued calls, repaint requests) until a pass
// delivers none, so a queued call that queues the next one runs to the end
// of the chain. False if the chain never ends.
inline bool DeliverPostedEvents() {
  class Counter : public QObject {
   public:
    Counter() { QCoreApplication::instance()->installEventFilter(this); }
    ~Counter() override { QCoreApplication::instance()->removeEventFilter(this); }
    int delivered = 0;

   protected:
    bool eventFilter(QObject*, QEvent*) override {
      ++delivered;
      return false;
    }
  } counter;
  for (int pass = 0; pass < 1000; ++pass) {
    counter.delivered = 0;
    QCoreApplication::sendPostedEvents();
    if (counter.delivered == 0) return true;
  }
  return false;
}
