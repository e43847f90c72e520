/*
 * Builds the dungeon events whose values need some work: a level capped by its mural, and a random
 * seed for the endless dungeon.
 */
#include "game/flow/events/SceneEvents.h"

#include <algorithm>
#include <random>

namespace Verrin::WildWeave {

// The mural is tested before its MaxLevel is read. With MaxLevel 10, level 12 becomes 10, while -3
// stays -3.
LoadDungeonSceneEvent::LoadDungeonSceneEvent(MuralSO* mural, int32_t level, TeleportEffectType teleportEffect)
    : StoredTeleportEffectSceneEvent(teleportEffect),
      Mural(mural),
      Level(mural != nullptr ? std::min(level, mural->MaxLevel()) : level) {}

namespace {

LoadRandomDungeonSceneEvent Random(TeleportEffectType teleportEffect) {
    std::mt19937 generator(std::random_device{}());
    // Both bounds are inclusive, so the seed is never negative and never the largest int32_t.
    std::uniform_int_distribution<int32_t> seed(0, 2147483646);
    return LoadRandomDungeonSceneEvent(seed(generator), teleportEffect);
}

} // namespace

LoadRandomDungeonSceneEvent LoadRandomDungeonSceneEvent::RandomLevel() { return Random(TeleportEffectType::InAndOut); }
LoadRandomDungeonSceneEvent LoadRandomDungeonSceneEvent::RandomLevelInEffect() { return Random(TeleportEffectType::In); }
LoadRandomDungeonSceneEvent LoadRandomDungeonSceneEvent::RandomLevelNoEffect() { return Random(TeleportEffectType::None); }

} // namespace Verrin::WildWeave
