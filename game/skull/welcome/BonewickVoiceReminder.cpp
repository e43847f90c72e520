/*
 * Runs three delayed calls against one latch, _userHasSpoken. _delayedVoiceLine offers the
 * component to the idle manager, _delayedPopUp opens a tip, and _delayedHide closes it.
 * _delayedPopUp is armed again for retries and for the calibration tip, so at most one opening is
 * pending. The first implemented utterance sets the latch, cancels the three calls and closes the
 * tip. The saved tip record carries what was shown across runs.
 */
#include "game/skull/welcome/BonewickVoiceReminder.h"

#include "engine/core/Log.h"
#include "engine/di/Injector.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "game/skull/answers/SpokenAnswer.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/scene/platforms/PlatformSpecificObject.h"

namespace WildWeave {

using Verrin::Common::DelayedInvoke;

// The static local makes registration run once, when the first instance is constructed; the comma
// expression only supplies its bool value.
BonewickVoiceReminder::BonewickVoiceReminder() {
    static const bool registered =
        (Engine::ComponentTypes::Register<BonewickVoiceReminder>(&BonewickVoiceReminder::CopyFields), true);
    (void)registered;
}

// The subscription and the delayed lambdas were given this, so both are released before the
// members go.
BonewickVoiceReminder::~BonewickVoiceReminder() {
    StopListening();
    CancelDelays();
}

// Copies editor data only. Injected records, the latch and pending calls stay with their owner, so
// a new editor field must be added here to reach copies.
void BonewickVoiceReminder::CopyFields(const BonewickVoiceReminder& from, BonewickVoiceReminder& to) {
    to._platformToIgnore = from._platformToIgnore;
    to._voiceReminderTutorialTip = from._voiceReminderTutorialTip;
    to._pushToTalkVoiceReminderTutorialTip = from._pushToTalkVoiceReminderTutorialTip;
    to._voiceCalibrationTutorialTip = from._voiceCalibrationTutorialTip;
    to._delayUntilAddToIdleManager = from._delayUntilAddToIdleManager;
    to._voiceReminderAudio = from._voiceReminderAudio;
    to._delayUntilPopUpReminderInSeconds = from._delayUntilPopUpReminderInSeconds;
    to._delayUntilCheckAgainIfTipActive = from._delayUntilCheckAgainIfTipActive;
    to._delayUntilHideIfNoEvent = from._delayUntilHideIfNoEvent;
}

void BonewickVoiceReminder::InjectMembers(Engine::DI::Injector& in) {
    in(_tutorialTipSaveData);
    in.Optional(_micSaveData);
    in.Optional(_tutorialTip);
}

// A missing proxy or manager is logged but does not stop the component: the tips need neither.
void BonewickVoiceReminder::Awake() {
    if (!Verrin::Entities::TryGetEntity(sceneObject(), _bonewickEntity) || _bonewickEntity.IsNull())
        Engine::Log::Error("The voice reminder on '" + sceneObject().name() + "' has no entity proxy on its object.");
    _bonewickIdleBehaviorManager = sceneObject().GetComponent<BonewickIdleBehaviorManager>();
    if (!_bonewickIdleBehaviorManager)
        Engine::Log::Error("The voice reminder on '" + sceneObject().name() + "' has no idle behaviour manager on its object.");
}

// A null tip or missing record counts as not shown, so callers that go on to use the tip must
// check it for null themselves.
bool BonewickVoiceReminder::WasShown(const Touch::TutorialTipSO* tip) const {
    return tip != nullptr && _tutorialTipSaveData != nullptr && _tutorialTipSaveData->HasDisplayedTip(tip->_id);
}

void BonewickVoiceReminder::OnEnable() {
    // Either early return leaves nothing armed: no tip, no idle offer and no subscription.
    if (_platformToIgnore.Includes(Verrin::WildWeave::PlatformSpecificObject::CurrentPlatform())) return;
    if (WasShown(_voiceReminderTutorialTip.Get())) return;
    _delayedVoiceLine = DelayedInvoke::DelayUnscaled(Engine::Action::FromLambda(this, [this] {
        BonewickIdleBehaviorManager* manager = _bonewickIdleBehaviorManager.Get();
        if (!_userHasSpoken && manager != nullptr) manager->EnableIdleBehavior(Engine::Ref<IIdleBehavior>(this), IdleWeight);
    }),
                                                     _delayUntilAddToIdleManager);
    // The microphone setting is read when the tip is due: the player may change it meanwhile.
    _delayedPopUp = DelayedInvoke::DelayUnscaled(Engine::Action::FromLambda(this, [this] {
        const bool pushToTalk = _micSaveData != nullptr && _micSaveData->UsePushToTalkInScreen();
        TryOpenReminderTip(pushToTalk ? _pushToTalkVoiceReminderTutorialTip : _voiceReminderTutorialTip);
    }),
                                                 _delayUntilPopUpReminderInSeconds);
    // The flag keeps a single subscription and tells StopListening whether there is one to remove.
    if (!_listening) {
        _listening = true;
        Verrin::Entities::Events::EntityEvents::SubscribeTo<&BonewickVoiceReminder::OnIntent>(this, 0);
    }
}

void BonewickVoiceReminder::OnDisable() {
    StopListening();
    Withdraw();
    CancelDelays();
}

// Callers do not track whether the reminder was ever offered, so this also runs when it was not.
void BonewickVoiceReminder::Withdraw() {
    if (BonewickIdleBehaviorManager* manager = _bonewickIdleBehaviorManager.Get())
        manager->DisableIdleBehavior(Engine::Ref<IIdleBehavior>(this));
}

// Does nothing on a second call, as when destruction follows OnDisable.
void BonewickVoiceReminder::StopListening() {
    if (!_listening) return;
    _listening = false;
    Verrin::Entities::Events::EntityEvents::UnsubscribeFrom<&BonewickVoiceReminder::OnIntent>(this);
}

void BonewickVoiceReminder::CancelDelays() {
    _delayedPopUp.Cancel();
    _delayedHide.Cancel();
    _delayedVoiceLine.Cancel();
}

void BonewickVoiceReminder::OnIntent(Verrin::WildWeave::Voice::UserUtteredIntentEvent& uttered) {
    // An utterance that nothing carried out leaves the latch unset, so a later one can still
    // count.
    if (_userHasSpoken || !Verrin::Entities::Events::EntityEvents::WasImplemented(uttered)) return;
    _userHasSpoken = true;
    Withdraw();
    CancelDelays();
    // Recording the calibration tip unseen makes WasShown true for it, which blocks it after a
    // later enabling or in a later run too.
    if (const Touch::TutorialTipSO* calibration = _voiceCalibrationTutorialTip.Get();
        calibration != nullptr && _tutorialTipSaveData != nullptr)
        _tutorialTipSaveData->AddTutorialTip(calibration->_id);
    TryCloseReminderTip(true);
}

// Entry point for the first tip, its retries and the calibration tip. The conditions are tested on
// each call because they may change during a delay.
void BonewickVoiceReminder::TryOpenReminderTip(Engine::Handle<Touch::TutorialTipSO> tip) {
    Touch::ITutorialTip* panel = _tutorialTip.Get();
    const Touch::TutorialTipSO* shown = tip.Get();
    if (_userHasSpoken || panel == nullptr || shown == nullptr || WasShown(shown)) return;
    if (panel->IsBeingDisplayed()) {
        // The retry keeps the same tip and reuses _delayedPopUp, so CancelDelays reaches it. With
        // the default 10, a tip blocked at 30 s tries again at 40 s, then 50 s.
        _delayedPopUp = DelayedInvoke::DelayUnscaled(Engine::Action::FromLambda(this, [this, tip] { TryOpenReminderTip(tip); }),
                                                     _delayUntilCheckAgainIfTipActive);
        return;
    }
    _activeTipInstance = panel->DisplayTip(*shown, false, false);
    // Recorded on opening rather than closing, so a tip cut short still counts as shown.
    if (_tutorialTipSaveData != nullptr) _tutorialTipSaveData->AddTutorialTip(shown->_id);
    // Kept, so that disabling cancels it: left running it would still schedule the calibration tip.
    _delayedHide = DelayedInvoke::DelayUnscaled(Engine::Action::FromLambda(this, [this] { TryCloseReminderTip(false); }),
                                                _delayUntilHideIfNoEvent);
}

void BonewickVoiceReminder::TryCloseReminderTip(bool success) {
    // Comparing instances keeps this from closing a tip that something else put on the panel
    // since.
    if (Touch::ITutorialTip* panel = _tutorialTip.Get();
        panel != nullptr && panel->IsBeingDisplayed() && panel->CurrentInstance() == _activeTipInstance)
        panel->Close(success);
    if (success || _userHasSpoken) return;
    const Engine::Handle<Touch::TutorialTipSO> calibration = _voiceCalibrationTutorialTip;
    // With a hide delay of 15, a tip opened at 0 s closes at 15 s and calibration opens at 30 s.
    // Its own close at 45 s arms this once more, and at 60 s the record stops the chain.
    _delayedPopUp = DelayedInvoke::DelayUnscaled(
        Engine::Action::FromLambda(this, [this, calibration] { TryOpenReminderTip(calibration); }), _delayUntilHideIfNoEvent);
}

// Leaves the latch and the tip delays alone, so saying the line does not stop the on-screen tips.
void BonewickVoiceReminder::TriggerIdleBehavior() {
    SayAsLineOf(_bonewickEntity, _voiceReminderAudio.Get());
    Withdraw();
}

} // namespace WildWeave
