/*
 * Registers the copy function with the first instance and carries the skull reference through
 * cloning in two steps, copy and then remap.
 */
#include "game/tower/GameManager.h"

#include "engine/scene/ComponentRemap.h"
#include "engine/scene/ComponentTypes.h"

namespace WildWeave {

GameManager::GameManager() {
    static const bool registered = (Engine::ComponentTypes::Register<GameManager>(&GameManager::CopyFields), true);
    (void)registered;
}

void GameManager::CopyFields(const GameManager& from, GameManager& to) { to._referenceManager = from._referenceManager; }

// The copied handle still names the source's skull until the remap replaces it.
void GameManager::OnAfterClone(const Engine::ComponentRemap& remap) {
    _referenceManager.REF_Skull = remap.Map(_referenceManager.REF_Skull.Get());
}

} // namespace WildWeave
