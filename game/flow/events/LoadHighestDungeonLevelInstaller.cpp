/*
 * Turns saved progress on one mural into a ready-made dungeon event and binds it in the container,
 * so that its users need not work out the level themselves.
 */
#include "game/flow/events/LoadHighestDungeonLevelInstaller.h"

#include <algorithm>

#include "engine/base/Exceptions.h"
#include "engine/di/DiContainer.h"
#include "engine/di/Injector.h"
#include "game/flow/events/SceneEvents.h"

namespace Verrin::WildWeave {

void LoadHighestDungeonLevelInstaller::InjectMembers(Engine::DI::Injector& in) { in(_progressionSaveData); }

void LoadHighestDungeonLevelInstaller::InstallBindings() {
    MuralSO* mural = _mural.Get();
    if (mural == nullptr) throw Engine::NullReferenceException("The highest-dungeon-level installer has no mural set.");
    // Without a progression record the choice falls back to level 1.
    const int32_t next = _progressionSaveData != nullptr ? _progressionSaveData->GetLastIncompleteLevel(mural->ID()) : 1;
    LoadDungeonSceneEvent sceneEvent(mural, next, TeleportEffectType::In);
    // The lower bound last: a mural capped below 1 still binds level 1.
    sceneEvent.Level = std::max(1, std::min(next, mural->MaxLevel()));
    Container().Bind<LoadDungeonSceneEvent>().WithId(HighestLevelId).FromInstance(std::move(sceneEvent));
}

} // namespace Verrin::WildWeave
