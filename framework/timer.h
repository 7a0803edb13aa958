// Timer: runs Action on the event loop once or repeatedly, every Period
// milliseconds, while its mode is not off.
#pragma once

#include <functional>

#include <QObject>
#include <QTimer>

namespace rb {

class Timer : public QObject {
  Q_OBJECT

 public:
  enum Mode { kOff = 0, kSingle = 1, kMultiple = 2 };

  explicit Timer(QObject* parent = nullptr);

  Mode CurrentMode() const { return mode_; }
  void SetMode(Mode mode);
  int Period() const { return timer_.interval(); }
  void SetPeriod(int milliseconds);
  // Starts the period again from now.
  void Reset();

  std::function<void()> Action;

 private:
  void Fire();
  QTimer timer_;
  Mode mode_ = kOff;
};

}  // namespace rb
