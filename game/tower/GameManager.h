#pragma once
// The scene's game manager, as much as other folders use of it: the one instance of the loaded scenes
// (GameManager::Instance()), whose reference manager holds the scene's skull. Main thread only.
#include "game/tower/ReferenceManager.h"
#include "packages/common/scene-objects/Singleton.h"

namespace WildWeave {

class GameManager final : public Verrin::Common::Singleton<GameManager> {
public:
    GameManager();
    static void CopyFields(const GameManager& from, GameManager& to);
    void OnAfterClone(const Engine::ComponentRemap& remap) override;

    ReferenceManager& referenceManager() noexcept { return _referenceManager; }
    const ReferenceManager& referenceManager() const noexcept { return _referenceManager; }

private:
    ReferenceManager _referenceManager;
};

} // namespace WildWeave
