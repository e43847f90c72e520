#pragma once
// A push on any of the golem's parts moves the whole golem. Each part with its own entity carries a
// GolemRoutePushEventToParent: it takes EntityPushedEvent on that entity (During band, order -10, not
// consumed) and hands it, scaled, to the golem's GolemPushEventRouteManager on the root body.
//
// The manager collects the pushes of one physics step and applies them right after the step (so they
// act in the next one). Mass-ignoring pushes (acceleration, velocity change) are kept as accelerations
// and only the strongest survives: a push replaces the kept one only when strictly stronger, both
// compared as accelerations. Mass-respecting pushes (force, impulse) are kept as forces and add up.
// Velocity changes and impulses are divided by the pause-aware fixed step, so while paused they are
// zero. A strong summed force (strictly above _conductAudioThreshold) plays _conductAudio from the golem,
// at most once per _conductAudioCooldown pause-aware seconds, and not for a dead golem. Any other force
// mode is an error (ArgumentOutOfRangeException "forceMode"), and nothing is kept.
// Namespace Verrin::WildWeave::Agents::Golem. Main thread only, allocation-free per step.
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ArticulationBody.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneComponent.h"
#include "game/damage/types/EntityPushedEvent.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/physics/PhysicsBody.h"
#include "packages/common/wiring/IGetComponentAttributeContainer.h"
#include "packages/entities/core/Entity.h"

namespace Verrin::WildWeave::Agents::Golem {

class GolemPushEventRouteManager : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    GolemPushEventRouteManager();
    GolemPushEventRouteManager(const GolemPushEventRouteManager& other);
    static void CopyFields(const GolemPushEventRouteManager& from, GolemPushEventRouteManager& to);

    void InjectMembers(Engine::DI::Injector& in) override;

    // Acceleration or VelocityChange; the strongest of the step is kept.
    void ForceWithIgnoreMass(Engine::Vector3 force, Engine::ForceMode forceMode);
    // Force or Impulse; the step's pushes add up.
    void ForceWithMass(Engine::Vector3 force, Engine::ForceMode forceMode);

    bool HasSetIgnoreForce() const noexcept { return _hasSetIgnoreForce; }
    bool HasSetMassForce() const noexcept { return _hasSetMassForce; }
    Engine::Vector3 IgnoreMassForce() const noexcept { return _ignoreMassForce; }
    Engine::Vector3 MassForce() const noexcept { return _massForce; }

    // Editor data.
    Engine::Handle<Verrin::Audio::AudioAsset> _conductAudio;
    float _conductAudioThreshold = 50.0f;
    float _conductAudioCooldown = 2.0f;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Routine ApplyAfterEveryPhysicsStep();
    void Apply();

    bool _hasSetIgnoreForce = false;
    bool _hasSetMassForce = false;
    Engine::Vector3 _ignoreMassForce = Engine::Vector3::zero();
    Engine::Vector3 _massForce = Engine::Vector3::zero();
    Common::PhysicsBody _physicsBody;
    float _timeOfNextAllowedConductionAudio = 0.0f;
    ::Verrin::Entities::Entity _thisEntity;
};

class GolemRoutePushEventToParent : public Engine::SceneComponent, public Common::IGetComponentAttributeContainer {
public:
    static constexpr int32_t PushOrder = -10;

    GolemRoutePushEventToParent();
    GolemRoutePushEventToParent(const GolemRoutePushEventToParent& other);
    ~GolemRoutePushEventToParent() override;
    static void CopyFields(const GolemRoutePushEventToParent& from, GolemRoutePushEventToParent& to);

    // Finds the part's own entity.
    void Run() override;

    static bool IsIgnoringMass(Engine::ForceMode forceMode) noexcept {
        return forceMode == Engine::ForceMode::Acceleration || forceMode == Engine::ForceMode::VelocityChange;
    }
    float GetMultiplier(Engine::ForceMode forceMode) const noexcept {
        return IsIgnoringMass(forceMode) ? _forceMultiplierWhenIgnoringMass : _forceMultiplierWhenUsingMass;
    }

    // Editor data.
    Engine::Handle<Engine::ArticulationBody> _parentArticulation;
    Engine::Handle<GolemPushEventRouteManager> _routeManager;
    float _forceMultiplierWhenUsingMass = 1.0f;
    float _forceMultiplierWhenIgnoringMass = 1.0f;

protected:
    void OnComponentCreated() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnPushed(::WildWeave::EntityPushedEvent& pushed);

    ::Verrin::Entities::Entity _entity;
    ::Verrin::Entities::Entity _listeningEntity;
};

} // namespace Verrin::WildWeave::Agents::Golem
