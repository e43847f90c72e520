#pragma once
// "Make it stronger" / "weaker": the strength concept (a non-physical modification; the default table).
#include "game/voice/handlers/BaseConceptMultiplierMagicVoiceEventHandler.h"

namespace Verrin::WildWeave::Voice {

class StrengthConceptMultiplierVoiceEventHandler : public BaseConceptMultiplierMagicVoiceEventHandler<MakeStrongerVoiceEvent, MakeWeakerVoiceEvent, ::WildWeave::StrengthConcept> {
public:
    MagicImmunities MagicTypes() const override { return MagicImmunities::NonPhysicsModification; }
};

} // namespace Verrin::WildWeave::Voice
