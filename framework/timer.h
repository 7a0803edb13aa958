// Timer: runs Action on the event loop once or repeatedly, every Period
// milliseconds, while its mode is not off.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <QObject>
#include <QTimer>

namespace rb {

class Timer : public QObject {
  Q_OBJECT

 public:
  enum Mode { kOff = 0, kSingle = 1, kMultiple = 2 };

  explicit Timer(QObject* parent = nullptr);
  ~Timer() override;

  Mode CurrentMode() const { return mode_; }
  void SetMode(Mode mode);
  int Period() const { return timer_.interval(); }
  void SetPeriod(int milliseconds);
  // Starts the period again from now.
  void Reset();

  std::function<void()> Action;

  // How often this timer has fired, and every timer that is on now: a test
  // that moved the clock waits until each has had its turn, not a fixed time.
  int64_t Fires() const { return fires_; }
  static std::vector<Timer*> Running();

 private:
  void Fire();
  QTimer timer_;
  Mode mode_ = kOff;
  int64_t fires_ = 0;
};

}  // namespace rb
