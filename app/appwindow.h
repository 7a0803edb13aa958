// AppWindow: the small window titled "Orvane" that carries the menu bar
// while no document window is open, so that Open..., New From Clipboard,
// Preferences... and Quit stay within reach. Closing it quits.
#pragma once

#include <functional>

#include "framework/statictext.h"
#include "framework/window.h"

class AppWindow : public rb::Window {
  Q_OBJECT

 public:
  AppWindow();

  void Event_Close() override;

  // Raised when the user closes the window.
  std::function<void()> Closed;

 private:
  rb::StaticText* Hint_ = nullptr;
};
