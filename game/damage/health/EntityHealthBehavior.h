#pragma once
// The health of its object's entity: while enabled it applies the damage, healing and revival aimed at
// the entity (During band, order 0, as target listeners; damage to a child body part reaches it on the
// way up to the parents). Damage lowers health by amount / resistance (a resistance of 0 or less counts
// as the smallest normal float, so any damage empties health); the change is announced with the
// component's changed event, then EntityHealthDamagedEvent, then, when health has just run out,
// EntityKilledEvent from the damage's source; raised during the damage's dispatch, they are delivered
// after it, in that order. An entity at 0 is not killed again. Healing adds to health (also of a dead
// entity, without a revival); reviving sets exactly 1. While disabled the entity takes no damage and
// cannot be healed or revived through events.
//
// The entity must carry HealthComponent and DamageResistanceComponent; without them the handler fails
// with the missing-component error (logged by the dispatch). Main thread only.
#include "engine/scene/SceneComponent.h"
#include "game/damage/types/DamageResistanceComponent.h"
#include "game/damage/types/EntityDamagedEvent.h"
#include "game/damage/types/HealthComponent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/RequireEntityComponentAttribute.h"

namespace WildWeave {

class EntityHealthBehavior : public Engine::SceneComponent {
public:
    static constexpr Verrin::Entities::Components::RequireEntityComponentAttribute RequiredComponents[] = {
        Verrin::Entities::Components::RequireEntityComponentAttribute(Engine::TypeId::Of<HealthComponent>()),
        Verrin::Entities::Components::RequireEntityComponentAttribute(Engine::TypeId::Of<DamageResistanceComponent>())};

    ~EntityHealthBehavior() override;

    Verrin::Entities::Entity ThisEntity() const noexcept { return _entity; }

protected:
    void OnComponentCreated() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnDamaged(EntityDamagedEvent& damaged, Verrin::Entities::Entity target, Verrin::Entities::Entity source);
    void OnHealed(EntityHealedEvent& healed);
    void OnRevived(EntityRevivedEvent& revived);

    Verrin::Entities::Entity _entity;
    Verrin::Entities::Entity _subscribed;
};

} // namespace WildWeave
