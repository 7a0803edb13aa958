// SearchProgressWindow: the site search's progress shown in the program's
// progress window. The window is made when the search opens its progress
// and dismissed (ProgressWindow::Dismiss) when the search closes it, so a
// quick search shows nothing.
#pragma once

#include <QPointer>

#include "core/searchprogress.h"

class ProgressWindow;
namespace rb {
class Window;
}

class SearchProgressWindow : public SearchProgress {
 public:
  // The search of `owner`, whose window the progress window is.
  explicit SearchProgressWindow(rb::Window* owner) : owner_(owner) {}
  ~SearchProgressWindow() override;

  void Open(const std::string& message, int32_t maximum) override;
  void SetValue(int32_t value) override;
  void SetMaximum(int32_t maximum) override;
  void Close() override;

 private:
  rb::Window* owner_;
  QPointer<ProgressWindow> window;
};
