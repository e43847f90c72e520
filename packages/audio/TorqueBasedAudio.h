#pragma once
// Eases one property of its audio source (the pitch, the volume) towards a point of a range picked by
// how fast a transform turns. The properties' own components name the property and its range.
#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/Transform.h"
#include "packages/common/math/Range.h"

namespace Verrin::Audio {

class TorqueBasedAudio : public Engine::SceneComponent {
public:
    Engine::Handle<Engine::Transform> _transformToTrack;
    Common::Range _angularVelocityThreshold{1.0f, 6.0f}; // limits 0 to 10
    float _lerpSpeed = 5.0f;
    Engine::Handle<Engine::AudioSource> _audioSource;
    Engine::Quaternion _lastRot{};

protected:
    void Awake() override;
    void FixedUpdate() override;

    virtual Common::Range OutputRange() const = 0;
    virtual float Read(const Engine::AudioSource& source) const = 0;
    virtual void Write(Engine::AudioSource& source, float value) const = 0;
};

} // namespace Verrin::Audio
