// The events the window system has sent the program so far. X11 hands
// them over through a reader of its own, so an input event the server sent
// may not have reached the program's queue yet when a job ends; a message
// the program sends itself through the server arrives after every event
// the server sent before it, and marks where "so far" ends.
//
// A window manager's close is the exception: it reaches the program when the
// window manager relays the user's click on its close box, which may be
// after the marker, but it carries the time of the click.
#pragma once

#include <cstdint>

namespace rb {

// Delivers every event the window system has sent up to now, the user's
// input included: on X11 it waits for its own message to come back through
// the server (at most a second, should the server not answer; the log says
// so, once in a run); elsewhere it delivers what is pending. Answers the
// server's time as it handed the message back (X time: milliseconds that
// wrap at 2^32), or 0 (CurrentTime) when unknown: not on X11, or unanswered.
uint32_t DeliverEventsSentUpToNow();

// Has the user's input that turns of the event loop excluding it left
// waiting handed to the windows at a coming turn: on X11 Qt reads what it
// put aside again only once another event arrives from the server, and the
// program sends itself one there (it does not wait for it). Elsewhere it
// does nothing.
void DeliverInputLeftWaitingSoon();

// DeliverEventsSentUpToNow where the user's wait on the jobs ends (the last
// job's end): the user's input sent up to now was given during the jobs. So
// is a window manager's close stamped before now (WM_DELETE_WINDOW holding
// the time of the click on the close box) that the window manager relays
// only later: it is refused with a bell, as the jobs refused the input given
// with it, never carried out after them. A close stamped 0 (time unknown)
// or later is the user's close of now.
void DeliverEventsGivenDuringTheJobs();

// Whether the X time `time` comes before `than`. X time wraps at 2^32 ms:
// two times less than half of that apart are told apart by their
// difference.
bool XTimeBefore(uint32_t time, uint32_t than);

}  // namespace rb
