#pragma once
// Asks the player for consent to voice interaction when they put the voice ring on, asks the operating
// system for the microphone permission when it is missing, and keeps the answer in the
// "voice-disclaimer" record (SaveData). It reports the outcome through the session flag
// MicrophoneCanBeUsed, the record's change event (the ring listens) and UserConsentedMicUsageEvent (no
// target) or UserDeniedMicUsageEvent (on the ring).
//
// Put-on (WearablePutOnEvent on any entity, After band, while enabled): the first ring put on becomes
// the handled ring, followed until it is taken off (WearableTakenOffEvent with it as source). For the
// handled ring: a stored consent whose permission was revoked outside the game is cleared; without a
// stored consent the consent dialog opens, unless the platform is in the ignore mask (then nothing is
// shown and nothing recorded).
//
// Consent is recorded only when the player gives it: button 0 of the consent dialog, and then, if the
// permission is missing, the system's grant. A permission already granted never records consent by
// itself. Any other consent button, or a refused permission, shows the warning; its button 0 shows the
// denied dialog, whose any button records the refusal; another warning button asks again while the
// ring is worn. Taking the ring off closes an open dialog of this flow and drops its handlers.
//
// On the flat screen, while a dialog is open, the cursor is freed (priority 1200, virtual cursor for
// gamepads), mouse look is switched off on the user's entity (DisableMouseLookComponent, keyed by this
// component) and look-and-press interactions are off; all three come back when it closes, and when
// this component is disabled. The headset's cursor is never touched.
//
// Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/di/Lazy.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "game/damage/explosions/WearablePutOnEvent.h"
#include "game/damage/explosions/WearableTakenOffEvent.h"
#include "game/save/MicrophoneSettingsSessionSaveData.h"
#include "game/save/VoiceDisclaimerSaveData.h"
#include "game/scavenger/WearableObject.h"
#include "packages/entities/core/Entity.h"
#include "packages/input/screen/ICursor.h"
#include "packages/interaction-indirect/IIndirectInteractionHandler.h"
#include "packages/scene/platforms/Platform.h"
#include "packages/ui/IDialog.h"

namespace Scavenger_Update {

class VoiceDisclaimer : public Engine::SceneComponent, public Engine::IInjectableComponent {
    friend void RegisterScavengerFieldTables();
public:
    using SaveData = Verrin::WildWeave::Save::VoiceDisclaimerSaveData;

    // Editor texts; button 0 accepts (consent) or confirms the refusal (warning).
    struct Dialog {
        std::string Title;
        std::string Message;
        std::vector<std::string> Buttons;
    };

    static constexpr int CursorPriority = 1200;

    VoiceDisclaimer();
    static void CopyFields(const VoiceDisclaimer& from, VoiceDisclaimer& to);
    void InjectMembers(Engine::DI::Injector& in) override;

    // Editor data.
    void SetDialogs(Dialog consent, Dialog permissionWarning, Dialog userHasDenied) {
        _consentDialog = std::move(consent);
        _permissionWarningDialog = std::move(permissionWarning);
        _userHasDeniedDialog = std::move(userHasDenied);
    }
    void SetIgnorePlatformMask(Verrin::WildWeave::PlatformMask mask) noexcept { _ignorePlatformMask = mask; }

    // The ring being handled; null when none.
    Verrin::Entities::Entity RingEntity() const noexcept { return _ringEntity; }
    // The owner key of its cursor request.
    std::string CursorKey() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    enum class Pending { None, Consent, Warning, Denied };

    void OnWearablePutOn(::WildWeave::WearablePutOnEvent& entityEvent, Verrin::Entities::Entity target);
    void OnRingTakenOff(::WildWeave::WearableTakenOffEvent& entityEvent);
    void OpenConsentDialog();
    void OpenDialog(const Dialog& dialog, Pending handler);
    void RemoveDialogHandlers();
    void OnConsentDialogClosed(int button);
    void OnWarningDialogClosed(int button);
    void OnDeniedDialogClosed(int button);
    void OnPermissionAnswer(bool granted);
    void Consent();
    void Deny();
    void StopHandlingRing();
    void UpdateCursor();
    void ReleaseCursor();
    Verrin::UI::IDialog* DialogService();

    Verrin::WildWeave::PlatformMask _ignorePlatformMask;
    Dialog _consentDialog;
    Dialog _permissionWarningDialog;
    Dialog _userHasDeniedDialog;

    std::shared_ptr<SaveData> _saveData;
    Verrin::Entities::Entity _entity;
    std::shared_ptr<Verrin::WildWeave::Save::MicrophoneSettingsSessionSaveData> _microphoneSettingsSessionSaveData;
    std::shared_ptr<Verrin::Interaction::Indirect::IIndirectInteractionHandler> _indirectInteractionHandler;
    Engine::DI::Lazy<Verrin::UI::IDialog> _dialogService;
    Engine::Ref<Verrin::UI::IDialog> _dialog;
    std::shared_ptr<Verrin::Input::ICursor> _cursor;

    Engine::Handle<WearableObject> _ringWearable;
    Verrin::Entities::Entity _ringEntity;
    // The one closed-dialog handler of this component on the dialog (each removes itself first).
    Pending _pending = Pending::None;
    bool _subscribed = false;
};

} // namespace Scavenger_Update
