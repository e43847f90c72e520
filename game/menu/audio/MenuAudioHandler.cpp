/*
 * Turns UI events caught at the document root into short sounds and drives the ambience source
 * from the menu's open state. The UI callbacks go through Play, which keeps the shared cooldown
 * and hands the clip to the spawner. The ambience has two ways in, the delayed routine begun in
 * Start and the component events subscribed in OnEnable; both end in FadeAmbience, which owns the
 * single running tween. _hasStarted keeps an opening before Start from touching the source, and
 * _hasPlayed decides between playing and resuming.
 */
#include "game/menu/audio/MenuAudioHandler.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/uitk/Button.h"
#include "engine/uitk/DropdownField.h"
#include "engine/uitk/Slider.h"
#include "engine/uitk/TabView.h"
#include "engine/uitk/Toggle.h"
#include "engine/uitk/UIDocument.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"

namespace Verrin::Menu {

using Entities::Events::EntityEventListenerDelegateExtensions;
namespace UI = Engine::UIElements;

namespace {

template <class TEvent>
using UiCallback = Engine::Delegate<void(TEvent&)>;

bool IsTabHeader(const UI::VisualElement* element) {
    return element != nullptr && element->ClassListContains(UI::Tab::tabHeaderUssClassName);
}

// A null element fails each cast and IsTabHeader accepts null, so an event without a target is
// simply not hoverable.
bool IsHoverable(UI::VisualElement* element) {
    return dynamic_cast<UI::Button*>(element) != nullptr || dynamic_cast<UI::Slider*>(element) != nullptr ||
           dynamic_cast<UI::Toggle*>(element) != nullptr || dynamic_cast<UI::DropdownField*>(element) != nullptr ||
           IsTabHeader(element);
}

} // namespace

void MenuAudioHandler::Awake() {
    // Taken before the headset check, because the ambience runs in the headset too.
    _ambience = sceneObject().GetComponent<Engine::AudioSource>();
    if (_userInfo != nullptr && _userInfo->IsVR()) return;
    auto* document = sceneObject().GetComponent<UI::UIDocument>();
    UI::VisualElement* root = document == nullptr ? nullptr : document->rootVisualElement();
    if (root == nullptr) return;
    // Held weakly so that OnDestroy can tell whether the root still exists; after the early
    // returns above it stays empty and there is nothing to undo.
    _root = root->self();
    constexpr auto down = UI::TrickleDown::TrickleDown;
    root->RegisterCallback(UiCallback<UI::MouseEnterEvent>::From<&MenuAudioHandler::OnMouseEnter>(this), down);
    root->RegisterCallback(UiCallback<UI::FocusEvent>::From<&MenuAudioHandler::OnFocus>(this), down);
    root->RegisterCallback(UiCallback<UI::PointerDownEvent>::From<&MenuAudioHandler::OnPointerDown>(this), down);
    root->RegisterCallback(UiCallback<UI::NavigationSubmitEvent>::From<&MenuAudioHandler::OnSubmit>(this), down);
}

void MenuAudioHandler::OnDestroy() {
    auto root = _root.lock();
    if (root == nullptr) return;
    constexpr auto down = UI::TrickleDown::TrickleDown;
    // A callback is matched by its delegate and phase, so these calls mirror the registrations in
    // Awake.
    root->UnregisterCallback(UiCallback<UI::MouseEnterEvent>::From<&MenuAudioHandler::OnMouseEnter>(this), down);
    root->UnregisterCallback(UiCallback<UI::FocusEvent>::From<&MenuAudioHandler::OnFocus>(this), down);
    root->UnregisterCallback(UiCallback<UI::PointerDownEvent>::From<&MenuAudioHandler::OnPointerDown>(this), down);
    root->UnregisterCallback(UiCallback<UI::NavigationSubmitEvent>::From<&MenuAudioHandler::OnSubmit>(this), down);
}

void MenuAudioHandler::OnMouseEnter(UI::MouseEnterEvent& uiEvent) {
    if (IsHoverable(uiEvent.target())) Play(_hoverAudio);
}

void MenuAudioHandler::OnFocus(UI::FocusEvent&) { Play(_navigateAudio); }

void MenuAudioHandler::OnPointerDown(UI::PointerDownEvent& uiEvent) {
    UI::VisualElement* target = uiEvent.target();
    if (target != nullptr && (IsTabHeader(target) || IsTabHeader(target->parent()))) Play(_navigateAudio);
}

void MenuAudioHandler::OnSubmit(UI::NavigationSubmitEvent&) { Play(_submitAudio); }

void MenuAudioHandler::Play(const Engine::Handle<Audio::AudioAsset>& asset) {
    const float now = Engine::Time::unscaledTime();
    // With a cooldown of 0.25 s, a sound at 10.0 s blocks requests until 10.25 s, and one at
    // exactly 10.25 s passes.
    if (now < _timeOfNextAllowedAudio) return;
    if (Audio::AudioAsset* audio = asset.Get(); audio != nullptr && _audioSpawner != nullptr) {
        const Audio::AudioClipData data = audio->GetAudioClipData();
        _audioSpawner->PlayClipAt(data.AudioClip.Get(), transform().position(), data.Volume, data.AudioGroup, 0.0f,
                                  data.Pitch, data.SpatialBlend, -1.0f, 1.0f, 500.0f, false, data.CustomMixerGroup.Get(),
                                  true);
    }
    // Set even when the asset or the spawner is missing, so a request that made no sound also
    // holds back the next ones.
    _timeOfNextAllowedAudio = now + _hoverCooldown;
}

void MenuAudioHandler::Start() { StartRoutine(StartAmbience()); }

Engine::Routine MenuAudioHandler::StartAmbience() {
    if (Engine::AudioSource* source = _ambience.Get()) source->SetIgnoreListenerPause(true);
    // Set before the wait, so from here on OnMenuOpened handles an opening itself.
    _hasStarted = true;
    co_yield Engine::WaitForSecondsRealtime{AmbienceStartDelay};
    // With the menu closed, _hasPlayed stays false and the first opening starts the track.
    if (!IsMenuOpen()) co_return;
    Engine::AudioSource* source = _ambience.Get();
    if (source == nullptr) co_return;
    source->Play();
    _hasPlayed = true;
    FadeAmbience(_menuAmbianceVolume, AmbienceStartFade, Engine::Ease::InSine, false);
}

void MenuAudioHandler::OnEnable() {
    // Remembered apart from _entity, which SetServices can replace while enabled, so that
    // OnDisable unsubscribes from the entity that was subscribed.
    _subscribedEntity = _entity;
    if (_subscribedEntity.IsNull()) return;
    EntityEventListenerDelegateExtensions::SubscribeTo<&MenuAudioHandler::OnMenuOpened>(_subscribedEntity, this);
    EntityEventListenerDelegateExtensions::SubscribeTo<&MenuAudioHandler::OnMenuClosed>(_subscribedEntity, this);
}

void MenuAudioHandler::OnDisable() {
    if (_subscribedEntity.IsNull()) return;
    EntityEventListenerDelegateExtensions::UnsubscribeFrom<&MenuAudioHandler::OnMenuOpened>(_subscribedEntity, this);
    EntityEventListenerDelegateExtensions::UnsubscribeFrom<&MenuAudioHandler::OnMenuClosed>(_subscribedEntity, this);
    _subscribedEntity = Entities::Entity::Null;
}

void MenuAudioHandler::OnMenuOpened(Entities::Events::EntityComponentAddedEvent<MenuOpenComponent>&) {
    if (!_hasStarted) return;
    Engine::AudioSource* source = _ambience.Get();
    if (source == nullptr) return;
    // Silenced before the new tween is made, so the fade climbs from 0 even when it cuts into a
    // closing fade that still stood at, say, 0.15.
    source->SetVolume(0.0f);
    if (_hasPlayed) {
        source->UnPause();
    } else {
        source->Play();
        // Once it has played, a later opening resumes it rather than starting it over.
        _hasPlayed = true;
    }
    FadeAmbience(_menuAmbianceVolume, AmbienceOpenFade, Engine::Ease::InSine, false);
}

void MenuAudioHandler::OnMenuClosed(Entities::Events::EntityComponentRemovedEvent<MenuOpenComponent>&) {
    FadeAmbience(0.0f, AmbienceCloseFade, Engine::Ease::OutSine, true);
}

void MenuAudioHandler::FadeAmbience(float volume, float duration, Engine::Ease ease, bool pauseAtEnd) {
    // Killed first, so that two tweens do not pull at the volume together and a closing fade cut
    // short by a reopening does not go on to pause the source.
    if (_fade.IsActive()) _fade.Kill();
    Engine::AudioSource* source = _ambience.Get();
    if (source == nullptr) return;
    _fade = Engine::Tweens::AudioFade(*source, volume, duration);
    _fade.SetEase(ease).SetUpdate(Engine::TweenTime::Unscaled);
    if (pauseAtEnd)
        _fade.OnComplete(Engine::Action::FromLambda(this, [ambience = _ambience] {
            // The lambda holds the handle and not the pointer, so a source destroyed during the
            // fade is skipped.
            if (Engine::AudioSource* faded = ambience.Get()) faded->Pause();
        }));
}

bool MenuAudioHandler::IsMenuOpen() const { return !_entity.IsNull() && _entity.Has<MenuOpenComponent>(); }

} // namespace Verrin::Menu
