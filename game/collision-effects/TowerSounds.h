#pragma once
// A one-shot sound at a point through the pooled audio player, as the tower's props play theirs: fully
// spatial, on the effects group, heard out to 30 m. Nothing plays without a player or a clip.
#include "engine/audio/AudioClip.h"
#include "engine/math/Vector3.h"
#include "packages/audio/AudioSpawner.h"

namespace Verrin::WildWeave::Rendering {

inline constexpr float TowerSoundMaxDistance = 30.0f;

void PlayTowerClipAt(Audio::AudioSpawner* player, Engine::AudioClip* clip, Engine::Vector3 at, float volume, float startTime,
                     float pitch);

} // namespace Verrin::WildWeave::Rendering
