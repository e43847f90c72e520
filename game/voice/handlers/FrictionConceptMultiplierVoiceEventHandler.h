#pragma once
// "Make it slippery": the friction concept, every direction turned round (a non-physical modification; 1, 0.4, 2, 8, 20).
#include "game/voice/handlers/BaseConceptMultiplierMagicVoiceEventHandler.h"

namespace Verrin::WildWeave::Voice {

class FrictionConceptMultiplierVoiceEventHandler : public BaseConceptMultiplierMagicVoiceEventHandler<MakeFrictionVoiceEvent, ::WildWeave::FrictionConcept> {
public:
    MagicImmunities MagicTypes() const override { return MagicImmunities::NonPhysicsModification; }

    static constexpr AmountModifierTable FrictionAmountModifierMultipliers{1.0f, 0.4f, 2.0f, 8.0f, 20.0f};
    const AmountModifierTable& AmountModifierMultipliers() const override { return FrictionAmountModifierMultipliers; }

protected:
    // Every command runs the other way: "make it slippery" lowers the friction multiplier, a reversed one
    // raises it, and "increase" on a friction concept lowers it.
    bool OnVoiceEvent(Entity targetEntity, bool increase, MultiplierVoiceCommand& voiceEvent) override {
        return BaseConceptMultiplierMagicVoiceEventHandler::OnVoiceEvent(targetEntity, !increase, voiceEvent);
    }
};

} // namespace Verrin::WildWeave::Voice
