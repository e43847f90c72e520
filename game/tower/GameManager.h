#pragma once
// The scene's game manager, as much as other folders use of it: the one instance of the loaded scenes
// (GameManager::Instance()), whose references hold the scene's skull. Main thread only.
#include "engine/core/Handle.h"
#include "game/skull/Skull.h"
#include "packages/common/scene-objects/Singleton.h"

namespace WildWeave {

class GameManager final : public Verrin::Common::Singleton<GameManager> {
public:
    GameManager();
    static void CopyFields(const GameManager& from, GameManager& to);
    void OnAfterClone(const Engine::ComponentRemap& remap) override;

    // The scene's skull; null when it has none or it is gone. Editor data.
    Skull* skull() const noexcept { return _skull.Get(); }
    void SetSkull(Skull* skull) { _skull = skull; }

private:
    Engine::Handle<Skull> _skull;
};

} // namespace WildWeave
