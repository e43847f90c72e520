/*
 * Brings several signals together in ToggleMicrophone, which updates the session record and the
 * static voice gate. Awake handles a permission that is already held, the two event subscriptions
 * handle a permission or consent given later, and OnApplicationFocus compares the permission with
 * the gate. References must be in place before Awake, which already reads the user and the
 * session.
 */
#include "game/speech/MicrophoneActivityHandler.h"

#include "engine/di/Injector.h"
#include "engine/scene/ComponentTypes.h"
#include "game/save/MicrophoneSettingsSessionSaveData.h"
#include "game/speech/SpeechMicInput.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/hierarchy/UserEntities.h"
#include "packages/speech/MicrophoneEvents.h"
#include "packages/speech/MicrophonePermission.h"
#include "packages/speech/VoiceUserComponents.h"

namespace Verrin::WildWeave::Speech {

using Entities::Events::EntityEvents;
using Verrin::Speech::MicrophonePermission;

MicrophoneActivityHandler::MicrophoneActivityHandler() {
    static const bool registered = (Engine::ComponentTypes::Register<MicrophoneActivityHandler>(), true);
    (void)registered;
}

void MicrophoneActivityHandler::InjectMembers(Engine::DI::Injector& in) {
    in.Optional(_userEntities);
    in.Optional(_session);
}

void MicrophoneActivityHandler::SetReferences(Entities::Entity user,
                                              std::shared_ptr<Save::MicrophoneSettingsSessionSaveData> session) {
    _userEntity = user;
    _session = std::move(session);
}

// An injected user wins over the one from SetReferences. It is looked up at each call, so a user
// entity that is filled in later is picked up.
Entities::Entity MicrophoneActivityHandler::User() const {
    if (_userEntities != nullptr && !_userEntities->User.IsNull()) return _userEntities->User;
    return _userEntity;
}

void MicrophoneActivityHandler::ToggleMicrophone(bool isActive) {
    // Without a session record the gate is still switched; just the note in the record is skipped.
    if (_session != nullptr) _session->SetMicrophoneCanBeUsed(isActive);
    SpeechMicInput::SetIsActive(isActive);
}

void MicrophoneActivityHandler::Awake() {
    // The blocker is set whether or not the permission is granted.
    if (const Entities::Entity user = User(); !user.IsNull()) user.Set(Verrin::Speech::VoiceMagicBlockerComponent{});
    if (MicrophonePermission::HasPermission()) ToggleMicrophone(true);
}

void MicrophoneActivityHandler::OnEnable() {
    // The flag pairs subscriptions with removals, so a repeated enable cannot make one event call
    // the handler twice.
    if (_subscribed) return;
    _subscribed = true;
    EntityEvents::SubscribeTo<Verrin::Speech::MicPermissionGrantedEvent>(
        Engine::Action::From<&MicrophoneActivityHandler::OnMayUseMicrophone>(this));
    EntityEvents::SubscribeTo<Verrin::Speech::UserConsentedMicUsageEvent>(
        Engine::Action::From<&MicrophoneActivityHandler::OnMayUseMicrophone>(this));
}

void MicrophoneActivityHandler::OnDisable() {
    if (!_subscribed) return;
    _subscribed = false;
    EntityEvents::UnsubscribeFrom<Verrin::Speech::MicPermissionGrantedEvent>(
        Engine::Action::From<&MicrophoneActivityHandler::OnMayUseMicrophone>(this));
    EntityEvents::UnsubscribeFrom<Verrin::Speech::UserConsentedMicUsageEvent>(
        Engine::Action::From<&MicrophoneActivityHandler::OnMayUseMicrophone>(this));
}

void MicrophoneActivityHandler::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) return;
    const bool granted = MicrophonePermission::HasPermission();
    // Toggles on a mismatch alone: with permission granted and the gate already on, a return of
    // focus writes nothing to the session record.
    if (granted && !SpeechMicInput::IsActive()) ToggleMicrophone(true);
    else if (!granted && SpeechMicInput::IsActive()) ToggleMicrophone(false);
}

} // namespace Verrin::WildWeave::Speech
