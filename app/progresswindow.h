// ProgressWindow: a message and a bar while a long job runs on the event
// loop. Made hidden; it shows itself once the job lasts, 10 ticks or more
// after Open, whatever the bar shows: at the first turn of its timer that
// the job's yields deliver then, or at the job's next step (SetValue,
// SetPagesDone, ShowWhenDue). Quick jobs never flash a window. A job of
// pages (a print, a paged image save) tells the pages done of all after its
// message: "Printing... 12 of 706 pages".
// It runs no modal loop: the job's own loop keeps running. Once shown it
// keeps the user's input from the other windows.
// It is never up while a modal window that came up after Open waits on the
// user (a message or a question the job waits on): shown then, modal over
// every window, it would keep that window from the user's answer and hold
// the job for good, and under it, it would tell of a job that waits. It
// does not show while such a window is up, hides when one comes up over it,
// and shows once that window is answered, if the job goes on. A modal
// window up at Open (a dialog that started the job) is no reason to wait.
// Escape or its close button asks the job to stop, and nothing else does
// (a close of another window beeps): a job that stops when asked
// (rb::Job::StopsWhenAsked) reads the stop as soon as it can
// (StopRequested), ends itself and leaves the window to its owner. Where
// the job cannot stop they are refused with a beep, as is any other key
// typed here. From Open to Dismiss, an Escape given to a window the job
// holds is the same Escape, whether this window shows or not: before it
// shows (a job that did not yield long enough to show it) the user had no
// other place to give it, and as it shows it blocks the window he typed in
// (rb::BlockedWindowInput::TakeEscapeOfBlocked). So is one that reaches a
// window already hidden, or gone: a dialog answered by a Return or click
// the program had not read when the Escape came. An Escape given to a window
// the job does not hold (a dialog it asks through, a menu) does what it
// does there.
#pragma once

#include <cstdint>
#include <string>

#include <QPointer>

#include "framework/progressbar.h"
#include "framework/statictext.h"
#include "framework/timer.h"
#include "framework/window.h"

class ProgressWindow : public rb::Window {
  Q_OBJECT

 public:
  // The progress of a job of `owner`, to which the window belongs
  // (rb::Window::BelongTo); null: of no window.
  explicit ProgressWindow(rb::Window* owner);

  // Prepares the window for one job: message, bar at 0, maximum, and the
  // moment from which it may show; from then on its timer shows it. It
  // stays hidden until then.
  void Open(const std::string& message, int32_t maximum);
  // Prepares the window for a job that asks the user first (a print's
  // dialogs): it stands for the job from now on (an Escape given to a
  // window the job holds asks the stop), but shows only once Open gives it
  // its moment.
  void OpenUnshown(const std::string& message);
  // Moves the bar to value x 100 / maximum percent (truncated). An
  // unchanged percentage does nothing; a changed one is shown at once and
  // may show the window. With a maximum below 1 the bar is left alone.
  void SetValue(int32_t value);
  // 1 or more: a bar of 100 percent; below 1: an indeterminate bar.
  void SetMaximum(int32_t maximum);
  // The bar at `done` of `all` pages (the maximum becomes `all`), the
  // window shown when due; shown, it tells them after the job's message
  // ("Save Image... 12 of 21,363 pages"). The count is set only while the
  // window shows: a job of many quick pages gives its time to the pages.
  void SetPagesDone(int32_t done, int32_t all);
  // Shows the hidden window once its moment has come (10 ticks after
  // Open), whatever the bar shows, and no modal window opened since waits
  // on the user: a job of many steps whose bar moves by the percent (a
  // print of thousands of pages, tens of pages a percent) calls it at each
  // step, so that the window shows as soon as the job lasts, without
  // waiting for its timer's turn.
  void ShowWhenDue();

  // Ends the window at its job's end: hides it now and closes it once no
  // job runs. A close would take its platform window away at once, and
  // with it Escape or a close the user gave it as it showed, which reach
  // the program only as the job ends and are refused there with a bell.
  void Dismiss();

  // True once the user asked the job to stop (rb::Job::StopAsked). Lets the
  // shown window take the keys and clicks waiting for it first.
  bool StopRequested();

  rb::StaticText* Message() const { return Message_; }

  rb::ProgressBar* Progress() const { return Progress_; }

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool Event_CancelClose() override;

 private:
  void CreateControls();
  // Escape and the close button: the jobs that stop when asked are asked;
  // with none, a beep.
  void AskToStop();
  // Whether a modal window that came up after Open waits on the user.
  bool awaitsAnAnswer() const;
  // Whether an Escape given to the top-level `window` is for the job while
  // this window is open for it: given to a window the job holds
  // (Window::HeldByJob), or to one already hidden, a dialog just answered;
  // null: a window Qt no longer has, such a dialog's.
  bool takesEscapeSentTo(const QWidget* window) const;
  // The message with the pages done of all, once a count is given and the
  // window shows.
  void tellPages();

  rb::StaticText* Message_ = nullptr;
  rb::ProgressBar* Progress_ = nullptr;
  int64_t wakeup_ = 0;
  int32_t maximum_ = 0;
  std::string message_;
  // The pages done of all; all below 1: the job counts no pages.
  int32_t pagesDone_ = 0;
  int32_t pagesAll_ = 0;
  // Shows the window as its moment comes while the job's steps do not (a
  // layout before the first page, a step longer than the show delay): the
  // job's yields deliver it.
  rb::Timer showing_;
  // The modal window on top at Open, if any.
  QPointer<QWidget> modalAtOpen_;
  // From Open to Dismiss: the window stands for its job.
  bool open_ = false;
};

// The progress window of one job of `window`'s, for as long as the object
// lives: opened with `message` and a bar without measure as the job starts
// (a step may give it one), dismissed as the job ends, however it ends.
class JobProgress {
 public:
  JobProgress(rb::Window* window, const std::string& message);
  ~JobProgress();
  JobProgress(const JobProgress&) = delete;
  JobProgress& operator=(const JobProgress&) = delete;

  ProgressWindow& Window() { return *window_; }

 private:
  QPointer<ProgressWindow> window_;
};
