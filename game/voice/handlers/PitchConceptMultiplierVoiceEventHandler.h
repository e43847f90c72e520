#pragma once
// "Make it higher" / "lower": the pitch concept (a non-physical modification; the default table).
#include "game/voice/handlers/BaseConceptMultiplierMagicVoiceEventHandler.h"

namespace Verrin::WildWeave::Voice {

class PitchConceptMultiplierVoiceEventHandler : public BaseConceptMultiplierMagicVoiceEventHandler<MakeHigherPitchVoiceEvent, MakeLowerPitchVoiceEvent, ::WildWeave::PitchConcept> {
public:
    MagicImmunities MagicTypes() const override { return MagicImmunities::NonPhysicsModification; }
};

} // namespace Verrin::WildWeave::Voice
