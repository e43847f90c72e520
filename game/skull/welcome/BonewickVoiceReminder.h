#pragma once
// Helps a player who has not used a voice command yet with on-screen reminder tips.
//
// Enabled on a platform outside _platformToIgnore while the reminder tip has not been shown in any run
// (the "Tutorial Tips" record), it listens to UserUtteredIntentEvent (any entity, After band, order 0)
// and opens the reminder tip after _delayUntilPopUpReminderInSeconds: the push-to-talk one when the
// microphone record uses push-to-talk on the flat screen. A tip opens only while the player has not
// spoken, there is a tip panel and the tip was never shown; while another tip shows it tries again every
// _delayUntilCheckAgainIfTipActive seconds. A shown tip is recorded and closed, without success, after
// _delayUntilHideIfNoEvent; the player still silent, the calibration tip follows another
// _delayUntilHideIfNoEvent later. All delays are unscaled seconds.
//
// The first sentence that a During listener carried out (the intent event consumed) counts as having
// spoken: the waiting calls are cancelled, the calibration tip is recorded as shown (so it never comes)
// and the tip this component showed, if still up, closes with success. Disabling cancels every waiting
// call, the tip's close among them, so nothing opens after it.
//
// The player still silent _delayUntilAddToIdleManager seconds after enabling, the reminder offers itself
// to the BonewickIdleBehaviorManager of its object with weight 1000; chosen, it says _voiceReminderAudio
// (a sound entity spoken by the entity of its object) and withdraws, so the line comes at most once per
// enabling. Speaking and disabling withdraw it too.
// Needs, injected: TutorialTipSaveData; optional: MicSaveData, ITutorialTip. Main thread only.
#include <memory>

#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "game/save/MicSaveData.h"
#include "game/save/TutorialTipSaveData.h"
#include "game/skull/idle/BonewickIdleBehaviorManager.h"
#include "game/skull/idle/IIdleBehavior.h"
#include "game/touch/ITutorialTip.h"
#include "game/touch/TutorialTipSO.h"
#include "game/voice/dispatch/UserUtteredIntentEvent.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/timing/DelayedInvoke.h"
#include "packages/entities/core/Entity.h"
#include "packages/scene/platforms/Platform.h"

namespace WildWeave {

class BonewickVoiceReminder final : public Engine::SceneComponent, public Engine::IInjectableComponent, public IIdleBehavior {
public:
    BonewickVoiceReminder();
    ~BonewickVoiceReminder() override;
    static void CopyFields(const BonewickVoiceReminder& from, BonewickVoiceReminder& to);

    void InjectMembers(Engine::DI::Injector& in) override;

    static constexpr float IdleWeight = 1000.0f;

    void TriggerIdleBehavior() override;

    bool UserHasSpoken() const noexcept { return _userHasSpoken; }

    // Editor data.
    // None unless set: every platform excluded, the unknown one too (an empty Include list would hold it).
    Verrin::WildWeave::PlatformMask _platformToIgnore{Verrin::WildWeave::PlatformMask::IncludeExclude::Exclude,
                                                      ~static_cast<Verrin::WildWeave::Platform>(0)};
    Engine::Handle<Touch::TutorialTipSO> _voiceReminderTutorialTip;
    Engine::Handle<Touch::TutorialTipSO> _pushToTalkVoiceReminderTutorialTip;
    Engine::Handle<Touch::TutorialTipSO> _voiceCalibrationTutorialTip;
    float _delayUntilAddToIdleManager = 120.0f;
    Engine::Handle<Verrin::Audio::AudioAsset> _voiceReminderAudio;
    float _delayUntilPopUpReminderInSeconds = 0.0f;
    float _delayUntilCheckAgainIfTipActive = 10.0f;
    float _delayUntilHideIfNoEvent = 0.0f;

    // Set by injection; tests set them directly.
    std::shared_ptr<Verrin::WildWeave::Save::MicSaveData> _micSaveData;
    std::shared_ptr<Verrin::WildWeave::Save::TutorialTipSaveData> _tutorialTipSaveData;
    Engine::Ref<Touch::ITutorialTip> _tutorialTip;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnIntent(Verrin::WildWeave::Voice::UserUtteredIntentEvent& uttered);
    void TryOpenReminderTip(Engine::Handle<Touch::TutorialTipSO> tip);
    void TryCloseReminderTip(bool success);
    bool WasShown(const Touch::TutorialTipSO* tip) const;
    void CancelDelays();
    void StopListening();
    void Withdraw();

    Verrin::Entities::Entity _bonewickEntity;
    Engine::Handle<BonewickIdleBehaviorManager> _bonewickIdleBehaviorManager;
    bool _userHasSpoken = false;
    bool _listening = false;
    Touch::TutorialTipInstance _activeTipInstance;
    Verrin::Common::DelayedInvoke _delayedPopUp;
    Verrin::Common::DelayedInvoke _delayedHide;
    Verrin::Common::DelayedInvoke _delayedVoiceLine;
};

} // namespace WildWeave
