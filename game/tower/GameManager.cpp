#include "game/tower/GameManager.h"

#include "engine/scene/ComponentRemap.h"
#include "engine/scene/ComponentTypes.h"

namespace WildWeave {

GameManager::GameManager() {
    static const bool registered = (Engine::ComponentTypes::Register<GameManager>(&GameManager::CopyFields), true);
    (void)registered;
}

void GameManager::CopyFields(const GameManager& from, GameManager& to) { to._skull = from._skull; }

void GameManager::OnAfterClone(const Engine::ComponentRemap& remap) { _skull = remap.Map(_skull.Get()); }

} // namespace WildWeave
