#pragma once
// The one way the environment's players start a sound entity, so that a missing collection is
// skipped the same everywhere.
#include "engine/math/Vector3.h"
#include "packages/audio/AudioAsset.h"
#include "packages/entities/core/Entity.h"

namespace WildWeave {

struct EnvironmentSound {
    // A sound entity of the asset at `position`, spawned by `source`; nothing for a null asset.
    static void SpawnAt(Verrin::Audio::AudioAsset* asset, Engine::Vector3 position, Verrin::Entities::Entity source);
};

} // namespace WildWeave
