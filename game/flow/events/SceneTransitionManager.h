#pragma once
// The scene's end of scene changes, one per scene.
//
// Arriving: created, it clears the transition guard and mutes the listener; when the container injects
// the scene's objects it is handed the scene event that brought the player here, if any
// (InitializeSceneEvent): the first row of its table whose event type is that event's type, or failing
// that whose scene name is the active scene's, unlocks the row's areas in the scene-progression record
// and puts SceneComponent {row's ThraneScene} on the scene entity. Before its first frame the screen is
// black; 0.1 s of real time later picture and sound fade in over 1.2 s. Once a spawn point has placed
// the user (UserSpawnPointSetEvent), an arriving event with the In bit plays the teleport-in effects
// 0.3 s later (pause-aware unscaled time).
//
// Leaving: while enabled, every row's event type has a pre-listener (before the event's own
// listeners). A scene event starts the transition and sets the guard at once, so that every further
// scene event is ignored until the next scene's manager is made: with the Out bit the teleport-out
// effects and 4 s of pause-aware real time, then input off (SetUserInputEvent on the null entity),
// picture and sound fade out over 1.2 s, and 1.3 s of real time later the scene loader loads the row's
// scene with the event bound into the new scene's container under its own type and as ISceneEvent,
// beside LastScene and CourtyardAreaEventContainer. Nothing in the scene left switches input back on or
// clears the fade: the next scene's manager fades in.
//
// Bad input: an event whose scene is not registered, or whose type is not a registered scene-event
// type, is logged and ignored (no effect, no guard), so the player is never left blind and without
// input. Main thread only.
// The user rig is injected optionally: a scene without a player (a loading scene) still identifies
// itself and fades, and the teleport effects then log a warning and play nothing.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneComponent.h"
#include "game/flow/LoadSceneManager.h"
#include "game/flow/events/ISceneEvent.h"
#include "game/flow/events/ThraneScene.h"
#include "game/save/SceneProgression.h"
#include "game/save/SceneProgressionSaveData.h"
#include "game/user/UserSpawnPointSetEvent.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/assets/Prefab.h"
#include "packages/common/types/TypeReference.h"
#include "packages/entities/core/BoxedValue.h"
#include "packages/entities/core/dispatch/EntityEventsNonGeneric.h"
#include "packages/input/haptics/BaseHapticActionSO.h"
#include "packages/scene/user/IUserInfo.h"

namespace Verrin::WildWeave {

class SceneTransitionManager : public Engine::SceneComponent, public Engine::IInjectableComponent {
    friend void RegisterFlowEventsFieldTables();
public:
    static constexpr float TeleportOutWait = 4.0f;
    static constexpr float FadeDuration = 1.2f;
    static constexpr float FadeInDelay = 0.1f;
    static constexpr float LoadDelay = 1.3f;
    static constexpr float TeleportInDelay = 0.3f;

    using EventHandler = Verrin::Entities::Events::EntityEventsNonGeneric::NonGenericEntityEventHandler;

    // One row of the table: which scene an event type loads, what it unlocks and which scene it is.
    struct SceneEventPair {
        Common::TypeReference<ISceneEvent> EventType;
        std::string SceneName;
        Save::SceneProgression ScenesToUnlock = Save::SceneProgression::None;
        ::Verrin::WildWeave::ThraneScene ThraneScene = ::Verrin::WildWeave::ThraneScene::Tower;
        // The row's listener while the manager is enabled; not stored.
        SceneTransitionManager::EventHandler EventHandler;
    };

    SceneTransitionManager();
    ~SceneTransitionManager() override;
    static void CopyFields(const SceneTransitionManager& from, SceneTransitionManager& to);

    void InjectMembers(Engine::DI::Injector& in) override;
    // The event that brought the player into this scene, or null.
    void InitializeSceneEvent(std::shared_ptr<ISceneEvent> sceneEvent);

    // True from the start of a transition until the next scene's manager is made.
    static bool IsTransitioning() noexcept;
    const std::shared_ptr<ISceneEvent>& SceneEvent() const noexcept { return _sceneEvent; }

    // Editor data. Setting the table while enabled moves the listeners to the new rows.
    void SetSceneEventPairs(std::vector<SceneEventPair> pairs);
    const std::vector<SceneEventPair>& SceneEventPairs() const noexcept { return _sceneEventPairs; }
    void SetTeleportEffects(Common::Prefab teleportEffect, Common::Prefab postTeleportEffect);
    void SetTeleportHaptics(Input::BaseHapticActionSO<>* haptics) { _teleportHaptics = haptics; }
    void SetTeleportAudio(Audio::AudioAsset* teleportOut, Audio::AudioAsset* teleportIn);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void OnInjected();
    void OnSceneEvent(Verrin::Entities::BoxedValue& entityEvent, const std::string& sceneName);
    void OnUserSpawnPointSet(User::UserSpawnPointSetEvent& entityEvent);
    Engine::Routine FadeIn();
    Engine::Routine Transition(std::string sceneName, TeleportEffectType teleportEffect,
                               LoadSceneManager::BindingsMethod extraBindings);
    void TeleportOutEffects();
    void TeleportInEffects();
    Engine::SceneObject* RigRoot() const;

    std::vector<SceneEventPair> _sceneEventPairs;
    Common::Prefab _teleportEffect;
    Common::Prefab _postTeleportEffect;
    Engine::Handle<Input::BaseHapticActionSO<>> _teleportHaptics;
    Engine::Handle<Audio::AudioAsset> _teleportOutAudioEffect;
    Engine::Handle<Audio::AudioAsset> _teleportInAudioEffect;

    std::shared_ptr<Scene::User::IUserInfo> _userInfo;
    Engine::Ref<LoadSceneManager> _loadSceneManager;
    std::shared_ptr<Save::SceneProgressionSaveData> _sceneProgressionSaveData;
    std::shared_ptr<ISceneEvent> _sceneEvent;
    bool _listening = false;

};

} // namespace Verrin::WildWeave
