#pragma once

// Message pumping and the millisecond pause.
namespace events {

// Dispatches what is pending, then waits for the next event if nothing was
// pending, so that a loop over it does not burn a core.
void WaitAndProcess();

// Blocks the thread for the given time; events are not handled meanwhile.
void Sleep(int milliseconds);

} // namespace events
