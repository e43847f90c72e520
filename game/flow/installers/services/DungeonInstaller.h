#pragma once
// Binds the dungeon level a scene starts with when it is loaded without one: a LoadDungeonSceneEvent
// of the editor's mural and level with the InAndOut teleport effect (the level capped at the mural's
// MaxLevel). A container that binds that event type already (a scene transition binds the event that
// loaded the scene) keeps its own. Without a mural it logs an error and binds nothing. An installer
// component. Main thread only.
#include <cstdint>

#include "engine/core/Handle.h"
#include "engine/di/Installer.h"
#include "engine/scene/SceneComponent.h"
#include "game/mural/types/MuralSO.h"

namespace Verrin::WildWeave {

class DungeonInstaller final : public Engine::SceneComponent, public Engine::DI::Installer {
public:
    DungeonInstaller();

    void InstallBindings() override;

    // Editor data.
    void SetDefaultMural(MuralSO* mural) { _defaultMural = mural; }
    void SetDefaultLevel(int32_t level) { _defaultLevel = level; }

    static void CopyFields(const DungeonInstaller& from, DungeonInstaller& to) {
        to._defaultMural = from._defaultMural;
        to._defaultLevel = from._defaultLevel;
    }

private:
    Engine::Handle<MuralSO> _defaultMural;
    int32_t _defaultLevel = 1;
};

} // namespace Verrin::WildWeave
