// The event pump of the cooperative yield: long loops on the event loop
// call rb::YieldToScheduler, which every few milliseconds runs this pump.
// It processes pending events except user input, so that windows repaint
// and timers run while no click or key can act in the middle of a loop.
#pragma once

namespace rb {

void InstallEventPump();
void RemoveEventPump();

}  // namespace rb
