/*
 * Opens a platform-specific dialog when a VR player whose microphone is muted by their own choice
 * first puts on a ring. Enabling subscribes to the ring event and disabling unsubscribes. A flag
 * in engine state, shared by all instances, limits this to one attempt.
 */
#include "game/voice/feedback/MicrophoneMutedDialog.h"

#include "engine/core/EngineState.h"
#include "engine/scene/ComponentTypes.h"
#include "game/speech/MicInput.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/scene/platforms/PlatformSpecificObject.h"

namespace Verrin::WildWeave::Voice {

namespace {
struct MicrophoneMutedDialogStaticState {
    bool hasEquippedRing = false;
};

MicrophoneMutedDialogStaticState& MicrophoneMutedDialogStatics() {
    return Engine::EngineState::Get<MicrophoneMutedDialogStaticState>(Engine::TeardownRank::LiveObjects);
}
} // namespace

bool MicrophoneMutedDialog::HasEquippedRing() noexcept { return MicrophoneMutedDialogStatics().hasEquippedRing; }

using ::Verrin::Entities::Events::EntityEvents;

MicrophoneMutedDialog::MicrophoneMutedDialog() {
    // The comma expression yields true whatever Register returns, and the static's one-time
    // initialisation runs it for the first instance only.
    static const bool registered =
        (Engine::ComponentTypes::Register<MicrophoneMutedDialog>(&MicrophoneMutedDialog::CopyFields), true);
    (void)registered;
}

void MicrophoneMutedDialog::CopyFields(const MicrophoneMutedDialog& from, MicrophoneMutedDialog& to) {
    // Leaves out _subscribed: a copy that took over true would return early from OnEnable without
    // subscribing.
    to._platformSpecificDisclaimers = from._platformSpecificDisclaimers;
}

void MicrophoneMutedDialog::InjectMembers(Engine::DI::Injector& in) {
    in(_dialog);
    in(_userInfo);
}

void MicrophoneMutedDialog::OnEnable() {
    if (_subscribed) return;
    _subscribed = true;
    EntityEvents::SubscribeTo<&MicrophoneMutedDialog::OnRingPutOn>(this, Order);
}

void MicrophoneMutedDialog::OnDisable() {
    if (!_subscribed) return;
    _subscribed = false;
    EntityEvents::UnsubscribeFrom<&MicrophoneMutedDialog::OnRingPutOn>(this);
}

void MicrophoneMutedDialog::OnRingPutOn(Scavenger_Update::RingPutOnEvent&) {
    if (MicrophoneMutedDialogStatics().hasEquippedRing) return;
    // Set before the checks below, so a first ring put on while unmuted or outside VR uses up the
    // attempt; muting later and putting on another opens nothing.
    MicrophoneMutedDialogStatics().hasEquippedRing = true;

    if (Speech::MicInput::MicMuteStatus() != ::Verrin::Speech::MicMuteStatus::MutedByUser) return;
    if (_userInfo == nullptr || !_userInfo->IsVR()) return;
    ::Verrin::UI::IDialog* dialog = _dialog.Get();
    if (dialog == nullptr) return;
    const Platform platform = PlatformSpecificObject::CurrentPlatform();
    // The first entry whose mask includes the platform wins, so order matters where masks overlap;
    // with no match nothing opens.
    for (const PlatformSpecificDisclaimer& entry : _platformSpecificDisclaimers) {
        if (!entry.PlatformMask.Includes(platform)) continue;
        dialog->Open(entry.ReminderDialog.Title, entry.ReminderDialog.Message, entry.ReminderDialog.Buttons);
        return;
    }
}

} // namespace Verrin::WildWeave::Voice
