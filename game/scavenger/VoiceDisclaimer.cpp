/*
 * Asks the player for consent to microphone use when the voice ring is put on. OnWearablePutOn
 * recognises the ring and opens the first of a chain of dialogs; the closed handlers lead on to
 * another dialog, to the permission request, or to Consent or Deny, which write the records and
 * raise an event. _pending tells which dialog this component is waiting on, and taking the ring
 * off or disabling the component ends the wait. Separately, Update keeps the desktop cursor and
 * mouse look in step with the dialog.
 */
#include "game/scavenger/VoiceDisclaimer.h"

#include "engine/core/Log.h"
#include "engine/di/Injector.h"
#include "engine/scene/ComponentTypes.h"
#include "game/desktop/types/DisableMouseLookComponent.h"
#include "game/scavenger/RingOfVoice.h"
#include "packages/entities/components/WantToAddComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"
#include "packages/scene/platforms/PlatformSpecificObject.h"
#include "packages/speech/MicrophoneEvents.h"
#include "packages/speech/MicrophonePermission.h"

namespace Scavenger_Update {

using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEventListenerDelegateExtensions;
using Verrin::Entities::Events::EntityEvents;
using Verrin::Speech::MicrophonePermission;
using Verrin::WildWeave::DisableMouseLookComponent;
using Verrin::WildWeave::PlatformSpecificObject;
using Closed = Verrin::UI::UserClosedDialogEventHandler;

namespace {
void RegisterVoiceDisclaimerCopy() {
    static const bool registered = (Engine::ComponentTypes::Register<VoiceDisclaimer>(&VoiceDisclaimer::CopyFields), true);
    (void)registered;
}
} // namespace

VoiceDisclaimer::VoiceDisclaimer() { RegisterVoiceDisclaimerCopy(); }

void VoiceDisclaimer::CopyFields(const VoiceDisclaimer& from, VoiceDisclaimer& to) {
    to._ignorePlatformMask = from._ignorePlatformMask;
    to._consentDialog = from._consentDialog;
    to._permissionWarningDialog = from._permissionWarningDialog;
    to._userHasDeniedDialog = from._userHasDeniedDialog;
}

void VoiceDisclaimer::InjectMembers(Engine::DI::Injector& in) {
    in(_saveData);
    in(_entity);
    in(_microphoneSettingsSessionSaveData);
    in.Optional(_indirectInteractionHandler);
    in.Optional(_dialogService);
    in.Optional(_cursor);
}

// The instance id gives each instance a key of its own, so ReleaseCursor removes only the lock
// this one set.
std::string VoiceDisclaimer::CursorKey() const { return "VoiceDisclaimer#" + std::to_string(GetInstanceID()); }

// Looks the service up on first use and keeps the reference after the first success.
// RemoveDialogHandlers and UpdateCursor read _dialog directly, so they see null until a dialog was
// first needed.
Verrin::UI::IDialog* VoiceDisclaimer::DialogService() {
    if (!_dialog.WasAssigned())
        if (Verrin::UI::IDialog* dialog = _dialogService.Value().get()) _dialog = Engine::Ref<Verrin::UI::IDialog>(dialog);
    return _dialog.Get();
}

void VoiceDisclaimer::OnEnable() {
    if (_subscribed) return;
    _subscribed = true;
    // Listens to put-ons of every wearable, since the ring's entity is not known until one of them
    // turns out to be it.
    EntityEvents::SubscribeTo<&VoiceDisclaimer::OnWearablePutOn>(this);
}

void VoiceDisclaimer::OnDisable() {
    if (_subscribed) {
        _subscribed = false;
        EntityEvents::UnsubscribeFrom<&VoiceDisclaimer::OnWearablePutOn>(this);
    }
    if (!_ringEntity.IsNull())
        EntityEventListenerDelegateExtensions::UnsubscribeFromSource<&VoiceDisclaimer::OnRingTakenOff>(_ringEntity, this);
    // The next enable finds the ring again on its next put-on.
    _ringEntity = Entity::Null;
    _ringWearable = nullptr;
    RemoveDialogHandlers();
    // Releases the cursor even if the dialog is still open, as UpdateCursor would do so only after
    // it closes.
    ReleaseCursor();
}

void VoiceDisclaimer::OnWearablePutOn(::WildWeave::WearablePutOnEvent&, Entity target) {
    if (_ringEntity.IsNull() && RingOfVoice::Of(target) != nullptr) {
        _ringEntity = target;
        Engine::SceneObject* ring = Verrin::Entities::Components::GetGameObject(target);
        _ringWearable = ring != nullptr ? ring->GetComponent<WearableObject>() : nullptr;
        EntityEventListenerDelegateExtensions::SubscribeToSource<&VoiceDisclaimer::OnRingTakenOff>(_ringEntity, this);
    }
    // The null test is needed as well: before a ring is found both entities can be null and would
    // compare equal.
    if (target.IsNull() || target != _ringEntity || _saveData == nullptr) return;
    // Stored consent does not outlast the permission: with consent true and permission gone it
    // becomes false, and the next line asks again. With both true no dialog opens.
    if (_saveData->UserConsented() && !MicrophonePermission::HasPermission()) _saveData->SetUserConsented(false);
    if (!_saveData->UserConsented()) OpenConsentDialog();
}

void VoiceDisclaimer::OnRingTakenOff(::WildWeave::WearableTakenOffEvent&) {
    StopHandlingRing();
    Verrin::UI::IDialog* dialog = DialogService();
    // Read before RemoveDialogHandlers resets _pending. The dialog is closed only if this
    // component was waiting on it, so one opened through the same service for something else stays
    // open.
    const bool ours = _pending != Pending::None;
    // The handlers go before Close, so a closed event raised by it is not taken for the player's
    // answer.
    RemoveDialogHandlers();
    if (ours && dialog != nullptr && dialog->IsOpen()) dialog->Close();
}

void VoiceDisclaimer::StopHandlingRing() {
    if (_ringEntity.IsNull()) return;
    // Removed after this dispatch has reached it; the store allows it.
    EntityEventListenerDelegateExtensions::UnsubscribeFromSource<&VoiceDisclaimer::OnRingTakenOff>(_ringEntity, this);
    _ringEntity = Entity::Null;
    _ringWearable = nullptr;
}

void VoiceDisclaimer::OpenConsentDialog() {
    // Only the player's answer records consent: a granted permission alone does not.
    if (_ignorePlatformMask.Includes(PlatformSpecificObject::CurrentPlatform())) return;
    OpenDialog(_consentDialog, Pending::Consent);
}

void VoiceDisclaimer::OpenDialog(const Dialog& dialog, Pending handler) {
    Verrin::UI::IDialog* service = DialogService();
    if (service == nullptr) {
        Engine::Log::Error("The voice disclaimer cannot ask: there is no dialog.", &sceneObject());
        return;
    }
    RemoveDialogHandlers();
    // Set before subscribing, since RemoveDialogHandlers does nothing while _pending is None.
    _pending = handler;
    switch (handler) {
    case Pending::Consent: service->SubscribeClosedEvent(Closed::From<&VoiceDisclaimer::OnConsentDialogClosed>(this)); break;
    case Pending::Warning: service->SubscribeClosedEvent(Closed::From<&VoiceDisclaimer::OnWarningDialogClosed>(this)); break;
    case Pending::Denied: service->SubscribeClosedEvent(Closed::From<&VoiceDisclaimer::OnDeniedDialogClosed>(this)); break;
    case Pending::None: break;
    }
    // Opened last, so the handler is already in place should the dialog close at once.
    service->Open(dialog.Title, dialog.Message, dialog.Buttons);
}

void VoiceDisclaimer::RemoveDialogHandlers() {
    if (_pending == Pending::None) return;
    _pending = Pending::None;
    Verrin::UI::IDialog* service = _dialog.Get();
    if (service == nullptr) return;
    service->UnsubscribeClosedEvent(Closed::From<&VoiceDisclaimer::OnConsentDialogClosed>(this));
    service->UnsubscribeClosedEvent(Closed::From<&VoiceDisclaimer::OnWarningDialogClosed>(this));
    service->UnsubscribeClosedEvent(Closed::From<&VoiceDisclaimer::OnDeniedDialogClosed>(this));
}

void VoiceDisclaimer::OnConsentDialogClosed(int button) {
    RemoveDialogHandlers();
    if (button != 0) {
        OpenDialog(_permissionWarningDialog, Pending::Warning);
        return;
    }
    if (MicrophonePermission::HasPermission()) {
        Consent();
        return;
    }
    // The answer may come after this component is gone.
    const Engine::Handle<VoiceDisclaimer> self(this);
    MicrophonePermission::RequestPermission([self](bool granted) {
        if (VoiceDisclaimer* disclaimer = self.Get()) disclaimer->OnPermissionAnswer(granted);
    });
}

void VoiceDisclaimer::OnPermissionAnswer(bool granted) {
    if (granted) Consent();
    else OpenDialog(_permissionWarningDialog, Pending::Warning);
}

// Button 0 stands by the refusal and leads to the last dialog. Any other returns to the consent
// question, but only while the ring is worn; after a take-off _ringWearable is null and the chain
// ends with nothing recorded.
void VoiceDisclaimer::OnWarningDialogClosed(int button) {
    RemoveDialogHandlers();
    if (button == 0) {
        OpenDialog(_userHasDeniedDialog, Pending::Denied);
        return;
    }
    const WearableObject* ring = _ringWearable.Get();
    if (ring != nullptr && ring->IsBeingWorn()) OpenConsentDialog();
}

void VoiceDisclaimer::OnDeniedDialogClosed(int) {
    RemoveDialogHandlers();
    Deny();
}

void VoiceDisclaimer::Consent() {
    // The allowance comes before the consent: the ring reacts to the consent change and comes
    // alive only if the microphone may already be used.
    if (_microphoneSettingsSessionSaveData != nullptr) _microphoneSettingsSessionSaveData->SetMicrophoneCanBeUsed(true);
    if (_saveData != nullptr) _saveData->SetUserConsented(true);
    EntityEvents::Invoke(Verrin::Speech::UserConsentedMicUsageEvent{});
}

void VoiceDisclaimer::Deny() {
    if (_microphoneSettingsSessionSaveData != nullptr) _microphoneSettingsSessionSaveData->SetMicrophoneCanBeUsed(false);
    if (_saveData != nullptr) _saveData->SetUserConsented(false);
    // The denial is addressed to the ring, so it is raised only while the ring is known; Consent
    // raises its event without a target.
    if (!_ringEntity.IsNull()) EntityEvents::Invoke(Verrin::Speech::UserDeniedMicUsageEvent{}, _ringEntity, Entity::Null);
}

void VoiceDisclaimer::Update() { UpdateCursor(); }

void VoiceDisclaimer::UpdateCursor() {
    if (!PlatformSpecificObject::IsDesktop() || _entity.IsNull()) return;
    const Verrin::UI::IDialog* dialog = _dialog.Get();
    const bool open = dialog != nullptr && dialog->IsOpen();
    const bool lookDisabled = _entity.Has<DisableMouseLookComponent>();
    // Acts only when the dialog and the mouse look disagree: open with look enabled takes the
    // cursor, closed with look disabled gives it back, and the other two cases leave everything
    // alone.
    if (open && !lookDisabled) {
        if (_cursor != nullptr) _cursor->WantToSetLock(CursorKey(), CursorPriority, false, true);
        _entity.WantToAdd<DisableMouseLookComponent>(this);
        if (_indirectInteractionHandler != nullptr) _indirectInteractionHandler->SetIsEnabled(false);
    } else if (!open && lookDisabled) {
        ReleaseCursor();
    }
}

void VoiceDisclaimer::ReleaseCursor() {
    if (!PlatformSpecificObject::IsDesktop() || _entity.IsNull()) return;
    if (_cursor != nullptr) _cursor->RemoveLock(CursorKey());
    // Interaction is switched back on only when WantToRemove returns true, not on every release.
    if (_entity.WantToRemove<DisableMouseLookComponent>(this) && _indirectInteractionHandler != nullptr)
        _indirectInteractionHandler->SetIsEnabled(true);
}

} // namespace Scavenger_Update
