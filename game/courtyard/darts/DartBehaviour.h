#pragma once
// A dart: it sticks where its tip hits and is held there by a configurable joint that lets it wobble
// ±5° about its X axis and breaks under a firm pull (_breakForce, _breakTorque).
//
// A release multiplies the velocity the hand gave it by _velocityModificationRange interpolated by the
// throw's speed within _throwVelocityRange, plays the trail and a throw sound (a collection plays a
// random member) whose volume and pitch follow the speed within _audioVelocityRange; slower than its
// minimum, no sound. A contact sticks it when it has no joint, the approach speed is at least
// _magnitudeToStick (in virtual reality) or _desktopMagnitudeToStick (flat screen), one contact point
// lies within _tipHitThreshold of the tip and the other collider is not part of the user. A grab forgets
// the joint (it holds until the hand's pull breaks it); the reach assist pulling the dart removes it.
// Taken again from a pool it has a joint with free linear motion, so it does not stick until grabbed.
// `_entity`, `_rigidbody` and `_grabbable` are wired from the own object. Main thread only.
#include <memory>

#include "engine/core/Handle.h"
#include "engine/di/Injector.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/Transform.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/math/Range.h"
#include "packages/common/scene-objects/ISpawnable.h"
#include "packages/common/wiring/WiredComponent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/proxies/EntityProxy.h"
#include "packages/entities/core/components/EntityComponentEvents.h"
#include "packages/interaction/interactables/Grabbable.h"
#include "packages/reach-assist/ReachAssistComponents.h"
#include "packages/scene/user/IUserInfo.h"

namespace WildWeave {

class DartBehaviour final : public Verrin::Common::WiredComponent<DartBehaviour>,
                            public Verrin::Common::ISpawnable,
                            public Engine::IInjectableComponent {
public:
    // The wobble a stuck dart keeps about its X axis, degrees either way, and its bounce.
    static constexpr float WobbleLimit = 5.0f;
    static constexpr float WobbleBounciness = 0.5f;

    static constexpr auto Wiring() {
        return Verrin::Common::WireFields(Verrin::Common::GetComponentAttribute(&DartBehaviour::_entity),
                                          Verrin::Common::GetComponentAttribute(&DartBehaviour::_rigidbody),
                                          Verrin::Common::GetComponentAttribute(&DartBehaviour::_grabbable));
    }

    DartBehaviour();
    static void CopyFields(const DartBehaviour& from, DartBehaviour& to);

    void InjectMembers(Engine::DI::Injector& in) override { in(_userInfo); }
    void SetUserInfo(std::shared_ptr<Verrin::Scene::User::IUserInfo> userInfo) { _userInfo = std::move(userInfo); }

    void OnSpawned(bool firstSpawn) override;

    // The joint that holds the dart where it stuck; null while free or after a grab.
    Engine::ConfigurableJoint* Joint() const { return _joint.Get(); }

    // The factor a release applies to the dart's velocity for a throw of `speed`.
    float ThrowFactor(float speed) const;

    float _magnitudeToStick = 5.0f;
    float _desktopMagnitudeToStick = 0.4f;
    Verrin::Common::Range _throwVelocityRange{0.0f, 0.0f};
    Verrin::Common::Range _velocityModificationRange{1.0f, 1.0f};
    float _tipHitThreshold = 0.1f;
    float _breakForce = 50.0f;
    float _breakTorque = 50.0f;
    float _positionSpring = 1000.0f;
    Engine::Handle<Engine::Transform> _jointPosition;
    Engine::Handle<Engine::ParticleSystem> _particleTrail;
    Engine::Handle<Verrin::Audio::AudioAsset> _throwingAudio;
    Verrin::Common::Range _audioVelocityRange{1.5f, 9.5f};
    Verrin::Common::Range _audioPitchRange{0.85f, 1.15f};

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnCollisionEnter(const Engine::Collision& collision) override;

private:
    using ReachAssistedEvent = Verrin::Entities::Events::EntityComponentAddedEvent<Verrin::ReachAssist::IsBeingReachAssisted>;

    void OnGrabStarted(Verrin::Interaction::Interactables::IGrabbable& grabbable, Verrin::Interaction::Handlers::IGrabHandler& handler);
    void OnGrabStopped(Verrin::Interaction::Interactables::IGrabbable& grabbable, Verrin::Interaction::Handlers::IGrabHandler& handler);
    void OnReachAssisted(ReachAssistedEvent& event, Verrin::Entities::Entity target);
    void PlayThrowSound();
    void StopTrail();
    Engine::Vector3 TipPosition() const;
    void Stick(const Engine::Collision& collision);

    Verrin::Entities::Entity _entity;
    Engine::Handle<Engine::RigidBody> _rigidbody;
    Engine::Handle<Verrin::Interaction::Interactables::Grabbable> _grabbable;
    std::shared_ptr<Verrin::Scene::User::IUserInfo> _userInfo;
    Engine::Handle<Engine::ConfigurableJoint> _joint;
    Engine::Handle<Verrin::Interaction::Interactables::Grabbable> _subscribedGrabbable;
    Verrin::Entities::Entity _subscribedEntity;
};

} // namespace WildWeave
