// Finds the mural's level whose spawn tables place a creature, as the runner
// lays it out: the tables decide what each level holds, so a play test asks for
// the creature instead of naming a level.
#pragma once

#include <cstddef>
#include <vector>

#include "GameBoot.h"
#include "engine/scene/SceneManager.h"
#include "game/dungeon/ActiveDungeon.h"
#include "game/flow/events/SceneEvents.h"
#include "game/mural/types/MuralSO.h"
#include "packages/common/assets/AssetRegistry.h"
#include "packages/entities/core/dispatch/EntityEvents.h"

namespace GameTest {

// The booted game, with the dungeon's levels to look through.
class DungeonGame : public GameBoot {
protected:
    // Loads the mural's levels in turn from the first and stays in the first whose tables place exactly
    // `count` objects of type T (at least one when `count` is 0). Returns that level, or 0 when no level does.
    template <class T>
    static int LoadMuralLevelWith(std::size_t count = 1) {
        auto* mural = Verrin::Common::AssetRegistry::Find<Verrin::WildWeave::MuralSO>("Mural");
        if (mural == nullptr) return 0;
        for (int level = 1; level <= mural->MaxLevel(); ++level) {
            Verrin::Entities::Events::EntityEvents::Invoke(
                Verrin::WildWeave::LoadDungeonSceneEvent(mural, level, Verrin::WildWeave::TeleportEffectType::None));
            For(1.5f);
            if (!WildWeave::ActiveDungeon::IsLoaded()) continue;
            const std::size_t placed = Engine::SceneManager::FindObjectsOfType<T>().size();
            if (count == 0 ? placed > 0 : placed == count) return level;
        }
        return 0;
    }
};

} // namespace GameTest
