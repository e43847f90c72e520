#pragma once
// A held sports club's tuned launch. When the held club strikes an object of an entity on layer
// GolfLayers::Ball that has a physics body, is no larger than _maxScaleOfObject and is not immune to
// magic, the club's speed s decides the launch: t = s / _maxForce (0..1) reads the lift from
// _angleRangeCurve (plus a random spread of _randomAngleAmount) and the strength k from _forceRangeCurve;
// the object's velocity is replaced by (s k, s k lift, s k) along the contact's horizontal direction
// (x, z) and up (y), and the same vector is added as spin. Contacts slower than _minCollisionClippingAt,
// or from above (more than 160 degrees from up), or at less than _maxAngleForBias, launch nothing.
// A hit turns the club's collisions off for _disableHitColliderDuration seconds of scaled game time so it
// does not hit twice, plays a sound by speed (high, medium, ground hit, or none; a collection plays a
// random member), plays _OnHitHaptics on the holding hand and raises ObjectUsedEvent on the object from
// the club. The club's trigger touching layer GolfLayers::Green while it moves faster than 0.2 m/s plays
// the ground-hit sound, unless a hit sound played during the current contact.
// Taken by the other hand (a mirrored handler) the club mirrors itself on its local X axis, and back.
// `_entity`, `_rigidbody` and `_grabbable` are wired from the own object. Physics steps, main thread.
#include "engine/core/Handle.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/math/CurvedRange.h"
#include "packages/common/wiring/WiredComponent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/proxies/EntityProxy.h"
#include "packages/input/haptics/HapticActionSO.h"
#include "packages/interaction/interactables/Grabbable.h"

namespace WildWeave {

class AngleOnHit final : public Verrin::Common::WiredComponent<AngleOnHit> {
public:
    // Contacts whose reversed normal is farther than this from up come from above.
    static constexpr float MaxContactAngle = 160.0f;
    // The club speed above which scraping the ground sounds.
    static constexpr float GroundScrapeVelocity = 0.2f;

    static constexpr auto Wiring() {
        return Verrin::Common::WireFields(Verrin::Common::GetComponentAttribute(&AngleOnHit::_entity),
                                          Verrin::Common::GetComponentAttribute(&AngleOnHit::_rigidbody),
                                          Verrin::Common::GetComponentAttribute(&AngleOnHit::_grabbable));
    }

    AngleOnHit();
    static void CopyFields(const AngleOnHit& from, AngleOnHit& to);

    // The velocity change a hit at club speed `speed` through a contact of normal `normal` gives (the
    // random spread left out when `spread` is false).
    Engine::Vector3 Launch(float speed, Engine::Vector3 normal, bool spread = true) const;
    bool IsMirrored() const noexcept { return _isMirrored; }
    bool HitBall() const noexcept { return _hitBall; }

    Engine::Handle<Verrin::Audio::AudioAsset> _highImpactAudio;
    Engine::Handle<Verrin::Audio::AudioAsset> _mediumImpactAudio;
    Engine::Handle<Verrin::Audio::AudioAsset> _groundHitAudio;
    Engine::Handle<Verrin::Input::HapticActionSO> _OnHitHaptics;
    float _highImpactPlayVelocity = 8.0f;
    float _mediumImpactPlayVelocity = 3.0f;
    float _groundHitPlayVelocity = 0.3f;
    float _minCollisionClippingAt = 0.05f;
    float _maxForce = 50.0f;
    float _maxScaleOfObject = 0.5f;
    float _disableHitColliderDuration = 0.5f;
    float _maxAngleForBias = 0.0f;
    float _randomAngleAmount = 0.0f;
    Verrin::Common::CurvedRange _forceRangeCurve;
    Verrin::Common::CurvedRange _angleRangeCurve;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnCollisionEnter(const Engine::Collision& collision) override;
    void OnCollisionExit(const Engine::Collision& collision) override;
    void OnTriggerEnter(Engine::Collider& other) override;

private:
    void OnStartGrab(Verrin::Interaction::Interactables::IGrabbable& grabbable, Verrin::Interaction::Handlers::IGrabHandler& handler);
    void PlaySound(Verrin::Audio::AudioAsset* sound, Engine::Vector3 at) const;
    float ClubSpeed() const;

    Verrin::Entities::Entity _entity;
    Engine::Handle<Engine::RigidBody> _rigidbody;
    Engine::Handle<Verrin::Interaction::Interactables::Grabbable> _grabbable;
    Engine::Handle<Verrin::Interaction::Interactables::Grabbable> _subscribedGrabbable;
    bool _hitBall = false;
    bool _isMirrored = false;
};

} // namespace WildWeave
