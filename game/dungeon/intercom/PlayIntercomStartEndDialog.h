#pragma once
// Plays the current level's intercom lines through the Intercom on the same object: on the first frame
// the start line when `_isStartTile` is set, and the end line when MuralPickedUpPlay is called (the
// scene wires it to the mural piece's pick-up) unless the intercom's entity was killed while this
// component listened. A line starts `_delayAfterEntering` seconds of game time after it was asked
// for; then this component disables itself (and stops listening for the death), so it plays one line
// per activation. MuralPickedUpPlay still works on the disabled component: the pending play runs on
// the routine host (Verrin::Common::CoroutineStarter), not on this component. KilledStop (the scene
// wires it to the intercom's death) cancels a play still waiting for its delay. The lines come from
// the scene's container (IntercomLevelAudio, bound by IntercomInstaller or IntercomEmptyInstaller);
// without a binding there are none. A line that is absent plays nothing. Main thread only.
#include <optional>

#include "engine/core/Handle.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneComponent.h"
#include "game/damage/types/HealthComponent.h"
#include "game/dungeon/IntercomAudioObject.h"
#include "game/dungeon/intercom/Intercom.h"
#include "packages/entities/core/Entity.h"

namespace Verrin::WildWeave::TESSERA::Rodivezer::Archetypes::Observer_Prison::Props::Intercom::Code {

class PlayIntercomStartEndDialog : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    PlayIntercomStartEndDialog();
    ~PlayIntercomStartEndDialog() override;
    static void CopyFields(const PlayIntercomStartEndDialog& from, PlayIntercomStartEndDialog& to);

    void InjectMembers(Engine::DI::Injector& in) override;
    // The lines when no container injects them; set before the first frame.
    void SetIntercomLevelAudio(::WildWeave::IntercomLevelAudio levelAudio) { _intercomLevelAudio = levelAudio; }

    void MuralPickedUpPlay();
    void KilledStop();

    bool isDead() const noexcept { return _isDead; }
    bool hasPendingPlay() const noexcept { return _playRoutine.IsRunning(); }

    // Editor data.
    float _delayAfterEntering = 1.5f;
    bool _isStartTile = false;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static Engine::Routine DelayedPlay(Engine::Handle<PlayIntercomStartEndDialog> self, Engine::Handle<::Verrin::Audio::AudioAsset> line,
                                       float delay);
    void StartDelayedPlay(::Verrin::Audio::AudioAsset* line);
    void OnKilled(::WildWeave::EntityKilledEvent& killed);

    std::optional<::WildWeave::IntercomLevelAudio> _intercomLevelAudio;
    Engine::Handle<Intercom> _intercom;
    ::Verrin::Entities::Entity _entity;
    ::Verrin::Entities::Entity _subscribed;
    Engine::RoutineHandle _playRoutine;
    bool _isDead = false;
};

} // namespace Verrin::WildWeave::TESSERA::Rodivezer::Archetypes::Observer_Prison::Props::Intercom::Code
