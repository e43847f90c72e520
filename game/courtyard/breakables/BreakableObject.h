#pragma once
// A whole object that breaks at once into pieces made beforehand: its entity's death (During band,
// order 0, while enabled; the killer is remembered) or a call to Break plays the break sound at the
// object and spawns the effect at its entity's centre of mass (both spawned by its entity, the effect
// destroyed 10 s of real time later), raises EntityFragmentedEvent on its entity, moves every piece of
// _brokenParts under the parent of its root entity's object (keeping its world pose) and activates it,
// then, in order, hands each piece to the despawner (when one is bound) and launches it: a random
// spin of up to 3 rad/s, and either an explosion force (with the explosive settings on) or a linear
// velocity away from the killer's centre of mass (its own without a killer that has one) plus the
// whole's own velocity, scaled by a draw from _velocityMultiplier. With the explosive settings on the
// break also blasts what is around (kinetic, the user spared, enemies pushed twice as hard). Last, its
// entity is destroyed, which removes the whole. Null pieces are skipped; pieces without a rigid body
// are freed but not launched. Breaks once. Main thread only.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/di/Injector.h"
#include "engine/physics/RigidBody.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneObject.h"
#include "game/courtyard/breakables/ExplosiveSettings.h"
#include "game/damage/types/HealthComponent.h"
#include "game/dungeon/despawn/DungeonObjectDespawner.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/assets/Prefab.h"
#include "packages/common/math/Range.h"
#include "packages/common/wiring/IGetComponentAttributeContainer.h"
#include "packages/entities/core/Entity.h"
#include "packages/modifiable/OverrideProperty.h"

namespace WildWeave {

class BreakableObject : public Engine::SceneComponent,
                        public Engine::IInjectableComponent,
                        public Verrin::Common::IGetComponentAttributeContainer {
public:
    static constexpr int ListenerOrder = 0;
    static constexpr float PieceSpin = 3.0f;
    static constexpr float EffectLifetime = 10.0f;
    static constexpr float ExplosionPositionScatter = 0.15f;
    static constexpr float EnemyForceMultiplier = 2.0f;

    ~BreakableObject() override;

    // Editor data.
    Verrin::Common::Range _velocityMultiplier{2.0f, 5.0f};
    Verrin::Common::Prefab _effectPrefab;
    Engine::Handle<Verrin::Audio::AudioAsset> _breakableSoundAsset;
    std::vector<Engine::Handle<Engine::SceneObject>> _brokenParts;
    Verrin::Common::OverrideProperty<ExplosiveSettings> _explosiveSettings;

    // The dungeon's despawner, optional.
    void InjectMembers(Engine::DI::Injector& in) override;
    void SetObjectDespawner(Engine::Ref<Verrin::WildWeave::TESSERA::DungeonObjectDespawner> despawner) {
        _objectDespawner = std::move(despawner);
    }

    // Breaks the object now (the first call only).
    void Break();
    bool HasBroken() const noexcept { return _hasBroken; }
    Verrin::Entities::Entity SourceKilledEntity() const noexcept { return _sourceKilledEntity; }

    // Finds the entity and the rigid body of its object.
    void Run() override;

protected:
    void OnComponentCreated() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnKilled(EntityKilledEvent& killed, Verrin::Entities::Entity target, Verrin::Entities::Entity source);

    Verrin::Entities::Entity _entity;
    Engine::Handle<Engine::RigidBody> _rigidbody;
    Engine::Ref<Verrin::WildWeave::TESSERA::DungeonObjectDespawner> _objectDespawner;
    Verrin::Entities::Entity _sourceKilledEntity;
    Verrin::Entities::Entity _subscribed;
    bool _hasBroken = false;
};

} // namespace WildWeave
