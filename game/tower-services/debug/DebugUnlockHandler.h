#pragma once
// Answers the developer tools' unlock requests while enabled (heard in the After band):
// - UnlockTowerEvent: every area (all SceneProgression flags) and the voice tutorial counted as
//   finished. The tower's recipes and hidden items have no records in this build, so nothing else.
// - UnlockWWEvent: 40 levels completed on mural 0 and every rocket. Magic powers keep no unlock record
//   of their own in this build, so nothing more.
// - UnlockStickersEvent: UnlockablesManager::UnlockAll().
// The records come from the scene's container; a record it lacks is skipped. The next general save
// writes them. Main thread only.
#include <cstdint>
#include <memory>

#include "engine/di/Injector.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "game/mural/types/LevelProgressionSaveData.h"
#include "game/save/MicSaveData.h"
#include "game/save/RocketProgressionSaveData.h"
#include "game/save/SceneProgressionSaveData.h"
#include "game/tower-services/debug/DebugEvents.h"

namespace WildWeave::TowerServices {

class DebugUnlockHandler : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    static constexpr int32_t UnlockedMural = 0;
    static constexpr int32_t UnlockedLevels = 40;

    void InjectMembers(Engine::DI::Injector& in) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnUnlockTower(UnlockTowerEvent& request);
    void OnUnlockWW(UnlockWWEvent& request);
    void OnUnlockStickers(UnlockStickersEvent& request);

    std::shared_ptr<Verrin::WildWeave::Save::SceneProgressionSaveData> _sceneProgression;
    std::shared_ptr<Verrin::WildWeave::Save::MicSaveData> _micSaveData;
    std::shared_ptr<Verrin::WildWeave::LevelProgressionSaveData> _levelProgression;
    std::shared_ptr<Verrin::WildWeave::Save::RocketProgressionSaveData> _rocketProgression;
};

} // namespace WildWeave::TowerServices
