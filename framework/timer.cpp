/*
 * Wraps a QTimer whose timeouts reach Action through Fire. The constructor enters the timer in a
 * shared list and the destructor takes it out, so Running meets living timers only.
 */
#include "framework/timer.h"

#include <algorithm>

namespace rb {

namespace {

std::vector<Timer*>& Live() {
  static std::vector<Timer*> live;
  return live;
}

}  // namespace

Timer::Timer(QObject* parent) : QObject(parent) {
  timer_.setInterval(1000);
  connect(&timer_, &QTimer::timeout, this, &Timer::Fire);
  Live().push_back(this);
}

Timer::~Timer() { std::erase(Live(), this); }

std::vector<Timer*> Timer::Running() {
  std::vector<Timer*> running;
  for (Timer* timer : Live())
    if (timer->mode_ != kOff) running.push_back(timer);
  return running;
}

void Timer::SetMode(Mode mode) {
  mode_ = mode;
  if (mode == kOff) {
    timer_.stop();
    return;
  }
  timer_.setSingleShot(mode == kSingle);
  timer_.start();
}

void Timer::SetPeriod(int milliseconds) {
  timer_.setInterval(std::max(0, milliseconds));
  if (mode_ != kOff) timer_.start();
}

void Timer::Reset() {
  if (mode_ != kOff) timer_.start();
}

void Timer::Fire() {
  ++fires_;
  // The mode goes off before Action runs, so that an Action calling SetMode(kSingle) starts a new
  // turn that stays on.
  if (mode_ == kSingle) mode_ = kOff;
  if (Action) Action();
}

}  // namespace rb
