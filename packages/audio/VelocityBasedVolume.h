#pragma once
// Eases its audio source's volume towards a point of a range picked by how fast a transform moves,
// scaled by a maximum that fades in on creation (and in or out on request).
#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "packages/common/math/Range.h"

namespace Verrin::Audio {

class VelocityBasedVolume : public Engine::SceneComponent {
public:
    // Tween the maximum to 1 or to 0 over _fadeInOutDuration seconds.
    void FadeInVolume();
    void FadeOutVolume();

    Engine::Handle<Engine::Transform> _transformToTrack;
    Common::Range _velocityThreshold{1.0f, 5.0f};    // limits 0 to 10
    Common::Range _volumeMinMax{0.0f, 1.0f};      // limits 0 to 1
    float _lerpSpeed = 5.0f;
    float _fadeInOutDuration = 2.0f;
    Engine::Handle<Engine::AudioSource> _audioSource;
    Engine::Vector3 _lastPos{};
    float _maxAudioVolume = 0.0f;

private:
    void FadeTo(float end);
    Engine::Tween _fade;

protected:
    void Awake() override;
    void FixedUpdate() override;
};

} // namespace Verrin::Audio
