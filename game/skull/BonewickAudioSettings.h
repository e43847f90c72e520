#pragma once
// How the skull's voice sounds in the scene: the mixer snapshot used by default and the voice's
// distance fall-off. A plain record; a scene's installer binds it (BonewickAudioSettingsInstaller) for
// the skull and the audio mixer controller.
#include "engine/audio/AudioMixerSnapshot.h"
#include "engine/core/Handle.h"
#include "engine/math/AnimationCurve.h"

namespace WildWeave {

struct BonewickAudioSettings {
    Engine::Handle<Engine::AudioMixerSnapshot> DefaultAudioMixerSnapshot;
    Engine::AnimationCurve Curve;
    float MinDistance = 0.0f;
    float MaxDistance = 0.0f;
};

} // namespace WildWeave
