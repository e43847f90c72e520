#pragma once
// "Make it healthier": the health concept of entities with an enabled HealthComponent (a non-physical modification; the default table).
#include "game/damage/types/HealthComponent.h"
#include "game/voice/handlers/BaseConceptMultiplierMagicVoiceEventHandler.h"

namespace Verrin::WildWeave::Voice {

class HealthConceptMultiplierVoiceEventHandler : public BaseConceptMultiplierMagicVoiceEventHandler<MakeHealthierVoiceEvent, ::WildWeave::HealthConcept> {
public:
    MagicImmunities MagicTypes() const override { return MagicImmunities::NonPhysicsModification; }

protected:
    // Only what has health: with the whole hierarchy, the members that have it.
    bool IsValid(Entity targetEntity) override { return targetEntity.Has<::WildWeave::HealthComponent>(); }
};

} // namespace Verrin::WildWeave::Voice
