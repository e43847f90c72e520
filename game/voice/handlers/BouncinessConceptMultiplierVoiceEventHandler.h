#pragma once
// "Make it bouncy": raises the bounciness concept (a physics modification; the default table).
#include "game/voice/handlers/BaseConceptMultiplierMagicVoiceEventHandler.h"

namespace Verrin::WildWeave::Voice {

class BouncinessConceptMultiplierVoiceEventHandler : public BaseConceptMultiplierMagicVoiceEventHandler<MakeBouncyVoiceEvent, ::WildWeave::BouncinessConcept> {
public:
    MagicImmunities MagicTypes() const override { return MagicImmunities::PhysicsModification; }
};

} // namespace Verrin::WildWeave::Voice
