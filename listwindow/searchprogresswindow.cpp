/*
 * Forwards a search's progress calls to a ProgressWindow, ignoring values that arrive while none
 * is open.
 */
#include "listwindow/searchprogresswindow.h"

#include "app/progresswindow.h"

SearchProgressWindow::~SearchProgressWindow() { Close(); }

void SearchProgressWindow::Open(const std::string& message, int32_t maximum) {
  if (!window) window = new ProgressWindow(owner_);
  window->Open(message, maximum);
}

void SearchProgressWindow::SetValue(int32_t value) {
  if (window) window->SetValue(value);
}

void SearchProgressWindow::SetMaximum(int32_t maximum) {
  if (window) window->SetMaximum(maximum);
}

void SearchProgressWindow::Close() {
  if (window) window->Dismiss();
  // Clearing the pointer makes a repeated Close do nothing and the next Open create a new window.
  window = nullptr;
}
