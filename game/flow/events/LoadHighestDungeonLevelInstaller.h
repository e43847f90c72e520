#pragma once
// Binds, under the id "HighestLevel", the dungeon scene event of its mural's first level not yet
// completed: the level-progression record's next level, clamped to 1 .. the mural's MaxLevel (never
// below 1, also for a mural capped at 0), with the In teleport effect. Installing without a mural
// throws NullReferenceException naming the installer. Main thread only.
#include <memory>

#include "engine/core/Handle.h"
#include "engine/di/Installer.h"
#include "game/mural/types/LevelProgressionSaveData.h"
#include "game/mural/types/MuralSO.h"

namespace Verrin::WildWeave {

class LoadHighestDungeonLevelInstaller : public Engine::DI::Installer {
public:
    static constexpr const char* HighestLevelId = "HighestLevel";

    void InjectMembers(Engine::DI::Injector& in) override;
    void InstallBindings() override;

    // Editor data.
    void SetMural(MuralSO* mural) { _mural = mural; }

private:
    Engine::Handle<MuralSO> _mural;
    std::shared_ptr<LevelProgressionSaveData> _progressionSaveData;
};

} // namespace Verrin::WildWeave
