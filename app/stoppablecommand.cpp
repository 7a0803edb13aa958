#include "app/stoppablecommand.h"

#include <utility>

#include "app/progresswindow.h"

StoppableCommand::StoppableCommand(rb::Window* window, std::string message)
    : message_(std::move(message)), progress_(new ProgressWindow(window)) {
  // Open, though unshown while the dialogs ask, so that an Escape given to
  // a window the job holds as they close is the command's stop.
  progress_->OpenUnshown(message_);
  stops_.emplace();
}

StoppableCommand::~StoppableCommand() { Dismiss(); }

ProgressWindow* StoppableCommand::Begin() {
  // Opened again now, so that the window shows once the work lasts from
  // here: the dialogs were the user's time.
  if (progress_) progress_->Open(message_, 0);
  return progress_;
}

ProgressWindow* StoppableCommand::Progress() const { return progress_; }

void StoppableCommand::StopsNoMore() { stops_.reset(); }

void StoppableCommand::Dismiss() {
  stops_.reset();
  if (progress_) progress_->Dismiss();
  progress_ = nullptr;
}
