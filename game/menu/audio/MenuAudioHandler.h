#pragma once
// The menu's sounds, on the menu's document object, which also carries the ambience's audio source.
//
// Interface sounds (flat screen only: none are registered in headset play), caught on the way down at
// the document root: the pointer entering a button, slider, toggle, drop-down or tab header plays the
// hover sound; any element gaining focus, and a pointer press on a tab header (or an element right
// under one), the navigate sound; a navigation submit the submit sound. One cooldown (unscaled time)
// is shared by all three: a sound asked for before it runs out plays nothing. Sounds play at the
// handler's position and on through the pause.
//
// The ambience ignores the listener's pause. A second (real time) after start-up it starts playing
// when the menu is open and fades in over 1.5 s; each opening fades it in from 0 over 0.15 s (resuming
// it where it stood once it has played), each closing fades it out over 1 s and pauses it at the end.
// Fades run in unscaled time (ease-in sine in, ease-out sine out); a new fade stops the running one.
// Main thread only.
#include <memory>

#include "engine/core/Handle.h"
#include "engine/di/Injector.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneComponent.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/uitk/UIEvents.h"
#include "engine/uitk/VisualElement.h"
#include "game/menu/MenuOpenComponent.h"
#include "packages/audio/AudioAsset.h"
#include "packages/audio/AudioSpawner.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentEvents.h"
#include "packages/scene/user/IUserInfo.h"

namespace Engine {
class AudioSource;
}

namespace Verrin::Menu {

void RegisterMenuAudioFieldTables();

class MenuAudioHandler : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    static constexpr float AmbienceStartDelay = 1.0f;
    static constexpr float AmbienceStartFade = 1.5f;
    static constexpr float AmbienceOpenFade = 0.15f;
    static constexpr float AmbienceCloseFade = 1.0f;

    void InjectMembers(Engine::DI::Injector& in) override {
        in(_userInfo);
        in(_entity);
        in.Optional(_audioSpawner);
    }
    // Collaborators, for code that builds the menu without a container.
    void SetServices(std::shared_ptr<Scene::User::IUserInfo> userInfo, Entities::Entity entity,
                     std::shared_ptr<Audio::AudioSpawner> audioSpawner) {
        _userInfo = std::move(userInfo);
        _entity = entity;
        _audioSpawner = std::move(audioSpawner);
    }

    // Editor data.
    Engine::Handle<Audio::AudioAsset> _hoverAudio;
    Engine::Handle<Audio::AudioAsset> _navigateAudio;
    Engine::Handle<Audio::AudioAsset> _submitAudio;
    float _hoverCooldown = 0.25f;
    float _menuAmbianceVolume = 0.3f;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnMouseEnter(Engine::UIElements::MouseEnterEvent& uiEvent);
    void OnFocus(Engine::UIElements::FocusEvent& uiEvent);
    void OnPointerDown(Engine::UIElements::PointerDownEvent& uiEvent);
    void OnSubmit(Engine::UIElements::NavigationSubmitEvent& uiEvent);
    void Play(const Engine::Handle<Audio::AudioAsset>& asset);

    void OnMenuOpened(Entities::Events::EntityComponentAddedEvent<MenuOpenComponent>& entityEvent);
    void OnMenuClosed(Entities::Events::EntityComponentRemovedEvent<MenuOpenComponent>& entityEvent);
    Engine::Routine StartAmbience();
    void FadeAmbience(float volume, float duration, Engine::Ease ease, bool pauseAtEnd);
    bool IsMenuOpen() const;

    std::shared_ptr<Scene::User::IUserInfo> _userInfo;
    Entities::Entity _entity;
    Entities::Entity _subscribedEntity;
    std::shared_ptr<Audio::AudioSpawner> _audioSpawner;
    // The root the interface sounds were registered on.
    std::weak_ptr<Engine::UIElements::VisualElement> _root;
    Engine::Handle<Engine::AudioSource> _ambience;
    Engine::Tween _fade;

    float _timeOfNextAllowedAudio = 0.0f;
    bool _hasStarted = false;
    bool _hasPlayed = false;
};

} // namespace Verrin::Menu
