/*
 * Drives a ball's rolling sound from its speed and brakes it when it is nearly still. The
 * collision callbacks, run in physics steps, maintain _isOnGround; Update reads that flag each
 * frame to choose between silence and a volume and pitch. The audio entity is created the first
 * time the ball rolls fast enough and is kept from then on.
 */
#include "game/courtyard/golf/GolfBall.h"

#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/entities/AudioClipComponentExtensions.h"
#include "game/entities/AudioClipEntityContext.h"
#include "packages/common/math/RangeExtensions.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"

namespace WildWeave {

GolfBall::GolfBall() {
    static const bool registered = (Engine::ComponentTypes::Register<GolfBall>(&GolfBall::CopyFields), true);
    (void)registered;
}

void GolfBall::CopyFields(const GolfBall& from, GolfBall& to) {
    to._rollingAudio = from._rollingAudio;
    to._velocityRange = from._velocityRange;
    to._pitchRange = from._pitchRange;
    to._rollingMaxVolume = from._rollingMaxVolume;
    to._minVelocityMagnitude = from._minVelocityMagnitude;
    to._slowdownForce = from._slowdownForce;
}

// Does nothing until the sound has been created.
void GolfBall::Silence() const {
    if (_audioEntity.IsValid()) _audioEntity.SetVolume(0.0f);
}

void GolfBall::Update() {
    const Engine::RigidBody* body = _rigidbody.Get();
    if (body == nullptr) return;
    const Verrin::Interaction::Interactables::Grabbable* grabbable = _grabbable.Get();
    if (grabbable != nullptr && grabbable->IsGrabbed()) {
        // Clears contact left over from before the grab, so a ball let go in the air stays silent
        // until it touches something again.
        _isOnGround = false;
        Silence();
        return;
    }
    const float speed = body->velocity().magnitude();
    if (!_isOnGround || speed <= _velocityRange.min) {
        Silence();
        return;
    }
    if (!_audioEntity.IsValid()) {
        Verrin::Audio::AudioAsset* asset = _rollingAudio.Get();
        if (asset == nullptr) return;
        // The entity comes with the object's behaviour, which may wake after the fields were wired.
        if (_entity.IsNull()) Verrin::Entities::TryGetEntity(sceneObject(), _entity);
        _audioEntity = AudioClipComponentExtensions::AsNewEntity(*asset)
                           .WithLooping(true)
                           .WithPosition(transform().position())
                           .WithParent(&transform())
                           .SpawnedBy(_entity);
    }
    // At the default ranges a speed of 6.25 gives (6.25 - 3) / 6.5 = 0.5, hence volume 0.25 and
    // pitch 1.05.
    _volumeRatio = Verrin::Common::InverseLerp(_velocityRange, speed);
    if (!_audioEntity.IsValid()) return;
    _audioEntity.SetVolume(_volumeRatio * _rollingMaxVolume);
    _audioEntity.SetPitch(Verrin::Common::Lerp(_pitchRange, _volumeRatio));
}

void GolfBall::OnCollisionStay(const Engine::Collision&) {
    _isOnGround = true;
    Engine::RigidBody* body = _rigidbody.Get();
    if (body == nullptr) return;
    const float step = Engine::Time::fixedTime();
    // The callback can run for several contacts in one step, all reading the same fixedTime, so an
    // exact comparison works. Without it two contacts would scale the velocity by 0.81 instead of
    // 0.9.
    if (step == _brakedAt) return;
    const Engine::Vector3 velocity = body->velocity();
    if (velocity.magnitude() >= _minVelocityMagnitude) return;
    _brakedAt = step;
    body->SetVelocity(velocity * _slowdownForce);
}

// Losing one of several contacts also clears the flag; the next OnCollisionStay from a remaining
// contact sets it again.
void GolfBall::OnCollisionExit(const Engine::Collision&) { _isOnGround = false; }

} // namespace WildWeave
