#pragma once
// Tells the player that a spoken magic command was refused because voice magic is still blocked.
// While enabled it takes VoiceMagicBlockedEvent (During band, order 0) and never consumes it.
//
// Nothing is shown while the touch tutorial runs (UserInTouchTutorialComponent present and enabled on
// the user). On a platform of the subtitle's mask the subtitle is shown for the message's lifetime,
// and nothing else; otherwise, on a platform of the tip's mask and with a tip service and a tip, the
// tip is shown (no success sound, text not centred) and closed (no success sound) once the lifetime
// has passed in unscaled, pause-aware time, but only while that showing is still the tip on screen.
// Main thread only.
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/di/Injector.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "game/touch/ITutorialTip.h"
#include "game/touch/TutorialTipSO.h"
#include "game/voice/dispatch/VoiceMagicBlockedEvent.h"
#include "packages/entities/hierarchy/UserEntities.h"
#include "packages/scene/platforms/Platform.h"
#include "packages/ui/ISubtitles.h"

namespace Verrin::WildWeave::Voice {

class VoiceMagicBlockedEventHandler : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    static constexpr int32_t Order = 0;

    struct TutorialTipMessage {
        Engine::Handle<::WildWeave::Touch::VoiceBlockedTipSO> VoiceBlockedTipSO;
        ::Verrin::WildWeave::PlatformMask PlatformMask;
    };
    struct SubtitleMessage {
        std::string MessageToDisplay;
        ::Verrin::WildWeave::PlatformMask PlatformMask;
    };

    VoiceMagicBlockedEventHandler();
    static void CopyFields(const VoiceMagicBlockedEventHandler& from, VoiceMagicBlockedEventHandler& to);
    void InjectMembers(Engine::DI::Injector& in) override;

    // Editor data.
    void SetMessages(TutorialTipMessage tip, SubtitleMessage subtitle, float messageLifetime = 5.0f) {
        _tutorialTipMessage = std::move(tip);
        _subtitleMessage = std::move(subtitle);
        _messageLifetime = messageLifetime;
    }

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnVoiceMagicBlocked(VoiceMagicBlockedEvent& entityEvent);

    TutorialTipMessage _tutorialTipMessage;
    SubtitleMessage _subtitleMessage;
    float _messageLifetime = 5.0f;

    Engine::Ref<::Verrin::UI::ISubtitles> _subtitles;
    std::shared_ptr<::Verrin::Entities::UserEntities> _userEntities;
    Engine::Ref<::WildWeave::Touch::ITutorialTip> _tutorialTip;
    bool _subscribed = false;
};

} // namespace Verrin::WildWeave::Voice
