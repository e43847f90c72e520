/*
 * Lets a press activate the crystal only after an unbroken hold, while each press still clicks.
 * Awake finds the push button, the grabbable and the entity; enabling hooks three handlers to the
 * first two and disabling takes them off again. The grab handlers start and cancel a delay routine
 * whose one result is `_canPress`, and the press handler reads that flag to decide whether to
 * raise the event.
 */
#include "game/dungeon/vocryst/VocrystButtonPress.h"

#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/dungeon/vocryst/VocrystActivateEvent.h"
#include "game/entities/AudioClipComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEventInvokeBuilder.h"
#include "packages/entities/proxies/EntityBehavior.h"

namespace Verrin::WildWeave::TESSERA::Rodivezer::Archetypes::Observer_Prison::Props::Grenade::Vocryst::Code {

using ::Verrin::Interaction::Interactables::GrabEventHandler;

VocrystButtonPress::VocrystButtonPress() {
    // The function-local static makes the registration run once, with the first button
    // constructed, however many follow.
    static const bool registered = (Engine::ComponentTypes::Register<VocrystButtonPress>(&VocrystButtonPress::CopyFields), true);
    (void)registered;
}

// Also freed without its disable callback (an engine reset): it must not stay subscribed.
VocrystButtonPress::~VocrystButtonPress() { OnDisable(); }

void VocrystButtonPress::CopyFields(const VocrystButtonPress& from, VocrystButtonPress& to) {
    // Only the editor data is copied. The handles found in Awake, the subscription flag and a
    // running delay belong to the source's own place in the scene.
    to._canPressDelay = from._canPressDelay;
    to._buttonPressAudio = from._buttonPressAudio;
}

void VocrystButtonPress::Awake() {
    _button = sceneObject().GetComponent<::WildWeave::PushButton>();
    _grabbable = sceneObject().GetComponentInParent<::Verrin::Interaction::Interactables::Grabbable>(true);
    // With no proxy up the parents `_entity` keeps its default value.
    if (auto* proxy = sceneObject().GetComponentInParent<::Verrin::Entities::EntityBehavior>(true)) _entity = proxy->Entity();
}

void VocrystButtonPress::OnEnable() {
    // Guards against adding the handlers twice, which would make one press count as two.
    if (_subscribed) return;
    _subscribed = true;
    if (auto* button = _button.Get()) button->PressedEvent().Add(::WildWeave::ButtonEventHandler::DelegateType::From<&VocrystButtonPress::OnPressed>(this));
    if (auto* grabbable = _grabbable.Get()) {
        grabbable->SubscribeStartGrabEvent(GrabEventHandler::From<&VocrystButtonPress::OnStartGrab>(this));
        grabbable->SubscribeStopGrabEvent(GrabEventHandler::From<&VocrystButtonPress::OnStopGrab>(this));
    }
}

void VocrystButtonPress::OnDisable() {
    // The flag lets the destructor call this after an ordinary disable without removing anything a
    // second time.
    if (!_subscribed) return;
    _subscribed = false;
    // Built from the same method and object as in OnEnable, so that it names the handler added
    // there.
    if (auto* button = _button.Get()) button->PressedEvent().Remove(::WildWeave::ButtonEventHandler::DelegateType::From<&VocrystButtonPress::OnPressed>(this));
    if (auto* grabbable = _grabbable.Get()) {
        grabbable->UnsubscribeStartGrabEvent(GrabEventHandler::From<&VocrystButtonPress::OnStartGrab>(this));
        grabbable->UnsubscribeStopGrabEvent(GrabEventHandler::From<&VocrystButtonPress::OnStopGrab>(this));
    }
    // Its routine stops with it; a grab after the next enable starts a fresh delay.
    _canPressRoutine = {};
    // A crystal still held across a disable and enable must be grabbed anew before its button can
    // activate it.
    _canPress = false;
}

void VocrystButtonPress::OnStartGrab(::Verrin::Interaction::Interactables::IGrabbable&, ::Verrin::Interaction::Handlers::IGrabHandler&) {
    // An older delay left running would set `_canPress` too early for the new grab.
    StopRoutine(_canPressRoutine);
    _canPressRoutine = StartRoutine(AllowPressAfterDelay());
}

void VocrystButtonPress::OnStopGrab(::Verrin::Interaction::Interactables::IGrabbable&, ::Verrin::Interaction::Handlers::IGrabHandler&) {
    // Stopping the routine matters as much as clearing the flag: a delay still pending would
    // otherwise allow presses on a crystal already let go.
    StopRoutine(_canPressRoutine);
    _canPressRoutine = {};
    _canPress = false;
}

Engine::Routine VocrystButtonPress::AllowPressAfterDelay() {
    // With the default 0.5, a press 0.4 seconds after the grab only clicks and one after 0.6
    // seconds activates.
    co_yield Engine::WaitForSeconds{_canPressDelay};
    _canPress = true;
}

void VocrystButtonPress::OnPressed(::WildWeave::PushButton&) {
    // The click comes before the check, so a press that activates nothing is still heard; without
    // a sound asset it is skipped.
    if (::Verrin::Audio::AudioAsset* click = _buttonPressAudio.Get())
        ::WildWeave::AudioClipComponentExtensions::AsNewEntity(*click).WithPosition(transform().position()).SpawnedBy(_entity);
    if (_canPress && !_hasPressed) _entity.Event(VocrystActivateEvent{}).FromSelf().Invoke();
}

} // namespace Verrin::WildWeave::TESSERA::Rodivezer::Archetypes::Observer_Prison::Props::Grenade::Vocryst::Code
