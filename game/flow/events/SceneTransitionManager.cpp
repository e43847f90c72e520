/*
 * Runs a scene change from end to end. While enabled, the manager listens for the event type of
 * each table row; an accepted event starts the Transition routine, which plays the teleport-out
 * effects, fades picture and sound and hands the loader the scene name with extra bindings. Those
 * bindings carry the event into the next scene, where that scene's manager receives it by
 * injection, records the scene and plays the teleport-in effects once the user's spawn point is
 * set. A flag shared by all managers blocks further events from acceptance until the next Awake.
 */
#include "game/flow/events/SceneTransitionManager.h"

#include <utility>

#include "engine/audio/AudioListener.h"
#include "engine/core/EngineState.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/di/DiContainer.h"
#include "engine/di/Injector.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "game/concepts/events/SetUserInputEvent.h"
#include "game/entities/AudioClipComponentExtensions.h"
#include "game/flow/events/CourtyardAreaEventContainer.h"
#include "game/flow/events/LastScene.h"
#include "game/flow/events/SceneComponent.h"
#include "game/flow/events/SceneEventTypes.h"
#include "packages/common/timing/DelayedInvoke.h"
#include "packages/common/timing/VerrinTime.h"
#include "packages/entities-spawning/PrefabEntityContext.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/scene/fade/ScreenFade.h"

namespace Verrin::WildWeave {

namespace {
// Shared by every manager: one transition at a time.
struct SceneTransitionState {
    bool isTransitioning = false;
};

// Held in the engine state and not in a manager, because the manager that sets the flag belongs to
// the scene being left and the one that clears it in Awake to the scene entered.
bool& Transitioning() {
    return Engine::EngineState::Get<SceneTransitionState>(Engine::TeardownRank::LiveObjects).isTransitioning;
}
} // namespace

bool SceneTransitionManager::IsTransitioning() noexcept { return Transitioning(); }

using Entities::BoxedValue;
using Entities::Entity;
using Entities::Events::EntityEvents;
using Entities::Events::EntityEventsNonGeneric;

SceneTransitionManager::SceneTransitionManager() {
    static const bool registered =
        (Engine::ComponentTypes::Register<SceneTransitionManager>(&SceneTransitionManager::CopyFields), true);
    (void)registered;
}

// Also freed without its disable callback (an engine reset): it must not stay subscribed.
SceneTransitionManager::~SceneTransitionManager() { OnDisable(); }

// Copies the editor data only; the listening flag and the injected members stay the target's own.
void SceneTransitionManager::CopyFields(const SceneTransitionManager& from, SceneTransitionManager& to) {
    to._sceneEventPairs = from._sceneEventPairs;
    // A copied handler would still point at the source manager and its row, so the copy starts
    // with none and OnEnable makes its own.
    for (SceneEventPair& pair : to._sceneEventPairs) pair.EventHandler = {};
    to._teleportEffect = from._teleportEffect;
    to._postTeleportEffect = from._postTeleportEffect;
    to._teleportHaptics = from._teleportHaptics;
    to._teleportOutAudioEffect = from._teleportOutAudioEffect;
    to._teleportInAudioEffect = from._teleportInAudioEffect;
}

void SceneTransitionManager::InjectMembers(Engine::DI::Injector& in) {
    in.Optional(_userInfo);
    in(_loadSceneManager);
    in(_sceneProgressionSaveData);
    // Bound by the transition that led here. A scene entered in another way may have none, and
    // InitializeSceneEvent then goes by the scene's name.
    in.Optional(_sceneEvent);
    in.PostInject(this, &SceneTransitionManager::OnInjected);
}

void SceneTransitionManager::OnInjected() { InitializeSceneEvent(_sceneEvent); }

// Finds the table row for the scene just entered, first by the type of the event that led here,
// then by the active scene's name. The type goes first because several rows may lead to one scene
// with different unlocks. In both searches the first matching row wins.
void SceneTransitionManager::InitializeSceneEvent(std::shared_ptr<ISceneEvent> sceneEvent) {
    WW_ASSERT_MAIN_THREAD("SceneTransitionManager::InitializeSceneEvent");
    _sceneEvent = std::move(sceneEvent);
    const Engine::Scene* active = Engine::SceneManager::GetActiveScene();
    const SceneEventPair* match = nullptr;
    for (const SceneEventPair& pair : _sceneEventPairs) {
        if (_sceneEvent != nullptr && _sceneEvent->EventType() == pair.EventType.Type()) {
            match = &pair;
            break;
        }
    }
    if (match == nullptr && active != nullptr)
        for (const SceneEventPair& pair : _sceneEventPairs)
            if (pair.SceneName == active->name()) {
                match = &pair;
                break;
            }
    // Without a row nothing is unlocked and the scene entity is left as it was; the event itself
    // is already stored for the teleport-in effects.
    if (match == nullptr) return;
    if (_sceneProgressionSaveData != nullptr) _sceneProgressionSaveData->Unlock(match->ScenesToUnlock);
    Entity::Scene().AddOrReplace(::Verrin::WildWeave::SceneComponent{match->ThraneScene});
}

void SceneTransitionManager::SetSceneEventPairs(std::vector<SceneEventPair> pairs) {
    const bool listening = _listening;
    // The live handlers hold pointers to rows of the old vector, so they must be unsubscribed
    // before it is replaced. OnEnable then subscribes the new rows, but only if the manager was
    // listening before.
    if (listening) OnDisable();
    _sceneEventPairs = std::move(pairs);
    // Drops handlers that came in with the rows, so that a filled handler always means a
    // subscription made by this manager.
    for (SceneEventPair& pair : _sceneEventPairs) pair.EventHandler = {};
    if (listening) OnEnable();
}

void SceneTransitionManager::SetTeleportEffects(Common::Prefab teleportEffect, Common::Prefab postTeleportEffect) {
    _teleportEffect = std::move(teleportEffect);
    _postTeleportEffect = std::move(postTeleportEffect);
}

void SceneTransitionManager::SetTeleportAudio(Audio::AudioAsset* teleportOut, Audio::AudioAsset* teleportIn) {
    _teleportOutAudioEffect = teleportOut;
    _teleportInAudioEffect = teleportIn;
}

void SceneTransitionManager::Awake() {
    // A successful transition leaves the flag set, so the new scene's manager clears it here;
    // without this no later scene event would be accepted. The volume starts at zero for Start to
    // raise.
    Transitioning() = false;
    Engine::AudioListener::SetVolume(0.0f);
}

void SceneTransitionManager::OnEnable() {
    // A second call would overwrite the stored handlers and leave the first subscriptions
    // impossible to remove.
    if (_listening) return;
    _listening = true;
    for (SceneEventPair& pair : _sceneEventPairs) {
        const Engine::TypeId type = pair.EventType.Type();
        if (type.IsNull()) {
            Engine::Log::Warning("The scene transitions have a row for '" + pair.SceneName + "' without an event type (" +
                                     pair.EventType.SerializedTypeName() + "); it loads nothing.",
                                 this);
            // The row's handler stays empty, which tells OnDisable that there is nothing to
            // unsubscribe.
            continue;
        }
        // The pointer goes into the handler, so the vector must not grow or be reassigned while
        // the manager listens; SetSceneEventPairs stops listening first for this reason.
        SceneEventPair* row = &pair;
        // Keyed by the row, so that each row's listener is its own.
        pair.EventHandler = EventHandler::FromLambda(
            row, [this, row](BoxedValue& entityEvent, Entity, Entity) { OnSceneEvent(entityEvent, row->SceneName); });
        EntityEventsNonGeneric::SubscribeToPre(type, pair.EventHandler);
    }
    EntityEvents::Implement<&SceneTransitionManager::OnUserSpawnPointSet>(this, 0);
}

// Also called by the destructor and by SetSceneEventPairs; the listening flag makes a repeated
// call do nothing.
void SceneTransitionManager::OnDisable() {
    if (!_listening) return;
    _listening = false;
    for (SceneEventPair& pair : _sceneEventPairs) {
        if (pair.EventHandler) EntityEventsNonGeneric::UnsubscribeFromPre(pair.EventType.Type(), pair.EventHandler);
        pair.EventHandler = {};
    }
    EntityEvents::Unimplement<&SceneTransitionManager::OnUserSpawnPointSet>(this);
}

void SceneTransitionManager::Start() {
    // 1 is the fully faded value, which FadeIn later runs down to 0. The volume tween has the same
    // delay and duration as the picture's fade, so both return together, and both run on real time
    // whatever the game's time scale.
    ScreenFade::SetFadeValue(1.0f);
    StartRoutine(FadeIn());
    Engine::Tweens::ListenerVolume(1.0f, FadeDuration)
        .SetDelay(FadeInDelay)
        .SetUpdate(Engine::TweenTime::Unscaled)
        .SetTarget(&sceneObject());
}

Engine::Routine SceneTransitionManager::FadeIn() {
    co_yield Engine::WaitForSecondsRealtime{FadeInDelay};
    ScreenFade::FadeIn(FadeDuration, 1.0f, 0.0f);
}

// Checks everything that can refuse the event before the shared flag is set, so a refused event
// leaves the way open for the next one. Events that arrive during a transition are dropped, not
// queued.
void SceneTransitionManager::OnSceneEvent(BoxedValue& entityEvent, const std::string& sceneName) {
    if (Transitioning()) return;
    const SceneEventTypes::Entry* type = SceneEventTypes::Find(entityEvent.Type());
    if (type == nullptr) {
        Engine::Log::Error("The scene event '" + Engine::TypeRegistry::FullName(entityEvent.Type()) +
                               "' is not a registered scene-event type; no scene is loaded.",
                           this);
        return;
    }
    if (!Engine::SceneManager::IsSceneRegistered(sceneName)) {
        Engine::Log::Error("The scene event '" + Engine::TypeRegistry::FullName(entityEvent.Type()) + "' leads to the scene '" +
                               sceneName + "', which is not registered; the player stays.",
                           this);
        return;
    }
    const ISceneEvent& sceneEvent = type->AsSceneEvent(entityEvent);
    const Engine::Scene* active = Engine::SceneManager::GetActiveScene();
    std::string lastScene = active != nullptr ? active->name() : std::string();
    // Set now, not after the teleport-out wait: an event during the wait must start no second transition.
    Transitioning() = true;
    // The bindings run during the load, after this call has returned, so the lambda owns all it
    // needs: a clone of the event, the name of the scene left and the binding function. It
    // captures nothing of the manager, which belongs to the scene being left.
    LoadSceneManager::BindingsMethod extraBindings =
        [box = entityEvent.Clone(), lastScene = std::move(lastScene), bind = type->BindInto](Engine::DI::DiContainer& c) {
            bind(c, box);
            c.Bind<LastScene>().FromInstance(LastScene{lastScene});
            c.Bind<CourtyardAreaEventContainer>().FromInstance(CourtyardAreaEventContainer{box});
        };
    if (!StartRoutine(Transition(sceneName, sceneEvent.TeleportEffect(), std::move(extraBindings)))) {
        Engine::Log::Error("The scene transitions on '" + sceneObject().name() + "' could not start the change to '" +
                               sceneName + "'.",
                           this);
        // No routine runs that could lead to a new scene and its Awake, so the flag is cleared
        // here; otherwise it would block every later event.
        Transitioning() = false;
    }
}

// The parameters are taken by value because the routine goes on after OnSceneEvent has returned; a
// reference to the row's scene name could dangle if the table were replaced during a wait.
Engine::Routine SceneTransitionManager::Transition(std::string sceneName, TeleportEffectType teleportEffect,
                                                   LoadSceneManager::BindingsMethod extraBindings) {
    if (HasFlag(teleportEffect, TeleportEffectType::Out)) {
        TeleportOutEffects();
        co_yield Common::VerrinTime::WaitForSecondsRealtime(TeleportOutWait);
    }
    // Raised only after the teleport-out wait; without the Out flag there is no such wait and the
    // change begins here.
    EntityEvents::Invoke(::WildWeave::SetUserInputEvent{false});
    ScreenFade::FadeOut(FadeDuration, 0.0f, 1.0f);
    Engine::Tweens::ListenerVolume(0.0f, FadeDuration).SetUpdate(Engine::TweenTime::Unscaled).SetTarget(&sceneObject());
    // The picture and volume fades run on during this wait, so LoadDelay must be at least
    // FadeDuration if the load is to begin behind a fully faded screen.
    co_yield Engine::WaitForSecondsRealtime{LoadDelay};
    // Looked up after the waits and not before, since the loader may have gone in the meantime.
    LoadSceneManager* loader = _loadSceneManager.Get();
    if (loader == nullptr) {
        Engine::Log::Error("The scene transitions have no scene loader: '" + sceneName + "' is not loaded.", this);
        co_return;
    }
    loader->LoadScene(sceneName, std::move(extraBindings));
}

Engine::SceneObject* SceneTransitionManager::RigRoot() const {
    return _userInfo != nullptr ? _userInfo->GameObject() : nullptr;
}

void SceneTransitionManager::TeleportOutEffects() {
    Engine::SceneObject* root = RigRoot();
    const Scene::User::IUserHead* head = _userInfo != nullptr ? _userInfo->Head() : nullptr;
    // A head can only come from a user info that is set, so past this test the scale can be read
    // from it without a further check.
    if (root == nullptr || head == nullptr) {
        Engine::Log::Warning("The scene transitions find no user rig: no teleport-out effects.", this);
    } else {
        if (_teleportEffect)
            Entities::Spawning::PrefabComponentExtensions::AsNewEntity(_teleportEffect)
                .WithParent(&root->transform())
                .WithPosition(head->Transform().position())
                .WithLocalScale(_userInfo->Scale())
                .SpawnedBy(Entity::Null);
        if (Audio::AudioAsset* audio = _teleportOutAudioEffect.Get())
            ::WildWeave::AudioClipComponentExtensions::AsNewEntity(*audio)
                .WithPosition(root->transform().position())
                .SpawnedBy(Entity::Null);
    }
    // Outside the rig check, so the haptics play on both hands even when no rig was found.
    if (Input::BaseHapticActionSO<>* haptics = _teleportHaptics.Get()) {
        haptics->Execute(Input::InputSource::LeftHand);
        haptics->Execute(Input::InputSource::RightHand);
    }
}

void SceneTransitionManager::OnUserSpawnPointSet(User::UserSpawnPointSetEvent&) {
    // This is the event that led into the present scene, not one that asks to leave it. Without an
    // event, or without its In flag, the arrival has no effects.
    if (_sceneEvent == nullptr || !HasFlag(_sceneEvent->TeleportEffect(), TeleportEffectType::In)) return;
    // The delayed call is not cancelled when the manager goes; the handle then yields null and the
    // call does nothing.
    const Engine::Handle<SceneTransitionManager> self(this);
    Common::DelayedInvoke::DelayUnscaled(Engine::Action::FromLambda(this,
                                                                    [self] {
                                                                        if (SceneTransitionManager* manager = self.Get())
                                                                            manager->TeleportInEffects();
                                                                    }),
                                         TeleportInDelay);
}

void SceneTransitionManager::TeleportInEffects() {
    Engine::SceneObject* root = RigRoot();
    const Scene::User::IUserHead* head = _userInfo != nullptr ? _userInfo->Head() : nullptr;
    if (root == nullptr || head == nullptr) {
        Engine::Log::Warning("The scene transitions find no user rig: no teleport-in effects.", this);
        return;
    }
    // The floor point below the head: the head's world position less its local height. In an
    // unscaled rig, a head at world height 11.7 with local height 1.7 gives 10.0; x and z stay
    // those of the head.
    Engine::Vector3 floor = head->Transform().position();
    floor.y -= head->Transform().localPosition().y;
    if (_postTeleportEffect)
        Entities::Spawning::PrefabComponentExtensions::AsNewEntity(_postTeleportEffect)
            .KeepPrefabLocalTransform()
            .WithPosition(floor)
            .SpawnedBy(Entity::Null);
    // The sound is parented to the rig and follows the player, while the visual effect above gets
    // no parent and stays where the player arrived.
    if (Audio::AudioAsset* audio = _teleportInAudioEffect.Get())
        ::WildWeave::AudioClipComponentExtensions::AsNewEntity(*audio)
            .WithPosition(floor)
            .WithParent(&root->transform())
            .SpawnedBy(Entity::Null);
}

} // namespace Verrin::WildWeave
