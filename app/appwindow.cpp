/*
 * Builds a fixed-size window with the shared menu bar and one hint line, and passes its closing on
 * to the Closed callback if one is set.
 */
#include "app/appwindow.h"

#include "app/menu.h"

AppWindow::AppWindow() : rb::Window(420, 60, "Orvane", kDocument) {
  SetMenuBar(Menu::Shared());
  SetResizable(false);
  Hint_ = new rb::StaticText(this, "Hint", 16, 20, 388, 20, "Open a sequence file, or a sequence from the clipboard.");
  Hint_->SetTextFont("System", 12);
  RaiseOpen();
}

void AppWindow::Event_Close() {
  if (Closed) Closed();
}
