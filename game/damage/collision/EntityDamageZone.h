#pragma once
// A trigger volume that hurts what is inside at a fixed rate (fire, a hazard area): every `_interval`
// seconds of pause-aware game time, `_damageAmount` of `_damageType` on each root entity with a collider
// inside, raised on that root with propagation to its parents and no source.
//
// A root is tracked from its first collider entering to its last leaving, so an entity with several
// colliders inside is hurt once per interval. Its time is a DamageTimeComponent on it keyed by this
// zone, so zones time one entity independently; it starts at `_interval`, so the first tick comes in
// the first frame after entering. At most one tick per entity per frame (a frame longer than the
// interval loses the surplus). The co-op ghost user and colliders without an entity are ignored.
// When the keyed timer goes (the last collider left, or the entity was destroyed), the zone forgets the
// entity. Main thread only.
#include <cstdint>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneComponent.h"
#include "game/damage/types/DamageType.h"
#include "packages/common/collections/CollectionPools.h"
#include "packages/entities/components/EntityMultiComponentEvents.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/ObjectKey.h"

namespace WildWeave {

class EntityDamageZone : public Engine::SceneComponent {
public:
    struct DamageTimeComponent {
        float Time = 0.0f;
    };
    using ColliderSetPool = Verrin::Common::HashSetPool<Engine::Handle<Engine::Collider>, Engine::HandleIdentityHash,
                                                        Engine::HandleIdentityEqual>;

    ~EntityDamageZone() override;

    // Editor data.
    void SetDamage(float amount, float interval, DamageType type) noexcept {
        _damageAmount = amount;
        _interval = interval;
        _damageType = type;
    }
    // Whether the root entity is being timed by this zone.
    bool IsTracking(Verrin::Entities::Entity root) const noexcept;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

private:
    using TimerRemoved =
        Verrin::Entities::Events::EntityMultiComponentRemovedEvent<Verrin::Entities::ObjectKey, DamageTimeComponent>;
    using Tracked = std::pair<Verrin::Entities::Entity, ColliderSetPool::Collection*>;

    // The collider's root entity, unless it has none or belongs to the co-op ghost user.
    static bool TryGetRoot(const Engine::Collider& collider, Verrin::Entities::Entity& root);
    Verrin::Entities::ObjectKey Key() { return Verrin::Entities::ObjectKey(this); }
    void OnTimerRemoved(TimerRemoved& removed, Verrin::Entities::Entity entity);
    void Forget(Verrin::Entities::Entity root);

    float _damageAmount = 20.0f;
    float _interval = 1.0f;
    DamageType _damageType = DamageType::Generic;
    // Root entity and the colliders of it inside, in the order the roots came in.
    std::vector<Tracked> _overlappingEntities;
    bool _listening = false;
};

} // namespace WildWeave
