#pragma once
// Pauses the game while the application has no focus (see PlatformPauseKeySource). Main thread only.
#include "game/flow/pausing/PlatformPauseKeySource.h"

namespace Verrin::WildWeave {

class ApplicationFocusPauseHandler : public PlatformPauseKeySource {
protected:
    void OnApplicationFocus(bool hasFocus) override { HoldPause(!hasFocus); }
};

} // namespace Verrin::WildWeave
