/*
 * Moves one job through its states with a single timer: Run arms it for the work, DoWork rearms it
 * to poll, and TestWait stops it and calls Finish.
 */
#include "foundation/cwdwautoclosethread.h"

#include "framework/scheduler.h"

namespace {
constexpr int kTickMs = 16;
}

// The wait is kept in ticks, sixty to the second: 3 seconds become 180.
CWdwAutoCloseThread::CWdwAutoCloseThread(rb::Window* w, int32_t seconds) : wdw(w), waitTime(seconds * 60) {}

CWdwAutoCloseThread::~CWdwAutoCloseThread() = default;

void CWdwAutoCloseThread::Run() {
  if (state_ != kCreated) return;
  state_ = kWorking;
  timer_.Action = [this] { DoWork(); };
  timer_.SetPeriod(0);
  timer_.SetMode(rb::Timer::kSingle);
}

void CWdwAutoCloseThread::DoWork() {
  Event_Run();
  start_ = rb::Ticks();
  state_ = kWaiting;
  timer_.Action = [this] { TestWait(); };
  timer_.SetPeriod(kTickMs);
  timer_.SetMode(rb::Timer::kMultiple);
  TestWait();
}

void CWdwAutoCloseThread::TestWait() {
  if (state_ != kWaiting) return;
  if (!canceled && rb::Ticks() < start_ + waitTime) return;
  // Stopped before Finish, so no further tick arrives while Event_EndRun runs.
  timer_.SetMode(rb::Timer::kOff);
  Finish();
}

void CWdwAutoCloseThread::Finish() {
  state_ = kEnded;
  if (!canceled && wdw) wdw->Hide();
  Event_EndRun();
}

void CWdwAutoCloseThread::Close() {
  if (wdw) wdw->Hide();
  canceled = true;
}
