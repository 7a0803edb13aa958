// ListWindow::LongJob: while a search, a sort, an export or a printout runs
// it yields to the event loop; the window counts such jobs, refuses to close
// and refuses new ones meanwhile.
#pragma once

#include "listwindow/listwindow.h"

struct ListWindow::LongJob {
  explicit LongJob(ListWindow& w) : window(w) { ++window.m_busy; }
  ~LongJob() { --window.m_busy; }
  LongJob(const LongJob&) = delete;
  LongJob& operator=(const LongJob&) = delete;
  ListWindow& window;
};
