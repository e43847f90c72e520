#pragma once
// The pin of a grenade, a grabbable object of its own. While held and not yet pulled it slides along
// the grenade's up axis (reversed with _reversedPinPull) with the hand, from its rest pose _pinPos out
// to _distanceToPull; reaching that pulls it: the pin is detached to the scene root, the grenade's
// PinPulled runs and _pullPinSound plays at the pin. Let go before that, it goes back to its rest pose,
// kinematic. Once pulled it is a free object held like any other.
//
// While enabled it listens to SimulateGrenadePinPullEvent on the entity of _grenadeTransform (after
// band, order 0): the pin pulls itself and flies off (an explosion force of 500, radius 5, from 1.5 m
// along _pinShootDirectionTransform's up axis, scattered within a metre). A pin already pulled ignores
// it. Main thread only.
#include "engine/core/Handle.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Transform.h"
#include "game/explosive/grenade/Grenade.h"
#include "game/explosive/grenade/GrenadeEvents.h"
#include "packages/audio/AudioAsset.h"
#include "packages/entities/core/Entity.h"
#include "packages/interaction/processors/PhysicsTrackedGrabProcessor.h"

namespace WildWeave {

class GrenadePin : public Verrin::Interaction::Processors::PhysicsTrackedGrabProcessor {
public:
    static constexpr float ShootForce = 500.0f;
    static constexpr float ShootRadius = 5.0f;
    static constexpr float ShootHeight = 1.5f;

    GrenadePin();
    ~GrenadePin() override;
    static void CopyFields(const GrenadePin& from, GrenadePin& to);
    void OnAfterClone(const Engine::ComponentRemap& remap) override;

    // Editor data.
    Engine::Handle<Grenade> _grenade;
    float _distanceToPull = 0.07f;
    Engine::Handle<Engine::Transform> _pinPos;
    Engine::Handle<Engine::Transform> _grenadeTransform;
    bool _reversedPinPull = false;
    Engine::Handle<Verrin::Audio::AudioAsset> _pullPinSound;
    Engine::Handle<Engine::Transform> _pinShootDirectionTransform;

    bool HasBeenPulled() const noexcept { return _hasBeenPulled; }
    // The pull offset: from minus DistanceToPull (out) to 0 (at rest).
    float PinPosition() const noexcept { return _pinPosition; }
    float DistanceToPull() const noexcept { return _distanceToPull; }

    void PullPin();
    void SimulatePinPull();
    void OnSimulatePull(SimulateGrenadePinPullEvent& pull, Verrin::Entities::Entity target, Verrin::Entities::Entity source);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStopGrab(Verrin::Interaction::Interactables::IGrabbable& grabbable,
                    Verrin::Interaction::Handlers::IGrabHandler& grabHandler) override;
    void ProcessUpdate(Verrin::Interaction::Handlers::IGrabHandler& grabHandler, bool parentMoved,
                       Engine::Vector3 parentVelocity) override;
    void ProcessFixedUpdate(Verrin::Interaction::Handlers::IGrabHandler& grabHandler, bool parentMoved,
                            Engine::Vector3 parentVelocity) override;

private:
    Engine::Handle<Engine::RigidBody> _rigidbody;
    bool _hasBeenPulled = false;
    float _pinPosition = 0.0f;
    Verrin::Entities::Entity _subscribedEntity;
};

} // namespace WildWeave
