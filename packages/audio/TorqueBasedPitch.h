#pragma once
// Eases its audio source's pitch towards a point of a range picked by how fast a transform turns.
#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/Transform.h"
#include "packages/common/math/Range.h"

namespace Verrin::Audio {

class TorqueBasedPitch : public Engine::SceneComponent {
public:
    Engine::Handle<Engine::Transform> _transformToTrack;
    Common::Range _angularVelocityThreshold{1.0f, 6.0f};    // limits 0 to 10
    Common::Range _pitchMinMax{0.5f, 1.0f};      // limits 0 to 3
    float _lerpSpeed = 5.0f;
    Engine::Handle<Engine::AudioSource> _audioSource;
    Engine::Quaternion _lastRot{};

protected:
    void Awake() override;
    void FixedUpdate() override;
};

} // namespace Verrin::Audio
