#pragma once
// The skull's welcome, once per game process, when the tower scene first comes up.
//
// As it begins (Start) the manager runs one timed sequence. Nothing in a scene other than "Main" that was
// not loaded by a LoadTowerSceneEvent, nor once this process has welcomed. Otherwise it waits
// _timeBeforeStarting seconds of game time, then:
// - a new player (the startup record's HasGivenFirstIntroduction unset) hears _firstTimeWelcomeAudio and
//   the flag is set, unless the skull is speaking then: nothing is said and the flag stays unset;
// - a returning player gets TriggerWelcomeBehavior of the first offered behaviour (highest priority, the
//   earliest offered among equals). With none offered the chance is kept for a later tower scene.
// Either way but the last, the process counts as welcomed (shared by all managers).
//
// Lines are sound entities spoken by the entity of the manager's object. Needs, injected: StartupSaveData;
// optional: LoadTowerSceneEvent. Main thread only.
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneComponent.h"
#include "game/flow/events/SceneEvents.h"
#include "game/save/StartupSaveData.h"
#include "game/skull/welcome/IWelcomeBehavior.h"
#include "packages/audio/AudioAsset.h"
#include "packages/entities/core/Entity.h"

namespace WildWeave {

class BonewickWelcomeManager final : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    BonewickWelcomeManager();
    static void CopyFields(const BonewickWelcomeManager& from, BonewickWelcomeManager& to);

    void InjectMembers(Engine::DI::Injector& in) override;

    // Lists the behaviour (an engine object) by descending priority, after those of equal priority;
    // nothing when it is listed already, whatever its priority.
    void EnableWelcomeBehavior(IWelcomeBehavior& behavior, int32_t priority);
    void DisableWelcomeBehavior(IWelcomeBehavior& behavior);

    // Whether this process has still to welcome the player. Tests set it for a new process.
    static bool& IsStartOfSession() noexcept;

    // Editor data.
    float _timeBeforeStarting = 3.0f;
    Engine::Handle<Verrin::Audio::AudioAsset> _firstTimeWelcomeAudio;

    // Set by injection; tests set them directly.
    std::shared_ptr<Verrin::WildWeave::Save::StartupSaveData> _startupSaveData;
    std::shared_ptr<Verrin::WildWeave::LoadTowerSceneEvent> _sceneEvent;

protected:
    void Awake() override;
    void Start() override;

private:
    struct Entry {
        int32_t Priority = 0;
        Engine::Ref<IWelcomeBehavior> Behavior; // a destroyed one is never called
    };

    Engine::Routine Welcome();

    std::vector<Entry> _enabledWelcomeBehaviors;
    Verrin::Entities::Entity _entity;
};

} // namespace WildWeave
