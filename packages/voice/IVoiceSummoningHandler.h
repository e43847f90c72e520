#pragma once
// The summoning service: brings an object template into the world in front of the player, as the
// spoken "summon" does, at the template's summoning cost unless a cost is given.
#include <optional>

#include "packages/common/assets/Prefab.h"

namespace Verrin::Voice {

class IVoiceSummoningHandler {
public:
    virtual ~IVoiceSummoningHandler() = default;

    virtual void SpawnPrefab(const Common::Prefab& prefabToSpawn, std::optional<float> overrideCost = std::nullopt) = 0;

protected:
    IVoiceSummoningHandler() = default;
    IVoiceSummoningHandler(const IVoiceSummoningHandler&) = default;
    IVoiceSummoningHandler& operator=(const IVoiceSummoningHandler&) = default;
};

} // namespace Verrin::Voice
