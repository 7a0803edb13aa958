// SearchProgressWindow: the site search's progress shown in the program's
// progress window. The window is made when the search opens its progress
// and closed when the search closes it, so a quick search shows nothing.
#pragma once

#include <QPointer>

#include "core/searchprogress.h"

class ProgressWindow;

class SearchProgressWindow : public SearchProgress {
 public:
  SearchProgressWindow() = default;
  ~SearchProgressWindow() override;

  void Open(const std::string& message, int32_t maximum) override;
  void SetValue(int32_t value) override;
  void SetMaximum(int32_t maximum) override;
  void Close() override;

 private:
  QPointer<ProgressWindow> window;
};
