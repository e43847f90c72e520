#pragma once
// A looping sound that follows the speed of the rigid body on this object: above the velocity range's
// minimum the loop plays (made on the first fast frame, under this transform, spawned by `_entity`, its object's entity when none is given)
// with volume and pitch set from the speed's place in the range. Slower, the volume ratio falls by
// _rollOffSoundLength per second, and the loop is stopped once the slow frames add up to more than
// TimeUntilStopSound; the count is not reset by speeding up again.
#include "engine/core/Handle.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneComponent.h"
#include "game/entities/AudioEntity.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/math/Range.h"
#include "packages/entities/core/Entity.h"

namespace WildWeave {

class LoopingAudio : public Engine::SceneComponent {
public:
    static constexpr float TimeUntilStopSound = 3.0f;

    LoopingAudio();
    // A copy takes the settings only: the original's loop stays the original's.
    LoopingAudio(const LoopingAudio& other);

    Engine::Handle<Verrin::Audio::AudioAsset> _loopingAudio;
    Verrin::Common::Range _velocityRange{3.0f, 9.5f};
    Verrin::Common::Range _pitchRange{0.8f, 1.3f};
    float _maxVolume = 1.0f;
    float _rollOffSoundLength = 2.0f;
    Verrin::Entities::Entity _entity;

    const AudioEntity& Loop() const noexcept { return _audioEntity; }
    float VolumeRatio() const noexcept { return _volumeRatio; }

protected:
    void Awake() override;
    void Update() override;

private:
    void ApplyRatio() const;

    AudioEntity _audioEntity;
    float _timer = 0.0f;
    float _volumeRatio = 0.0f;
    Engine::Handle<Engine::RigidBody> _rigidbody;
};

} // namespace WildWeave
