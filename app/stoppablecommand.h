// StoppableCommand: one command of a window that the user may stop, from
// the input that starts it to its end, such as a print or an image save.
// Made first in the command, inside the window's rb::Job and before its
// dialogs. From then on the command stops when asked
// (rb::Job::StopsWhenAsked), and its progress window, opened hidden, takes
// an Escape given to a window the job holds as the stop, as well as one
// that reaches a dialog the user has just answered: typed right after the
// Return or click that answers it, the key comes to the dialog once it is
// hidden (ProgressWindow). An Escape given to one of the command's dialogs
// while it is up is that dialog's. Before each dialog after its first the
// command reads the stop (rb::Job::StopAskedBeforeAQuestion) and ends
// there, with no bell, when asked.
#pragma once

#include <optional>
#include <string>

#include <QPointer>

#include "framework/job.h"

class ProgressWindow;

namespace rb {
class Window;
}  // namespace rb

class StoppableCommand {
 public:
  // A command of `window`'s (null: of no window), whose progress window
  // says `message` once it shows.
  StoppableCommand(rb::Window* window, std::string message);
  ~StoppableCommand();
  StoppableCommand(const StoppableCommand&) = delete;
  StoppableCommand& operator=(const StoppableCommand&) = delete;

  // The command's work begins, its dialogs answered: its progress window
  // shows once the work lasts from now. Null once dismissed.
  ProgressWindow* Begin();
  // The progress window; null once dismissed.
  ProgressWindow* Progress() const;
  // The command is done: a stop asked from now on is refused with a bell.
  void StopsNoMore();
  // Hides the progress window now and closes it once no job runs; the
  // command takes no stop from then on.
  void Dismiss();

 private:
  std::string message_;
  QPointer<ProgressWindow> progress_;
  // While the command may still stop.
  std::optional<rb::Job::StopsWhenAsked> stops_;
};
