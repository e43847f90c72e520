#pragma once
// Damage-resistance concept. While enabled, a change of a damage-resistance concept's multiplier m
// (During 0, not consumed) sets the owner's resistance to its default x m, recording the default
// (DefaultDamageResistanceComponent) from the current resistance at the first change. Owners without
// DamageResistanceComponent are left alone. Main thread only.
#include "engine/scene/SceneComponent.h"
#include "game/concepts/ConceptComponents.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentEvents.h"

namespace WildWeave {

class DefaultDamageResistanceConceptImplementation : public Engine::SceneComponent {
public:
    using MultiplierChangedEvent = Verrin::Entities::Events::EntityComponentChangedEvent<MultiplierComponent>;

    ~DefaultDamageResistanceConceptImplementation() override;
    static void OnMultiplierChanged(MultiplierChangedEvent& changed, Verrin::Entities::Entity conceptEntity);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool _implementing = false;
};

} // namespace WildWeave
