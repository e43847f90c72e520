#pragma once
// Eases its audio source's pitch towards a point of a range picked by how fast a transform moves.
#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/Transform.h"
#include "packages/common/math/Range.h"

namespace Verrin::Audio {

class VelocityBasedPitch : public Engine::SceneComponent {
public:
    Engine::Handle<Engine::Transform> _transformToTrack;
    Common::Range _velocityThreshold{1.0f, 5.0f};    // limits 0 to 10
    Common::Range _pitchMinMax{0.01f, 3.0f};      // limits 0 to 3
    float _lerpSpeed = 5.0f;
    Engine::Handle<Engine::AudioSource> _audioSource;
    Engine::Vector3 _lastPos{};

protected:
    void Awake() override;
    void FixedUpdate() override;
};

} // namespace Verrin::Audio
