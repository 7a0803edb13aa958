// How a window closes: the user's close refused while the user waits on a
// job, a dialog's close answered as Cancel, and the delete held until no job
// and no yield runs, so that a long loop may read its window to the end.
#include <QCloseEvent>
#include <QPointer>

#include "framework/job.h"
#include "framework/pushbutton.h"
#include "framework/scheduler.h"
#include "framework/uiseam.h"
#include "framework/window.h"

namespace rb {

void Window::Close() {
  closingByCode_ = true;
  close();
  closingByCode_ = false;
}

bool Window::InJob() const { return Job::RunsFor(this) || (jobOwner_ && Job::RunsFor(jobOwner_.data())); }

bool Window::HeldByJob(const Window* window) {
  return Job::Depth() > 0 && (window == nullptr || window->InJob() || !window->isModal());
}

void Window::closeEvent(QCloseEvent* event) {
  if (closed_) {
    event->accept();
    return;
  }
  // The user's close (the close box, the window manager) of a window the
  // user waits in, its own job's or another's, beeps and leaves it open: the
  // job goes on to its end. The program's own close goes on, and the window
  // is freed after the job.
  if (!closingByCode_ && !closing_ && HeldByJob()) {
    event->ignore();
    Beep();
    return;
  }
  // A dialog in its modal run answers the window manager's close (its close
  // button, Alt+F4) as Escape: its Cancel button, else it hides. Either way
  // the run ends and the code that ran the dialog reads the answer.
  if (!closingByCode_ && IsDialog() && InModalRun()) {
    event->ignore();
    if (PushButton* cancel = ButtonFor(false))
      cancel->Push();
    else
      Hide();
    return;
  }
  if (!closing_ && Event_CancelClose()) {
    event->ignore();
    return;
  }
  closing_ = true;
  FinishEditing();
  Event_Close();
  closed_ = true;
  event->accept();
  EndModalLoop();
  if (deleteOnClose_) deleteLater();
}

bool Window::HoldsDelete(const QEvent& event) {
  if (event.type() != QEvent::DeferredDelete || !JobOrYieldRuns()) return false;
  // Asked for before a job or a yield began, the delete arrives inside it:
  // it is put back.
  DeleteOnceNoJobOrYieldRuns();
  return true;
}

void Window::DeleteOnceNoJobOrYieldRuns() {
  // Qt runs a deferred delete at the next turn of a loop nested deeper than
  // where it was asked for: at a yield of a long loop, or in a dialog a job
  // or a yield opens, either of which may still read this window. It is
  // asked for again when the last job, else the yield, has ended.
  auto again = [self = QPointer<Window>(this)] {
    if (self) self->deleteLater();
  };
  if (Job::Depth() > 0)
    Job::WhenNoneRuns(again);
  else
    WhenNoYieldRuns(again);
}

}  // namespace rb
