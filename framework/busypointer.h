// The busy pointer: while a job that yields runs, the pointer over every
// window that refuses the user's input because of it (Window::HeldByJob,
// which the input gate of userinputgate.h refuses by) is the wait cursor,
// so that a click's beep there has a reason on screen. Over the windows the
// job asks through (its dialogs and its progress window, which are modal
// and take input) the pointer stays what they show. It comes at the job's
// first yield, so a job that never yields changes nothing on screen, and
// goes when the last job ends, each window then showing again what its
// controls ask for. No window or handler sets it: the event pump turns it
// on, and it follows the windows itself.
//
// It is the cursor of each held window's platform window (QWindow), not of
// its widgets, which keep their own. Qt sets that cursor itself whenever
// the pointer enters a control with a cursor of its own (an edit field's
// I-beam), even while the gate drops the control's input, so each change
// Qt makes there is answered with the wait cursor again; the application's
// override cursor (the watch of an image save, mousecursor.h) still shows
// over every window while it is set.
#pragma once

namespace rb {

// At a job's first yield (rb::SetAtAJobsFirstYield), and at every turn of
// the pump in a job, before its events are delivered: from the first one on
// until the last job ends, the windows the jobs hold show the wait cursor,
// those that open meanwhile too. Outside a job it does nothing.
void ShowBusyPointerAtAJobsYield();

}  // namespace rb
