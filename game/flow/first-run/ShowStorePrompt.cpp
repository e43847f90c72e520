/*
 * Works out once per run whether the player has enough unlockables, then decides whether a trigger
 * may begin its wait. Awake stores the answer in a record held by the engine state and shared by
 * all triggers; Start reads it back, checks the startup record and the scene entity, and only then
 * starts Wait. Both save records must be injected before Awake and Start, which do nothing without
 * them.
 */
#include "game/flow/first-run/ShowStorePrompt.h"

#include "engine/core/EngineState.h"
#include "engine/di/Injector.h"
#include "engine/scene/ComponentTypes.h"
#include "game/flow/events/SceneComponent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"

namespace Verrin::WildWeave::FirstRun {

namespace {
struct ShowStorePromptStaticState {
    // Empty means that no trigger has counted yet, which is not the same as a stored false.
    std::optional<bool> hasFulfilledEnoughUnlockables;
};

ShowStorePromptStaticState& ShowStorePromptStatics() {
    return Engine::EngineState::Get<ShowStorePromptStaticState>(Engine::TeardownRank::LiveObjects);
}
} // namespace

std::optional<bool> ShowStorePrompt::HasFulfilledEnoughUnlockables() noexcept {
    return ShowStorePromptStatics().hasFulfilledEnoughUnlockables;
}

void ShowStorePrompt::ResetRun() noexcept { ShowStorePromptStatics().hasFulfilledEnoughUnlockables.reset(); }

ShowStorePrompt::ShowStorePrompt() {
    // The static initialiser registers the type on the first construction only; the comma operator
    // turns the call into a bool.
    static const bool registered = (Engine::ComponentTypes::Register<ShowStorePrompt>(&ShowStorePrompt::CopyFields), true);
    (void)registered;
}

void ShowStorePrompt::InjectMembers(Engine::DI::Injector& in) {
    in(_startupSaveData);
    in(_unlockableSaveData);
}

void ShowStorePrompt::Awake() {
    // The first trigger with a record decides, and later ones keep its answer. The comparison is
    // strict: 9 unlocked gives false, 10 gives true.
    if (!ShowStorePromptStatics().hasFulfilledEnoughUnlockables && _unlockableSaveData != nullptr)
        ShowStorePromptStatics().hasFulfilledEnoughUnlockables =
            _unlockableSaveData->UnlockedCount() > EnoughUnlockables;
}

void ShowStorePrompt::Start() {
    if (_startupSaveData == nullptr) return;
    const Save::StartupSaveData& startup = *_startupSaveData;
    if (startup.isFirstTimeUser || !startup.HasVisitedCourtyard || startup.HasShownStorePrompt) return;
    // An answer that is still unset counts as not enough.
    if (!ShowStorePromptStatics().hasFulfilledEnoughUnlockables.value_or(false)) return;
    Verrin::WildWeave::SceneComponent scene;
    // The flag is tested only after TryGet has succeeded, so a scene entity without the component
    // ends here.
    if (!Entities::Entity::Scene().TryGet(scene) || !scene.HasFlag(ThraneSceneMask::Courtyard)) return;
    StartRoutine(Wait());
}

Engine::Routine ShowStorePrompt::Wait() {
    _isWaiting = true;
    co_yield Engine::WaitForSeconds{WaitSeconds};
    _isWaiting = false;
}

} // namespace Verrin::WildWeave::FirstRun
