// AboutDialogJ: the About box, also the splash screen at start-up: the
// program's picture on black, the version at the top right and the maker's
// notice on a white band at the bottom. Any key or click in it hides it,
// which ends a modal run of it.
#pragma once

#include <functional>

#include "framework/canvas.h"
#include "framework/rectangle.h"
#include "framework/statictext.h"
#include "framework/window.h"

class AboutDialogJ : public rb::Window {
  Q_OBJECT

 public:
  AboutDialogJ();

  // The version label ends up showing the short version string alone.
  void Event_Open() override;
  bool Event_KeyDown(const std::string& key) override;
  bool Event_MouseDown(int x, int y) override;

  // Raised each time the box hides, however it was hidden.
  std::function<void()> Hidden;

  rb::StaticText* VersionText() const { return VersionText_; }
  rb::StaticText* CopyrightText() const { return CopyrightText_; }

 protected:
  void hideEvent(QHideEvent* event) override;

 private:
  void CreateControls();

  rb::Canvas* Backdrop_ = nullptr;
  rb::Rectangle* Rectangle1_ = nullptr;
  rb::StaticText* CopyrightText_ = nullptr;
  rb::StaticText* VersionText_ = nullptr;
};

// The application's short version string ("0.1").
std::string ShortVersion();
