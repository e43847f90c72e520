#pragma once
// Reminds the player, once per run, that the headset's microphone is muted: at the first put-on of the
// voice ring in the run (RingPutOnEvent, After band, order 0, while enabled) it opens the reminder
// dialog of the first entry whose platform mask includes the current platform, if the microphone
// reports MutedByUser and the player is in virtual reality; no entry, no dialog.
//
// Only the first put-on of a run is considered, whatever it finds: a microphone muted later gets no
// reminder. The flag is shared by every instance and never reset. The engine's own microphone back
// end reports Unknown, so the dialog shows only with a back end that knows the headset's mute switch.
// Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/di/Injector.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "game/scavenger/RingPutOnEvent.h"
#include "packages/scene/platforms/Platform.h"
#include "packages/scene/user/IUserInfo.h"
#include "packages/ui/IDialog.h"

namespace Verrin::WildWeave::Voice {

class MicrophoneMutedDialog : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    static constexpr int32_t Order = 0;

    struct Dialog {
        std::string Title;
        std::string Message;
        std::vector<std::string> Buttons;
    };
    struct PlatformSpecificDisclaimer {
        ::Verrin::WildWeave::PlatformMask PlatformMask;
        Dialog ReminderDialog;
    };

    MicrophoneMutedDialog();
    static void CopyFields(const MicrophoneMutedDialog& from, MicrophoneMutedDialog& to);
    void InjectMembers(Engine::DI::Injector& in) override;

    // Editor data.
    void SetPlatformSpecificDisclaimers(std::vector<PlatformSpecificDisclaimer> disclaimers) {
        _platformSpecificDisclaimers = std::move(disclaimers);
    }

    // The first put-on of the ring in this run was handled.
    static bool HasEquippedRing() noexcept;

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnRingPutOn(Scavenger_Update::RingPutOnEvent& entityEvent);

    std::vector<PlatformSpecificDisclaimer> _platformSpecificDisclaimers;
    Engine::Ref<::Verrin::UI::IDialog> _dialog;
    std::shared_ptr<::Verrin::Scene::User::IUserInfo> _userInfo;
    bool _subscribed = false;
};

} // namespace Verrin::WildWeave::Voice
