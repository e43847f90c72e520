#pragma once
// A spawned target: a physics object that explodes when something fast hits it. The other body's entity
// must have a VelocityComponent; an enabled crossbow bolt or dart counts at any speed (and is destroyed),
// anything else only when it comes in at _triggerVelocity or faster. A hit spawns _ExplodeEffect and
// plays _hitAudio at the target and raises TargetHitEvent {true, own id} on its entity.
//
// It takes its settings from the first InitializeTargetEvent after it was spawned, raised by the
// spawner that spawned it (later ones, and those of other spawners, are ignored): whether it keeps
// facing the player's head (while not held) and, when timed, a shrink to 0.01 over ShrinkDuration s
// after DespawnTimer s, after which it raises TargetHitEvent {false, own id}. While held its dampings
// are 0. Taken again from a pool it is back at its first scale. `_rigidbody`, `_grabbable` and
// `_entity` are wired from the own object. Main thread only.
#include <memory>

#include "engine/core/Handle.h"
#include "engine/di/Injector.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "engine/runtime/IInjectableComponent.h"
#include "game/courtyard/targets/TargetEvents.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/assets/Prefab.h"
#include "packages/common/scene-objects/ISpawnable.h"
#include "packages/common/wiring/WiredComponent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/proxies/EntityProxy.h"
#include "packages/interaction/interactables/Grabbable.h"
#include "packages/scene/user/IUserInfo.h"

namespace WildWeave {

class Target final : public Verrin::Common::WiredComponent<Target>, public Verrin::Common::ISpawnable, public Engine::IInjectableComponent {
public:
    static constexpr float ShrinkDuration = 0.4f;
    static constexpr float ShrunkScale = 0.01f;

    static constexpr auto Wiring() {
        return Verrin::Common::WireFields(Verrin::Common::GetComponentAttribute(&Target::_rigidbody),
                                          Verrin::Common::GetComponentAttribute(&Target::_grabbable),
                                          Verrin::Common::GetComponentAttribute(&Target::_entity));
    }

    Target();
    static void CopyFields(const Target& from, Target& to);

    void InjectMembers(Engine::DI::Injector& in) override { in(_userInfo); }
    void SetUserInfo(std::shared_ptr<Verrin::Scene::User::IUserInfo> userInfo) { _userInfo = std::move(userInfo); }

    void OnSpawned(bool firstSpawn) override;

    // The id the spawner keys this target by: its entity's hash code.
    int32_t Id() const;
    bool RotatesWithPlayer() const noexcept { return _rotateWithPlayer; }
    bool IsHeld() const noexcept { return _hasBeenGrabbed; }

    float _triggerVelocity = 2.0f;
    Verrin::Common::Prefab _ExplodeEffect;
    Engine::Handle<Verrin::Audio::AudioAsset> _hitAudio;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnCollisionEnter(const Engine::Collision& collision) override;

private:
    void OnInitialize(InitializeTargetEvent& event, Verrin::Entities::Entity spawner);
    void OnGrabStarted(Verrin::Interaction::Interactables::IGrabbable& grabbable, Verrin::Interaction::Handlers::IGrabHandler& handler);
    void OnGrabStopped(Verrin::Interaction::Interactables::IGrabbable& grabbable, Verrin::Interaction::Handlers::IGrabHandler& handler);
    void OnShrunk();
    Verrin::Entities::Entity OwnEntity();

    Engine::Handle<Engine::RigidBody> _rigidbody;
    Engine::Handle<Verrin::Interaction::Interactables::Grabbable> _grabbable;
    Verrin::Entities::Entity _entity;
    std::shared_ptr<Verrin::Scene::User::IUserInfo> _userInfo;
    Engine::Handle<Verrin::Interaction::Interactables::Grabbable> _subscribedGrabbable;
    bool _subscribed = false;
    bool _initialized = false;
    Engine::Vector3 _startScale = Engine::Vector3::one();
    bool _rotateWithPlayer = false;
    bool _hasBeenGrabbed = false;
    float _drag = 0.0f;
    float _angularDrag = 0.0f;
};

} // namespace WildWeave
