/*
 * Drives one looping sound from the speed of a rigid body. Fast frames make the loop if there is
 * none and set the ratio from the speed; slow frames lower the ratio, count the time and at last
 * drop the loop. Both paths hand the ratio to the sound through ApplyRatio. An _audioEntity that
 * is not valid means that no loop is held.
 */
#include "game/environment-audio/LoopingAudio.h"

#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/entities/AudioClipComponentExtensions.h"
#include "packages/common/math/RangeExtensions.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"

namespace WildWeave {

// Instantiated copies keep their settings.
LoopingAudio::LoopingAudio() {
    static const bool registered = (Engine::ComponentTypes::Register<LoopingAudio>(), true);
    (void)registered;
}

// The copy finds its own body in Awake, and starts with no loop, a zero ratio and a zero count.
LoopingAudio::LoopingAudio(const LoopingAudio& other)
    : Engine::SceneComponent(other),
      _loopingAudio(other._loopingAudio),
      _velocityRange(other._velocityRange),
      _pitchRange(other._pitchRange),
      _maxVolume(other._maxVolume),
      _rollOffSoundLength(other._rollOffSoundLength),
      _entity(other._entity) {}

void LoopingAudio::Awake() { _rigidbody = GetComponent<Engine::RigidBody>(); }

void LoopingAudio::ApplyRatio() const {
    // The roll-off may take the ratio below 0 for a frame: the source clamps the volume, the pitch clamps t.
    _audioEntity.SetVolume(_volumeRatio * _maxVolume);
    _audioEntity.SetPitch(Verrin::Common::Lerp(_pitchRange, _volumeRatio));
}

void LoopingAudio::Update() {
    const Engine::RigidBody* body = _rigidbody.Get();
    if (body == nullptr) return;
    const float speed = body->velocity().magnitude();
    const float deltaTime = Engine::Time::deltaTime();

    if (speed > _velocityRange.min) {
        if (!_audioEntity.IsValid()) {
            Verrin::Audio::AudioAsset* asset = _loopingAudio.Get();
            if (asset == nullptr) return;
            // The object's entity, which it gets as its behaviour wakes, after the fields were set.
            if (_entity.IsNull()) Verrin::Entities::TryGetEntity(sceneObject(), _entity);
            _audioEntity = AudioClipComponentExtensions::AsNewEntity(*asset)
                               .WithLooping(true)
                               .WithPosition(transform().position())
                               .WithParent(&transform())
                               .SpawnedBy(_entity);
        }
        // With the default ranges a speed of 6.25 gives (6.25 - 3) / 6.5 = 0.5, so half of
        // _maxVolume and a pitch of 1.05.
        _volumeRatio = Verrin::Common::InverseLerp(_velocityRange, speed);
        if (_audioEntity.IsValid()) ApplyRatio();
        return;
    }

    if (!_audioEntity.IsValid()) return;
    if (_volumeRatio > 0.0f) {
        // At the default 2 per second a ratio of 0.5 is gone after 0.25 s, long before the loop is
        // stopped.
        _volumeRatio -= deltaTime * _rollOffSoundLength;
        ApplyRatio();
    } else {
        _audioEntity.SetVolume(0.0f);
    }
    _timer += deltaTime;
    if (_timer > TimeUntilStopSound) {
        _timer = 0.0f;
        _audioEntity.Stop();
        // Dropping the entity lets the next fast frame make a new loop.
        _audioEntity = AudioEntity();
    }
}

} // namespace WildWeave
