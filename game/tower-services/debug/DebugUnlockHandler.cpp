/*
 * Turns three global debug events into changes on injected save records and the unlockables
 * manager. OnEnable and OnDisable add and remove the same three handlers.
 */
#include "game/tower-services/debug/DebugUnlockHandler.h"

#include "game/tower-services/debug/ProgressUnlocks.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/unlockables/UnlockablesManager.h"

namespace WildWeave::TowerServices {

using Verrin::Entities::Events::EntityEvents;

// Optional allows a record to be absent, which is why the handlers test each pointer.
void DebugUnlockHandler::InjectMembers(Engine::DI::Injector& in) {
    in.Optional(_sceneProgression);
    in.Optional(_micSaveData);
    in.Optional(_levelProgression);
    in.Optional(_rocketProgression);
}

void DebugUnlockHandler::OnEnable() {
    EntityEvents::SubscribeTo<&DebugUnlockHandler::OnUnlockTower>(this);
    EntityEvents::SubscribeTo<&DebugUnlockHandler::OnUnlockWW>(this);
    EntityEvents::SubscribeTo<&DebugUnlockHandler::OnUnlockStickers>(this);
}

// Must mirror OnEnable, or a handler would stay subscribed after the component is disabled.
void DebugUnlockHandler::OnDisable() {
    EntityEvents::UnsubscribeFrom<&DebugUnlockHandler::OnUnlockTower>(this);
    EntityEvents::UnsubscribeFrom<&DebugUnlockHandler::OnUnlockWW>(this);
    EntityEvents::UnsubscribeFrom<&DebugUnlockHandler::OnUnlockStickers>(this);
}

// Each record is tested separately, so a missing one does not hold back the other.
void DebugUnlockHandler::OnUnlockTower(UnlockTowerEvent&) {
    if (_sceneProgression) UnlockEveryArea(*_sceneProgression);
    if (_micSaveData) FinishVoiceTutorial(*_micSaveData);
}

void DebugUnlockHandler::OnUnlockWW(UnlockWWEvent&) {
    if (_levelProgression) _levelProgression->SetLevelComplete(UnlockedMural, UnlockedLevels);
    if (_rocketProgression) _rocketProgression->UnlockAllRockets();
}

// Uses none of the injected records, so it does not depend on the scene's container.
void DebugUnlockHandler::OnUnlockStickers(UnlockStickersEvent&) { Verrin::Unlockables::UnlockablesManager::UnlockAll(); }

} // namespace WildWeave::TowerServices
