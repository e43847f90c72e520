#include "apps/wild-weave/composition/DevelopmentUnlocks.h"

#include <memory>

#include "engine/core/Handle.h"
#include "engine/di/DiContainer.h"
#include "engine/runtime/GameRuntime.h"
#include "game/save/MicSaveData.h"
#include "game/save/SceneProgression.h"
#include "game/save/SceneProgressionSaveData.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/hierarchy/UserEntities.h"
#include "packages/speech/VoiceUserComponents.h"
#include "packages/unlockables/Unlockable.h"
#include "packages/unlockables/UnlockableSaveData.h"
#include "packages/unlockables/UnlockablesManager.h"

namespace WildWeave {

std::vector<std::string> UnlockForDevelopment() {
    std::vector<std::string> unlocked;
    Engine::DI::DiContainer* scene = Engine::GameRuntime::ActiveSceneContainer();
    if (scene == nullptr) return unlocked;
    using Verrin::WildWeave::Save::SceneProgression;
    if (const auto areas = scene->TryResolve<Verrin::WildWeave::Save::SceneProgressionSaveData>();
        areas != nullptr && !areas->IsUnlocked(SceneProgression::All)) {
        areas->Unlock(SceneProgression::All);
        unlocked.emplace_back("every area (scene progression)");
    }
    if (const auto microphone = scene->TryResolve<Verrin::WildWeave::Save::MicSaveData>();
        microphone != nullptr && !microphone->TutorialFinished()) {
        microphone->SetTutorialFinished(true);
        unlocked.emplace_back("the voice tutorial (counted as finished)");
    }
    using Verrin::Unlockables::UnlockablesManager;
    // The manager keeps its record in the project context; where the records are the scenes' alone
    // (as in the runner) there is none to unlock into.
    Engine::DI::DiContainer* project = Engine::GameRuntime::ProjectContainer();
    if (project != nullptr && project->TryResolve<Verrin::Unlockables::UnlockableSaveData>() != nullptr) {
        const std::vector<Engine::Handle<Verrin::Unlockables::Unlockable>> all = UnlockablesManager::Unlockables();
        for (const Engine::Handle<Verrin::Unlockables::Unlockable>& unlockable : all) {
            if (UnlockablesManager::IsUnlocked(unlockable)) continue;
            UnlockablesManager::Unlock(unlockable);
            if (const Verrin::Unlockables::Unlockable* asset = unlockable.Get())
                unlocked.push_back("the unlockable \"" + asset->ID() + "\"");
        }
    }
    if (const auto users = scene->TryResolve<Verrin::Entities::UserEntities>()) {
        const Verrin::Entities::Entity user = users->User;
        if (!user.IsNull() && user.Has<Verrin::Speech::VoiceMagicBlockerComponent>()) {
            user.Remove<Verrin::Speech::VoiceMagicBlockerComponent>();
            unlocked.emplace_back("voice magic (spoken commands and spells)");
        }
    }
    return unlocked;
}

} // namespace WildWeave
