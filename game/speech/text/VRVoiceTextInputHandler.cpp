/*
 * Turns a press into an open keyboard, and that keyboard's submitted text into a
 * UserFinishedSpeakingEvent. OnEnable hooks both listeners, OnTypeToTalk keeps the id that Show
 * returns, and OnSubmitted takes only text carrying that id. The references must be set before the
 * object becomes active, because Awake and OnEnable both decide by _inputAction.
 */
#include "game/speech/text/VRVoiceTextInputHandler.h"

#include "engine/di/Injector.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/text/Unicode.h"
#include "packages/common/timing/DelayedInvoke.h"
#include "packages/common/timing/VerrinTime.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/input/actions/InputActionIds.h"
#include "packages/speech/SpeechEvents.h"

namespace Verrin::WildWeave::Speech {

using Entities::Events::EntityEvents;
using Verrin::Speech::UserFinishedSpeakingEvent;
using Verrin::Speech::UserSpeakType;

namespace {
void RaiseTyped(const std::string& sentence) {
    EntityEvents::Invoke(UserFinishedSpeakingEvent{sentence, UserSpeakType::Keyboard});
}
} // namespace

VRVoiceTextInputHandler::VRVoiceTextInputHandler() {
    // The static initialiser runs the registration once, at the first construction; the comma
    // expression only gives it a value to store.
    static const bool registered =
        (Engine::ComponentTypes::Register<VRVoiceTextInputHandler>(&VRVoiceTextInputHandler::CopyFields), true);
    (void)registered;
}

void VRVoiceTextInputHandler::CopyFields(const VRVoiceTextInputHandler& from, VRVoiceTextInputHandler& to) {
    // Only the services are copied. _keyboardID and _subscribed stay the copy's own, so it
    // subscribes for itself and ignores the source's keyboard.
    to._inputAction = from._inputAction;
    to._keyboard = from._keyboard;
    to._micSaveData = from._micSaveData;
}

void VRVoiceTextInputHandler::InjectMembers(Engine::DI::Injector& in) {
    in.Optional(_inputAction, Engine::DI::BindingId(Input::InputActionIds::TypeToTalk));
    in.Optional(_keyboard);
    in.Optional(_micSaveData);
}

void VRVoiceTextInputHandler::Awake() {
    if (_inputAction == nullptr) SetEnabled(false);
}

void VRVoiceTextInputHandler::OnEnable() {
    if (_subscribed || _inputAction == nullptr) return;
    _subscribed = true;
    _inputAction->AddListenerOnDown(Input::BooleanInputEventHandler::From<&VRVoiceTextInputHandler::OnTypeToTalk>(this),
                                    Input::InputSource::Any);
    if (_keyboard != nullptr)
        _keyboard->SubscribeSubmittedEvent(
            Input::OnScreenKeyboardSubmittedHandler::From<&VRVoiceTextInputHandler::OnSubmitted>(this));
}

void VRVoiceTextInputHandler::OnDisable() {
    if (!_subscribed) return;
    _subscribed = false;
    // _subscribed is set only once the action was found, so no null check is needed. The delegates
    // are built from the same method and object as in OnEnable, which is how the listeners are
    // matched.
    _inputAction->RemoveListenerOnDown(
        Input::BooleanInputEventHandler::From<&VRVoiceTextInputHandler::OnTypeToTalk>(this), Input::InputSource::Any);
    if (_keyboard != nullptr)
        _keyboard->UnsubscribeSubmittedEvent(
            Input::OnScreenKeyboardSubmittedHandler::From<&VRVoiceTextInputHandler::OnSubmitted>(this));
}

void VRVoiceTextInputHandler::OnTypeToTalk(Input::IInputAction_Boolean&, Input::InputSource) {
    // The setting is read at each press, so a change takes effect without enabling the handler
    // again.
    if (_micSaveData == nullptr || !_micSaveData->VoiceTextboxEnabled()) return;
    if (_keyboard == nullptr || _keyboard->IsOpen()) return;
    _keyboardID = _keyboard->Show("", "", Input::ScreenRectInt{});
}

void VRVoiceTextInputHandler::OnSubmitted(int32_t id, const std::string& text) {
    // The id is not cleared after a submission, so further text under the same id is accepted
    // until Show returns a new one.
    if (id != _keyboardID) return;
    // "  Make It BIGGER \n" becomes "make it bigger". Text of blanks alone becomes an empty
    // sentence and is still raised.
    std::string sentence(Engine::Unicode::Trim(Engine::Unicode::ToLowerInvariant(text)));
    if (Common::VerrinTime::IsPaused()) {
        // The timer stands still while paused, so the sentence arrives just after the pause.
        Common::DelayedInvoke::DelayUnscaled(
            Engine::Action::FromLambda(this, [sentence = std::move(sentence)] { RaiseTyped(sentence); }), PausedDelay);
        // The sentence has been moved into the delayed action, so falling through would raise a
        // moved-from string as well.
        return;
    }
    RaiseTyped(sentence);
}

} // namespace Verrin::WildWeave::Speech
