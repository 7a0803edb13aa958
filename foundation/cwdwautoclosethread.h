// CWdwAutoCloseThread: runs a piece of work on the event loop and hides a
// window a fixed time after that work has ended, unless cancelled.
//
// Run() starts it: at the next turn of the event loop Event_Run does the
// work (a subclass overrides it), then the wait begins, counted in ticks
// from the end of the work; a timer tests the tick count once a tick, so
// the event loop (a modal splash with it) keeps running. When the wait ends
// uncancelled the window is hidden (not closed); Event_EndRun comes last.
#pragma once

#include <cstdint>

#include <QPointer>

#include "framework/timer.h"
#include "framework/window.h"

class CWdwAutoCloseThread {
 public:
  enum State { kCreated, kWorking, kWaiting, kEnded };

  CWdwAutoCloseThread(rb::Window* w, int32_t seconds);
  virtual ~CWdwAutoCloseThread();
  CWdwAutoCloseThread(const CWdwAutoCloseThread&) = delete;
  CWdwAutoCloseThread& operator=(const CWdwAutoCloseThread&) = delete;

  // Starts the thread; a second call does nothing.
  void Run();
  // The window will not be hidden by the thread; a wait ends at its next test.
  void Cancel() { canceled = true; }
  // Hides the window now; the thread then hides nothing.
  void Close();

  State CurrentState() const { return state_; }
  bool IsCanceled() const { return canceled; }

 protected:
  virtual void Event_Run() {}
  virtual void Event_EndRun() {}

 private:
  void DoWork();
  void TestWait();
  void Finish();

  QPointer<rb::Window> wdw;
  bool canceled = false;
  int32_t waitTime;
  int64_t start_ = 0;
  State state_ = kCreated;
  rb::Timer timer_;
};
