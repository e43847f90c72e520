/*
 * Gives at most one welcome per session, from a coroutine begun in Start. After a delay it either
 * says the first introduction, if the startup record lacks it, or triggers the front entry of a
 * list kept in descending priority. Other objects join and leave that list through
 * EnableWelcomeBehavior and DisableWelcomeBehavior. A static flag shared by all instances marks
 * the session as used.
 */
#include "game/skull/welcome/BonewickWelcomeManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/di/Injector.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/skull/answers/SpokenAnswer.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/speech/VoiceUserComponents.h"

namespace WildWeave {

BonewickWelcomeManager::BonewickWelcomeManager() {
    static const bool registered =
        (Engine::ComponentTypes::Register<BonewickWelcomeManager>(&BonewickWelcomeManager::CopyFields), true);
    (void)registered;
}

void BonewickWelcomeManager::CopyFields(const BonewickWelcomeManager& from, BonewickWelcomeManager& to) {
    to._timeBeforeStarting = from._timeBeforeStarting;
    to._firstTimeWelcomeAudio = from._firstTimeWelcomeAudio;
}

void BonewickWelcomeManager::InjectMembers(Engine::DI::Injector& in) {
    in(_startupSaveData);
    in.Optional(_sceneEvent);
}

// Returns a reference to a function-local static, so callers can clear it and the value outlasts
// any one component.
bool& BonewickWelcomeManager::IsStartOfSession() noexcept {
    static bool isStartOfSession = true;
    return isStartOfSession;
}

// Inserts before the first lower priority, so equals keep arrival order: adding 5 to 10, 5, 1
// places it after the existing 5. A behaviour already listed keeps its old priority.
void BonewickWelcomeManager::EnableWelcomeBehavior(IWelcomeBehavior& behavior, int32_t priority) {
    const auto listed = std::find_if(_enabledWelcomeBehaviors.begin(), _enabledWelcomeBehaviors.end(),
                                     [&](const Entry& entry) { return entry.Behavior.Get() == &behavior; });
    if (listed != _enabledWelcomeBehaviors.end()) return;
    const auto after = std::find_if(_enabledWelcomeBehaviors.begin(), _enabledWelcomeBehaviors.end(),
                                    [&](const Entry& entry) { return entry.Priority < priority; });
    _enabledWelcomeBehaviors.insert(after, Entry{priority, Engine::Ref<IWelcomeBehavior>(behavior)});
}

void BonewickWelcomeManager::DisableWelcomeBehavior(IWelcomeBehavior& behavior) {
    std::erase_if(_enabledWelcomeBehaviors, [&](const Entry& entry) { return entry.Behavior.Get() == &behavior; });
}

void BonewickWelcomeManager::Awake() {
    if (!Verrin::Entities::TryGetEntity(sceneObject(), _entity) || _entity.IsNull())
        Engine::Log::Error("The welcome on '" + sceneObject().name() + "' has no entity proxy on its object.");
}

void BonewickWelcomeManager::Start() { StartRoutine(Welcome()); }

Engine::Routine BonewickWelcomeManager::Welcome() {
    const Engine::Scene* scene = Engine::SceneManager::GetActiveScene();
    // The scene name matters only when no _sceneEvent was injected.
    if (_sceneEvent == nullptr && (scene == nullptr || scene->name() != "Main")) co_return;
    if (!IsStartOfSession()) co_return;
    // The list is read after this wait, so behaviours enabled during it still take part.
    co_yield Engine::WaitForSeconds{_timeBeforeStarting};
    if (_startupSaveData != nullptr && !_startupSaveData->HasGivenFirstIntroduction) {
        // The speaking component may be present but disabled, which counts as silent. If the
        // entity is speaking, the introduction stays unrecorded for a later session, though this
        // session is still used up.
        if (!_entity.IsNull() && !(_entity.Has<Verrin::Speech::IsSpeakingComponent>() && _entity.IsComponentEnabled<Verrin::Speech::IsSpeakingComponent>())) {
            SayAsLineOf(_entity, _firstTimeWelcomeAudio.Get());
            _startupSaveData->HasGivenFirstIntroduction = true;
        }
        IsStartOfSession() = false;
        co_return;
    }
    // Behaviours whose object is gone are passed over.
    std::erase_if(_enabledWelcomeBehaviors, [](const Entry& entry) { return entry.Behavior.Get() == nullptr; });
    // Leaves the session flag set, so a later Start in the same run can still welcome.
    if (_enabledWelcomeBehaviors.empty()) co_return;
    IsStartOfSession() = false;
    _enabledWelcomeBehaviors.front().Behavior.Get()->TriggerWelcomeBehavior();
}

} // namespace WildWeave
