#pragma once
// "Make it heavier" / "lighter": the mass concept (a physics modification; strong words weigh more: 1, 0.4, 2, 10, 100).
#include "game/voice/handlers/BaseConceptMultiplierMagicVoiceEventHandler.h"

namespace Verrin::WildWeave::Voice {

class MassConceptMultiplierVoiceEventHandler : public BaseConceptMultiplierMagicVoiceEventHandler<MakeHeavierVoiceEvent, MakeLighterVoiceEvent, ::WildWeave::MassConcept> {
public:
    MagicImmunities MagicTypes() const override { return MagicImmunities::PhysicsModification; }

    static constexpr AmountModifierTable MassAmountModifierMultipliers{1.0f, 0.4f, 2.0f, 10.0f, 100.0f};
    const AmountModifierTable& AmountModifierMultipliers() const override { return MassAmountModifierMultipliers; }
};

} // namespace Verrin::WildWeave::Voice
