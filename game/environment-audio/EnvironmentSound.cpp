/*
 * Chains position and spawner onto a new sound entity, returning before the asset is dereferenced
 * when there is none.
 */
#include "game/environment-audio/EnvironmentSound.h"

#include "game/entities/AudioClipComponentExtensions.h"

namespace WildWeave {

void EnvironmentSound::SpawnAt(Verrin::Audio::AudioAsset* asset, Engine::Vector3 position,
                               Verrin::Entities::Entity source) {
    if (asset == nullptr) return;
    AudioClipComponentExtensions::AsNewEntity(*asset).WithPosition(position).SpawnedBy(source);
}

} // namespace WildWeave
