#pragma once
// Pauses the game while the operating system has paused the application (see PlatformPauseKeySource).
// Main thread only.
#include "game/flow/pausing/PlatformPauseKeySource.h"

namespace Verrin::WildWeave {

class ApplicationOnPausePausingHandler : public PlatformPauseKeySource {
protected:
    void OnApplicationPause(bool paused) override { HoldPause(paused); }
};

} // namespace Verrin::WildWeave
