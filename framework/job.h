// Job: a long job of a window (a search, a sort, a print, an image save, the
// layout of a long sequence), for as long as the object lives. Every command
// whose loop yields runs inside one, made before its first yield.
//
// The framework keeps these rules for every job, whatever window runs it:
// - While a job of a window runs, or a job of the window it belongs to
//   (Window::SetJobOwner), nothing of the user's reaches it
//   (Window::TakesUserInput): no click, key, wheel or drop reaches its
//   controls and no menu command or shortcut runs in it; a press beeps.
// - A close the user asks of such a window, or of any other (Ctrl+W, the
//   close box, another client's close), beeps and leaves the window open,
//   whatever the job does now: the job goes on to its end. Only the job's
//   progress window asks a stop (Escape, its close button), of a job in
//   steps that stop when asked (StopsWhenAsked, read with StopAsked).
// - While any job runs no window is freed: one closed meanwhile, in a yield
//   or in a dialog the job opens, is deleted once the last job has ended.
// - No window-modal sheet opens while a job or a yield runs: the dialog
//   runs modal over every window instead (Window::ShowModalWithin).
// - While any job runs the user waits on it: the other windows take
//   nothing of the user's either, but the job's modal dialogs and progress
//   window (Window::HeldByJob). Input given meanwhile is refused as it
//   arrives (the yields deliver it), and what waited while the job did not
//   yield is delivered and refused when the last job ends
//   (SetDeliveryOfWaitingEvents), never carried out after the job. From the job's
//   first yield the pointer over those windows is the wait cursor, until
//   the last job ends (busypointer.h).
#pragma once

#include <functional>

namespace rb {

class Window;

class Job {
 public:
  // A job of `window` (null: of no window; it still holds every delete).
  explicit Job(const Window* window);
  ~Job();
  Job(const Job&) = delete;
  Job& operator=(const Job&) = delete;

  // The jobs running now, of every window.
  static int Depth();
  // Whether a job of `window` runs now.
  static bool RunsFor(const Window* window);
  // The window of the job made last of those running; null when none runs
  // or that job is of no window.
  static const Window* InnermostWindow();

  // While one lives, the innermost job stops when asked: a stop asked
  // meanwhile (AskEveryJobToStop: Escape or the close button of the job's
  // progress window) sets StopAsked, which the job reads as soon as it can
  // stop (before its first page, a question, between its pages). A stop
  // asked before the job can stop is kept until then. It lives from the
  // job's start to its last step that reads the stop (StopsNoMore): a stop
  // asked outside it would be lost in silence, and beeps instead.
  class StopsWhenAsked {
   public:
    StopsWhenAsked();
    ~StopsWhenAsked();
    StopsWhenAsked(const StopsWhenAsked&) = delete;
    StopsWhenAsked& operator=(const StopsWhenAsked&) = delete;

   private:
    Job* job_;
  };
  // Whether the innermost job that stops when asked was asked to; jobs
  // nested in it (a window's own part of the save) do not hide it.
  static bool StopAsked();
  // StopAsked, read as the job is about to ask the user something (a
  // question, or the bell before one): the user's input waiting now is
  // delivered first, as one of the job's yields, so that an Escape typed
  // just before, which the yields have not delivered yet, is the job's
  // stop and never meets the question. A job that finds it true ends with
  // no bell and no question. Delivers nothing where no job stops when asked.
  static bool StopAskedBeforeAQuestion();
  // Asks every job running that allows it to stop; false when none does
  // (the stop is refused with a beep).
  static bool AskEveryJobToStop();
  // The innermost job that stops when asked has read the stop for the last
  // time (its last page is written: it is done and kept): from now on it
  // takes no stop, and one asked is refused.
  static void StopsNoMore();

  // Runs `then` once no job runs: at once when none does, else when the
  // last one ends.
  static void WhenNoneRuns(std::function<void()> then);

  // Runs `deliver` when the last job ends, before it counts as ended: the
  // GUI layer's delivery of the events that waited while the job did not
  // yield, so that the user's input among them is refused as input given
  // during the job, never carried out after it. Empty: none.
  static void SetDeliveryOfWaitingEvents(std::function<void()> deliver);

 private:
  // The innermost job that stops when asked now; null: none.
  static Job* InnermostStoppable();

  const Window* window_;
  bool stoppable_ = false;
  bool stopAsked_ = false;
};

}  // namespace rb
