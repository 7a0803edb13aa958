// CAppOpen: the start-up work behind the splash. Its run is the
// application's Initialize; the splash hides 5 seconds after that work
// unless the wait is cancelled first.
#pragma once

#include "foundation/cwdwautoclosethread.h"

class App;

class CAppOpen : public CWdwAutoCloseThread {
 public:
  CAppOpen(App* app, rb::Window* splash, int32_t seconds);

 protected:
  void Event_Run() override;

 private:
  App* app_;
};
