#pragma once
// A mural's dungeon as a place: the mural's first level not yet completed (LoadDungeonSceneEvent with
// InAndOut), or, once every level of the mural is done (the level is above its MaxLevel), a fresh level
// of the endless dungeon (LoadRandomDungeonSceneEvent::RandomLevel). The level-progression record is
// injected. Generate throws NullReferenceException without a mural or a record. Main thread only.
#include <memory>
#include <utility>

#include "engine/core/Handle.h"
#include "game/mural/types/LevelProgressionSaveData.h"
#include "game/mural/types/MuralSO.h"
#include "game/voice/teleport/ISceneEventGenerator.h"

namespace Verrin::WildWeave::Voice {

class DungeonSceneEventGenerator final : public ISceneEventGenerator {
public:
    DungeonSceneEventGenerator() = default;
    explicit DungeonSceneEventGenerator(MuralSO* mural) : _mural(mural) {}

    SceneEventBox Generate() override;
    void InjectMembers(Engine::DI::Injector& in) override;

    // Editor data.
    void SetMural(MuralSO* mural) { _mural = mural; }
    void SetProgressionSaveData(std::shared_ptr<LevelProgressionSaveData> record) { _progressionSaveData = std::move(record); }

private:
    Engine::Handle<MuralSO> _mural;
    std::shared_ptr<LevelProgressionSaveData> _progressionSaveData;
};

} // namespace Verrin::WildWeave::Voice
