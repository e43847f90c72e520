#pragma once
// The one way the game's pause state reaches VerrinTime: a request made during a frame takes effect at
// the end of that frame (one made between frames, at the end of the next), so the clocks see each change
// once. Requests run on the routine host, so before it exists they wait with the other queued routines.
// Main thread only.
namespace Verrin::Common {

class PauseGate {
public:
    PauseGate() = delete;

    static void SetPauseAtEndOfFrame(bool isPaused);
};

} // namespace Verrin::Common
