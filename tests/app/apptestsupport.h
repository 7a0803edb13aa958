// What the shell tests share: a clock the tests move by hand, a list-window opener that
// records its calls, and waiting for a condition or for the timers' turns.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QPointer>

#include "app/listwindowopener.h"
#include "core/dnaseqloader.h"
#include "foundation/tandrel.h"
#include "framework/scheduler.h"
#include "framework/uirecorder.h"
#include "framework/window.h"
#include "support/eventwait.h"
#include "support/timerturns.h"

// Ticks move only when a test moves them.
class ManualClock {
 public:
  ManualClock() {
    rb::SetClockSource([this] { return microseconds_; });
  }
  ~ManualClock() { rb::SetClockSource({}); }
  void AdvanceTicks(int64_t ticks) {
    ticks_ += ticks;
    // Rounded up, so that the clock reads exactly ticks_ ticks.
    microseconds_ = (ticks_ * 1000000 + 59) / 60;
  }

 private:
  int64_t ticks_ = 60000;
  int64_t microseconds_ = 1000000000;  // 60000 ticks
};

// One call of the list-window opener.
struct OpenedRecord {
  std::string name;
  int32_t index;
  const void* selector;
};

// Records every list window asked for; answers with a plain hidden window
// (or none, when told), which the recorder deletes at its end.
class RecordingOpener {
 public:
  RecordingOpener() {
    Current() = this;
    SetOpenListWindow(&Open);
  }
  ~RecordingOpener() {
    SetOpenListWindow(nullptr);
    Current() = nullptr;
    for (const QPointer<rb::Window>& w : windows)
      if (w) delete w.data();
  }

  std::vector<OpenedRecord> calls;
  std::vector<QPointer<rb::Window>> windows;
  bool answerWithWindow = true;
  std::function<void()> onOpen;

 private:
  static RecordingOpener*& Current() {
    static RecordingOpener* current = nullptr;
    return current;
  }
  static rb::Window* Open(const std::shared_ptr<DNASeqLoader>& loader, int32_t index, MultiSeqSelectorWdw* selector) {
    RecordingOpener* self = Current();
    self->calls.push_back({loader->GetName(index), index, selector});
    if (self->onOpen) self->onOpen();
    if (!self->answerWithWindow) return nullptr;
    auto* w = new rb::Window(200, 100, "Map: " + loader->GetName(index));
    self->windows.emplace_back(w);
    return w;
  }
};

inline std::string TestData(const std::string& name) { return std::string(ORVANE_TEST_DATA) + "/app/" + name; }

inline void BindPluginOrFail() {
  std::string error;
  ASSERT_TRUE(BindTandrel(error)) << error;
}
