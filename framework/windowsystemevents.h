// The events the window system has sent the program so far. X11 hands
// them over through a reader of its own, so an input event the server sent
// may not have reached the program's queue yet when a job ends; a message
// the program sends itself through the server arrives after every event
// the server sent before it, and marks where "so far" ends.
#pragma once

namespace rb {

// Delivers every event the window system has sent up to now, the user's
// input included: on X11 it waits for its own message to come back through
// the server (at most a second, should the server not answer; the log says
// so, once in a run); elsewhere it delivers what is pending.
void DeliverEventsSentUpToNow();

}  // namespace rb
