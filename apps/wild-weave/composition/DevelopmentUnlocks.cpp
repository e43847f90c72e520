#include "apps/wild-weave/composition/DevelopmentUnlocks.h"

#include <algorithm>
#include <memory>

#include "engine/core/Handle.h"
#include "engine/di/DiContainer.h"
#include "engine/platform/Permission.h"
#include "engine/runtime/GameRuntime.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/save/MicSaveData.h"
#include "game/save/MicrophoneSettingsSessionSaveData.h"
#include "game/save/SceneProgressionSaveData.h"
#include "game/save/VoiceDisclaimerSaveData.h"
#include "game/scavenger/ForceEquipWearableEvent.h"
#include "game/scavenger/IEquippableSlotComponent.h"
#include "game/scavenger/RingOfVoice.h"
#include "game/scavenger/WearableObject.h"
#include "game/tower-services/debug/ProgressUnlocks.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/hierarchy/UserEntities.h"
#include "packages/speech/MicrophoneEvents.h"
#include "packages/speech/VoiceUserComponents.h"
#include "packages/unlockables/Unlockable.h"
#include "packages/unlockables/UnlockableSaveData.h"
#include "packages/unlockables/UnlockablesManager.h"

namespace WildWeave {

namespace {

using Verrin::Entities::Entity;

// The scene's voice ring put on the player's left ring finger, as a forced put-on does; false when
// it is worn already, or there is no ring or no free finger slot on that hand yet.
bool PutOnTheVoiceRing(const Verrin::Entities::UserEntities& users) {
    const std::vector<Scavenger_Update::RingOfVoice*> rings = Engine::SceneManager::FindObjectsOfType<Scavenger_Update::RingOfVoice>();
    if (rings.empty()) return false;
    const Engine::Handle<Scavenger_Update::WearableObject> wearable(rings.front()->sceneObject().GetComponent<Scavenger_Update::WearableObject>());
    if (wearable.Get() == nullptr || wearable.Get()->IsBeingWorn() || wearable.Get()->WearableEntity().IsNull()) return false;
    std::vector<Entity> below;
    if (!users.LeftHand.IsNull()) users.LeftHand.GetAllChildrenRecursively(below);
    const auto slot = std::ranges::find_if(below, [](Entity e) {
        return e.Has<Scavenger_Update::FingerEquippableSlotComponent>() && !Scavenger_Update::WearableObject::IsSlotOccupied(e);
    });
    if (slot == below.end()) return false;
    Verrin::Entities::Events::EntityEvents::Invoke(Scavenger_Update::ForceEquipWearableEvent(*slot), wearable.Get()->WearableEntity(),
                                                   Entity::Null);
    return wearable.Get() != nullptr && wearable.Get()->IsBeingWorn();
}

} // namespace

std::vector<std::string> UnlockForDevelopment() {
    std::vector<std::string> unlocked;
    Engine::DI::DiContainer* scene = Engine::GameRuntime::ActiveSceneContainer();
    if (scene == nullptr) return unlocked;
    const auto users = scene->TryResolve<Verrin::Entities::UserEntities>();
    const Entity user = users != nullptr ? users->User : Entity::Null;
    const bool voiceMagicBlocked = !user.IsNull() && user.Has<Verrin::Speech::VoiceMagicBlockerComponent>();
    if (const auto areas = scene->TryResolve<Verrin::WildWeave::Save::SceneProgressionSaveData>();
        areas != nullptr && ::WildWeave::TowerServices::UnlockEveryArea(*areas))
        unlocked.emplace_back("every area (scene progression)");
    if (const auto microphone = scene->TryResolve<Verrin::WildWeave::Save::MicSaveData>();
        microphone != nullptr && ::WildWeave::TowerServices::FinishVoiceTutorial(*microphone))
        unlocked.emplace_back("the voice tutorial (counted as finished)");
    using Verrin::Unlockables::UnlockablesManager;
    // The manager keeps its record in the project context (the runner hands it the scenes' record).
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
    // Voice interaction as the disclaimer's "Allow" gives it, on a machine whose microphone the game may
    // use (a stored consent without that permission would be withdrawn as the ring goes on).
    Engine::Permission::SetAuthorized(Engine::Permission::Microphone, true);
    if (const auto session = scene->TryResolve<Verrin::WildWeave::Save::MicrophoneSettingsSessionSaveData>())
        session->SetMicrophoneCanBeUsed(true);
    if (const auto consent = scene->TryResolve<Verrin::WildWeave::Save::VoiceDisclaimerSaveData>();
        consent != nullptr && !consent->UserConsented()) {
        consent->SetUserConsented(true);
        Verrin::Entities::Events::EntityEvents::Invoke(Verrin::Speech::UserConsentedMicUsageEvent{});
        unlocked.emplace_back("voice interaction (the microphone consent)");
    }
    if (users != nullptr && PutOnTheVoiceRing(*users)) unlocked.emplace_back("the voice ring (worn on the left ring finger)");
    // The ring lifts the block as it comes alive; without a ring (or a hand for it) it is lifted here.
    if (voiceMagicBlocked) {
        if (user.Has<Verrin::Speech::VoiceMagicBlockerComponent>()) user.Remove<Verrin::Speech::VoiceMagicBlockerComponent>();
        unlocked.emplace_back("voice magic (spoken commands and spells)");
    }
    return unlocked;
}

} // namespace WildWeave
