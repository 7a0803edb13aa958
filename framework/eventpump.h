// The event pump of the cooperative yield: long loops on the event loop
// call rb::YieldToScheduler, which every few milliseconds runs this pump.
// While a job runs (framework/job.h) it delivers every pending event, the
// user's input too, which the windows the job holds refuse as it arrives
// (a press beeps) and over which the pointer is busy from the job's first
// yield on (busypointer.h, which InstallEventPump has that yield show at
// once); outside a job it leaves the user's input waiting, which a job's
// first turns then deliver (windowsystemevents.h). When the last job ends,
// what the window system sent meanwhile is delivered while the job still
// counts, so that none of it is carried out after it.
#pragma once

namespace rb {

void InstallEventPump();
void RemoveEventPump();

// What one turn of the pump delivers now (tests that pump a job's yields
// themselves deliver with it, as the program does).
void DeliverPendingEvents();

}  // namespace rb
