#pragma once
// Which tutorial posters exist yet: before its first frame each listed poster is made active exactly
// when the first level not yet completed on the mural with id 0 is at least the poster's Level, so a
// player who has completed nothing sees the posters of level 1 or lower. Without a progression record
// it changes nothing (logged). Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/di/Injector.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneObject.h"
#include "game/mural/types/LevelProgressionSaveData.h"

namespace Verrin::WildWeave {

struct UnlockablePosters {
    Engine::Handle<Engine::SceneObject> Poster;
    int32_t Level = 0;
};

class TutorialPostersUnlock : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    static constexpr int32_t MuralID = 0;

    static void CopyFields(const TutorialPostersUnlock& from, TutorialPostersUnlock& to);

    void InjectMembers(Engine::DI::Injector& in) override { in(_levelProgressionSaveData); }
    void SetServices(std::shared_ptr<LevelProgressionSaveData> levelProgressionSaveData) {
        _levelProgressionSaveData = std::move(levelProgressionSaveData);
    }

    // Editor data.
    void SetUnlockablePosters(std::vector<UnlockablePosters> posters) { _unlockablePosters = std::move(posters); }

protected:
    void Start() override;

private:
    std::vector<UnlockablePosters> _unlockablePosters;
    std::shared_ptr<LevelProgressionSaveData> _levelProgressionSaveData;
};

} // namespace Verrin::WildWeave
