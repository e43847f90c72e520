/*
 * Records each clue change and tells the listeners, and binds one shared instance of each
 * scavenger state type.
 */
#include "game/scavenger/ScavengerManager.h"

#include <memory>

#include "engine/core/MainThread.h"
#include "engine/di/DiContainer.h"

namespace Scavenger_Update {

void ScavengerManager::RevealClue(ScavengerClue previous, ScavengerClue next) {
    WW_ASSERT_MAIN_THREAD("ScavengerManager::RevealClue");
    // Both fields are set before the handlers run, so one that reads NextClue() already gets the
    // new clue.
    _previousClue = previous;
    _nextClue = next;
    _clueRevealed.Invoke(previous, next);
}

void ScavengerInstaller::InstallBindings() {
    Container().Bind<ScavengerManager>().FromInstance(std::make_shared<ScavengerManager>());
    Container().Bind<ScavengerClueCanyon>().FromInstance(std::make_shared<ScavengerClueCanyon>());
}

} // namespace Scavenger_Update
