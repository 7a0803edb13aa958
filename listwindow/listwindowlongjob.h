// ListWindow::LongJob: while a search, a sort, an export, a printout or the
// opening or feeding of a companion runs it yields to the event loop; it
// runs as a job of the window (rb::Job), so the framework refuses the
// user's close and takes nothing of the user's to this or any other window
// meanwhile: no second job of the window starts under it.
#pragma once

#include "framework/job.h"
#include "listwindow/listwindow.h"

struct ListWindow::LongJob {
  explicit LongJob(ListWindow& w) : job(&w) {}
  rb::Job job;
};
