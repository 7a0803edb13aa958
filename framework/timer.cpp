#include "framework/timer.h"

#include <algorithm>

namespace rb {

Timer::Timer(QObject* parent) : QObject(parent) {
  timer_.setInterval(1000);
  connect(&timer_, &QTimer::timeout, this, &Timer::Fire);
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
  if (mode_ == kSingle) mode_ = kOff;
  if (Action) Action();
}

}  // namespace rb
