#pragma once
// The voice crystal's button, on the button child of the crystal beside its PushButton. Every press
// clicks (`_buttonPressAudio` at the button, spawned by the crystal's entity); it raises
// VocrystActivateEvent on the crystal's entity only once the crystal has been held for
// `_canPressDelay` seconds of game time without being let go (and while `_hasPressed` is clear). The
// crystal's Grabbable and entity are the nearest ones up the parents; the listening lasts while the
// component is enabled, and the pending delay stops with it. Main thread only.
#include "engine/core/Handle.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneComponent.h"
#include "game/courtyard/PushButton.h"
#include "packages/audio/AudioAsset.h"
#include "packages/entities/core/Entity.h"
#include "packages/interaction/interactables/Grabbable.h"

namespace Verrin::WildWeave::TESSERA::Rodivezer::Archetypes::Observer_Prison::Props::Grenade::Vocryst::Code {

class VocrystButtonPress : public Engine::SceneComponent {
public:
    VocrystButtonPress();
    ~VocrystButtonPress() override;
    static void CopyFields(const VocrystButtonPress& from, VocrystButtonPress& to);

    bool canPress() const noexcept { return _canPress; }

    // Editor data.
    float _canPressDelay = 0.5f;
    Engine::Handle<::Verrin::Audio::AudioAsset> _buttonPressAudio;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnStartGrab(::Verrin::Interaction::Interactables::IGrabbable& grabbable, ::Verrin::Interaction::Handlers::IGrabHandler& handler);
    void OnStopGrab(::Verrin::Interaction::Interactables::IGrabbable& grabbable, ::Verrin::Interaction::Handlers::IGrabHandler& handler);
    void OnPressed(::WildWeave::PushButton& button);
    Engine::Routine AllowPressAfterDelay();

    Engine::Handle<::WildWeave::PushButton> _button;
    Engine::Handle<::Verrin::Interaction::Interactables::Grabbable> _grabbable;
    ::Verrin::Entities::Entity _entity;
    bool _hasPressed = false;
    bool _canPress = false;
    bool _subscribed = false;
    Engine::RoutineHandle _canPressRoutine;
};

} // namespace Verrin::WildWeave::TESSERA::Rodivezer::Archetypes::Observer_Prison::Props::Grenade::Vocryst::Code
