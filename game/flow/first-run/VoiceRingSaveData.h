#pragma once
// Whether the player was wearing the voice ring, for this run only; the voice-recognition dialog reads
// and clears it.
#include "packages/saving/SessionSaveData.h"

namespace Verrin::WildWeave::FirstRun {

class VoiceRingSaveData : public Saving::SessionSaveData {
public:
    bool WasWearingRing = false;

protected:
    void Reset() override { WasWearingRing = false; }
};

} // namespace Verrin::WildWeave::FirstRun
