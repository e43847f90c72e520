#pragma once
// An object that loses parts one at a time as its entity's health falls. Before its first frame each
// part of _breakawayObjects is kept as breakable when its ShouldBreak draw says so. While enabled it
// hears its entity's health changes (After band); while IsActive is on and parts remain, a change to
// normalised health h breaks off the first remaining part whose MinHealthForBreak is at least h (one
// part per change, however far the health fell). Breaking off plays the sound and the effect as a
// breakable object does, hides the whole part and its extra objects, detaches each piece to the scene
// root, activates it and, with a rigid body, spins it (up to 3 rad/s) and sends it away from its
// entity's centre of mass plus the object's own velocity, scaled by a draw from _velocityMultiplier;
// then raises EntityTransformHierarchyChangedEvent and EntityBrokeOffEvent (the whole part) on its
// entity. The pieces stay. Null entries are skipped. Main thread only.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/di/Injector.h"
#include "engine/physics/RigidBody.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "game/courtyard/breakables/BreakawayObject.h"
#include "game/damage/types/HealthComponent.h"
#include "game/dungeon/despawn/DungeonObjectDespawner.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/assets/Prefab.h"
#include "packages/common/math/Range.h"
#include "packages/common/wiring/IGetComponentAttributeContainer.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentEvents.h"

namespace WildWeave {

class FracturableObject : public Engine::SceneComponent,
                          public Engine::IInjectableComponent,
                          public Verrin::Common::IGetComponentAttributeContainer {
public:
    using HealthChangedEvent = Verrin::Entities::Events::EntityComponentChangedEvent<HealthComponent>;
    static constexpr int ListenerOrder = 0;
    static constexpr float PieceSpin = 3.0f;
    static constexpr float EffectLifetime = 10.0f;

    ~FracturableObject() override;

    // Editor data.
    Verrin::Common::Range _velocityMultiplier{2.0f, 5.0f};
    Verrin::Common::Prefab _effectPrefab;
    Engine::Handle<Verrin::Audio::AudioAsset> _breakableSoundAsset;
    std::vector<BreakawayObject> _breakawayObjects;

    // Break-offs happen only while on; off by default.
    bool IsActive() const noexcept { return _isActive; }
    void SetIsActive(bool active) noexcept { _isActive = active; }

    // The dungeon's despawner, optional and held only: the broken-off pieces stay.
    void InjectMembers(Engine::DI::Injector& in) override;

    // The parts still to come off, in order (chosen before the first frame).
    const std::vector<BreakawayObject>& RemainingBreakawayObjects() const noexcept { return _remainingBreakawayObjects; }

    // Finds the entity and the rigid body of its object.
    void Run() override;

protected:
    void OnComponentCreated() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnHealthChanged(HealthChangedEvent& changed, Verrin::Entities::Entity target, Verrin::Entities::Entity source);
    void BreakOff(std::size_t index);

    Verrin::Entities::Entity _entity;
    Engine::Handle<Engine::RigidBody> _rigidbody;
    Engine::Ref<Verrin::WildWeave::TESSERA::DungeonObjectDespawner> _objectDespawner;
    std::vector<BreakawayObject> _remainingBreakawayObjects;
    Verrin::Entities::Entity _subscribed;
    bool _isActive = false;
};

} // namespace WildWeave
