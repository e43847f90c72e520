/*
 * Drives a scripted lesson as a coroutine: the sequence shows and speaks one line, switches on
 * that line's reactions and polls once a frame until one of them has left an answer. The answer
 * travels through a class-wide slot that reactions write and the sequence reads and clears, so
 * clearing it and switching reactions on and off must keep their order. Event handlers and the
 * per-frame update only decide when a sequence starts or gives way to the exit routine, which
 * either restarts it or stops everything. StopTutorial is the common end of all these paths.
 * Services and scene handles may be null, and the steps that need them are then skipped.
 */
#include "game/voice/tutorial/VoiceTutorial.h"

#include <limits>
#include <regex>

#include "engine/base/Delegate.h"
#include "engine/camera/Camera.h"
#include "engine/core/EngineState.h"
#include "engine/core/Log.h"
#include "engine/di/Injector.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/concepts/components/HandMarkerComponents.h"
#include "game/entities/AudioClipComponentExtensions.h"
#include "game/entities/AudioClipEntityContext.h"
#include "game/entities/EntitySpeechEvents.h"
#include "game/voice/tutorial/VoiceTutorialFinishedEvent.h"
#include "packages/common/timing/VerrinTime.h"
#include "packages/entities/components/ValueComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"
#include "packages/entities-spawning/PrefabEntityContext.h"
#include "packages/entities-spawning/SpawnContextExtensions.h"
#include "packages/scene/platforms/PlatformSpecificObject.h"
#include "packages/scene/user/UserRigManager.h"
#include "packages/speech/MicrophonePermission.h"
#include "packages/unlockables/UnlockablesManager.h"

namespace Verrin::WildWeave::Voice {

namespace {
// A one-place mailbox shared by every instance: reactions write it, the line sequence reads it. An
// empty nextAction means that no answer has come yet, which differs from Action::Nothing, an
// answer that WaitStep discards.
struct VoiceTutorialStaticState {
    bool commandSuccessful = false;
    std::optional<VoiceTutorial::Action> nextAction;
};

// Asks the engine state on each call, and no caller here keeps the reference.
VoiceTutorialStaticState& VoiceTutorialStatics() {
    return Engine::EngineState::Get<VoiceTutorialStaticState>(Engine::TeardownRank::LiveObjects);
}
} // namespace

bool VoiceTutorial::CommandSuccessful() noexcept { return VoiceTutorialStatics().commandSuccessful; }

void VoiceTutorial::SetCommandSuccessful(bool value) noexcept { VoiceTutorialStatics().commandSuccessful = value; }

std::optional<VoiceTutorial::Action> VoiceTutorial::NextAction() noexcept { return VoiceTutorialStatics().nextAction; }

void VoiceTutorial::SetNextAction(std::optional<Action> action) noexcept { VoiceTutorialStatics().nextAction = action; }

using ::Verrin::Common::VerrinTime;
using ::Verrin::Entities::Entity;
using ::Verrin::Entities::Events::EntityEventListenerDelegateExtensions;
using ::Verrin::Entities::Events::EntityEvents;

namespace {
// The local static makes the registration run on the first construction only; later constructors
// find it done. The comma expression exists to give the bool a value after the call.
void RegisterCopy() {
    static const bool registered = (Engine::ComponentTypes::Register<VoiceTutorial>(&VoiceTutorial::CopyFields), true);
    (void)registered;
}
using CharacterHandler = Engine::Delegate<void(char32_t)>;
} // namespace

VoiceTutorial::VoiceTutorial() { RegisterCopy(); }

// Only unsubscribes, so that no event source keeps a pointer to a destroyed object. After
// OnDisable this does nothing, because _listening is already false.
VoiceTutorial::~VoiceTutorial() { StopListening(); }

// A new stored field must be added here by hand, or instances made from a template keep its
// default.
void VoiceTutorial::CopyFields(const VoiceTutorial& from, VoiceTutorial& to) {
    to._ringText = from._ringText;
    to._textRenderer = from._textRenderer;
    to._textAnimation = from._textAnimation;
    // Copies the section vectors but not the reactions: lines hold them by shared pointer, so both
    // components refer to the same reaction objects.
    to._tutorialSection = from._tutorialSection;
    to._comeHereAudio = from._comeHereAudio;
    to._putTheRingOn = from._putTheRingOn;
    to._userDeniedPermissionAudio = from._userDeniedPermissionAudio;
    to._wrongCommandAudio = from._wrongCommandAudio;
    to._distanceNeededToSpawnBonewick = from._distanceNeededToSpawnBonewick;
    to._delayUntilRepeat = from._delayUntilRepeat;
    to._delayAfterLine = from._delayAfterLine;
    to._ringOfVoice = from._ringOfVoice;
    to._tutorialUnlockable = from._tutorialUnlockable;
    to._tutorialTextPrefab = from._tutorialTextPrefab;
    to._permissionRequiredToStartMask = from._permissionRequiredToStartMask;
    to._desktopYOffset = from._desktopYOffset;
    to._desktopSpecificSettings = from._desktopSpecificSettings;
    to._desktopRectTransformScale = from._desktopRectTransformScale;
    to._desktopFontSize = from._desktopFontSize;
}

// Every service is optional, which is why each use of one in this class tests for null first.
void VoiceTutorial::InjectMembers(Engine::DI::Injector& in) {
    in.Optional(_micSaveData);
    in.Optional(_microphoneSettingsSessionSaveData);
    in.Optional(_equippedWearablesSaveData);
    in.Optional(_userInfo);
    in.Optional(_hapticsExecutor);
}

void VoiceTutorial::SetServices(std::shared_ptr<Save::MicSaveData> micSaveData,
                                std::shared_ptr<Save::MicrophoneSettingsSessionSaveData> microphoneSettings,
                                std::shared_ptr<Save::EquippedWearablesSaveData> equippedWearables,
                                std::shared_ptr<::Verrin::Scene::User::IUserInfo> userInfo,
                                std::shared_ptr<::Verrin::Input::IHapticsExecutor> hapticsExecutor) {
    _micSaveData = std::move(micSaveData);
    _microphoneSettingsSessionSaveData = std::move(microphoneSettings);
    _equippedWearablesSaveData = std::move(equippedWearables);
    _userInfo = std::move(userInfo);
    _hapticsExecutor = std::move(hapticsExecutor);
}

// Only stores the handles. OnEnable attaches the character handler and reads the text colour, so
// this belongs before the component is enabled.
void VoiceTutorial::SetRingText(Engine::RichText* ringText, Engine::Renderer* textRenderer,
                                Engine::TextAnimation* textAnimation) {
    _ringText = ringText;
    _textRenderer = textRenderer;
    _textAnimation = textAnimation;
}

void VoiceTutorial::SetAudio(Engine::Handle<::Verrin::Audio::AudioAsset> comeHere,
                             Engine::Handle<::Verrin::Audio::AudioAsset> putTheRingOn,
                             Engine::Handle<::Verrin::Audio::AudioAsset> userDeniedPermission,
                             Engine::Handle<::Verrin::Audio::AudioAsset> wrongCommand) {
    _comeHereAudio = comeHere;
    _putTheRingOn = putTheRingOn;
    _userDeniedPermissionAudio = userDeniedPermission;
    _wrongCommandAudio = wrongCommand;
}

void VoiceTutorial::SetTiming(float distanceNeededToSpawnBonewick, float delayUntilRepeat, float delayAfterLine) {
    _distanceNeededToSpawnBonewick = distanceNeededToSpawnBonewick;
    _delayUntilRepeat = delayUntilRepeat;
    _delayAfterLine = delayAfterLine;
}

void VoiceTutorial::SetDesktopSettings(float yOffset, std::vector<DesktopSpecificTextSettings> settings,
                                       float rectTransformScale, float fontSize) {
    _desktopYOffset = yOffset;
    _desktopSpecificSettings = std::move(settings);
    _desktopRectTransformScale = rectTransformScale;
    _desktopFontSize = fontSize;
}

// ---- Lifecycle

void VoiceTutorial::Awake() {
    // Without a save record the tutorial counts as unfinished and can run.
    _tutorialFinished = _micSaveData != nullptr && _micSaveData->TutorialFinished();
    if (!_tutorialFinished && _equippedWearablesSaveData != nullptr) _equippedWearablesSaveData->EquippedWearables().clear();
    if (_tutorialFinished) {
        // Keeps OnEnable and Update idle even if something activates the object again later.
        _absent = true;
        sceneObject().SetActive(false);
        return;
    }
    // The ring's entity is looked up once. Without one it stays null, and the put-on and taken-off
    // subscriptions are skipped, while the two global events are still heard.
    if (Engine::SceneObject* ring = _ringOfVoice.Get()) ::Verrin::Entities::TryGetEntity(*ring, _ringEntity);
}

void VoiceTutorial::OnEnable() {
    // _listening pairs each subscription with one removal; without it a second enable would
    // subscribe the handlers twice.
    if (_absent || _listening) return;
    _listening = true;
    if (!_ringEntity.IsNull()) {
        EntityEventListenerDelegateExtensions::SubscribeToSource<&VoiceTutorial::OnWearablePutOn>(_ringEntity, this, 0);
        EntityEventListenerDelegateExtensions::SubscribeToSource<&VoiceTutorial::OnWearableTakenOff>(_ringEntity, this, 0);
    }
    EntityEvents::SubscribeTo<&VoiceTutorial::OnUserDeniedMicUsage>(this, 0);
    EntityEvents::SubscribeTo<&VoiceTutorial::OnRingPutOn>(this, 0);
    if (Engine::TextAnimation* animation = _textAnimation.Get())
        animation->onCharacterVisible().Add(CharacterHandler::From<&VoiceTutorial::OnCharacterVisible>(this));
    // Kept because MarkSuccess tints the text; each line starts by putting this colour back.
    if (Engine::RichText* text = _ringText.Get()) _originalTextColor = text->color();
}

// StopTutorial also sets _userStoppedTutorial, so after a disable and enable the player's
// proximity no longer starts the tutorial, while the ring events still can.
void VoiceTutorial::OnDisable() {
    if (!_listening) return;
    StopListening();
    StopTutorial();
}

// Can be called repeatedly, from OnDisable and then the destructor. It must mirror OnEnable
// exactly. The animation handle may have changed since then, but CreateDesktopText moves the
// handler along with it.
void VoiceTutorial::StopListening() {
    if (!_listening) return;
    _listening = false;
    if (!_ringEntity.IsNull()) {
        EntityEventListenerDelegateExtensions::UnsubscribeFromSource<&VoiceTutorial::OnWearablePutOn>(_ringEntity, this);
        EntityEventListenerDelegateExtensions::UnsubscribeFromSource<&VoiceTutorial::OnWearableTakenOff>(_ringEntity, this);
    }
    EntityEvents::UnsubscribeFrom<&VoiceTutorial::OnUserDeniedMicUsage>(this);
    EntityEvents::UnsubscribeFrom<&VoiceTutorial::OnRingPutOn>(this);
    if (Engine::TextAnimation* animation = _textAnimation.Get())
        animation->onCharacterVisible().Remove(CharacterHandler::From<&VoiceTutorial::OnCharacterVisible>(this));
}

void VoiceTutorial::Update() {
    if (_absent) return;
    // The cheap flags come first, so permission and distance are asked only while a start is still
    // possible. With no player loaded the distance is infinite and the comparison fails.
    if (!_hasInitiatedTutorial && !_tutorialFinished && !_userStoppedTutorial && PermissionAllowsStart() &&
        DistanceToHead() < _distanceNeededToSpawnBonewick)
        SpawnBonewick(false);

    if (!_isShowingText) return;
    // Until the ring has been put on once there is no hand to follow, and the renderer is left as
    // it is.
    if (_handEntityEquippedOn.has_value()) {
        if (Engine::Renderer* renderer = _textRenderer.Get())
            renderer->SetEnabled(!_handEntityEquippedOn->Entity.Has<::WildWeave::IsHiddenComponent>());
    }
    FaceCamera();
}

void VoiceTutorial::LateUpdate() {
    if (!_desktopTutorialActive || _userInfo == nullptr || !_userInfo->IsLoaded()) return;
    Engine::SceneObject* text = _desktopTutorialTextObject.Get();
    Engine::Camera* camera = Engine::Camera::main();
    if (text == nullptr || camera == nullptr) return;
    // The viewport point is the horizontal centre, _desktopYOffset of the way up, and as deep as
    // the player's scale. With the default offset 0.88 and a scale of 2 the text sits 2 units in
    // front of the camera, near the top edge.
    text->transform().SetPosition(camera->ViewportToWorldPoint({0.5f, _desktopYOffset, _userInfo->Scale()}));
    text->transform().SetRotation(camera->transform().rotation());
}

// ---- Starting and stopping

void VoiceTutorial::SpawnBonewick(bool skipIntro) {
    // Set before the routine starts, so that a StopTutorial reached by the routine, which clears
    // the flag, comes after this and is not overwritten.
    _hasInitiatedTutorial = true;
    _tutorialRoutine = StartRoutine(StartTutorial(skipIntro));
}

// The sequence and the exit routine also call this on themselves, and neither yields again
// afterwards.
void VoiceTutorial::StopTutorial() {
    StopAllRoutines();
    // Set for every stop, including a sequence that ran to its end. It blocks the proximity start
    // in Update but not the starts by the ring.
    _userStoppedTutorial = true;
    SwitchOffAll();
    // Clearing the flag makes a second call raise no further interruption event, and lets a ring
    // event start the tutorial anew.
    if (_hasInitiatedTutorial) {
        EntityEvents::Invoke(::WildWeave::EntitySpeechInterruptedEvent{}, _ringEntity, Entity::Null);
        _hasInitiatedTutorial = false;
    }
    if (Engine::RichText* text = _ringText.Get()) text->SetText("");
    ShowRingText(false);
}

bool VoiceTutorial::PermissionAllowsStart() const {
    // Permission is asked for only on platforms in the mask; on others the first test already
    // decides.
    return !_permissionRequiredToStartMask.Includes(::Verrin::WildWeave::PlatformSpecificObject::CurrentPlatform()) ||
           ::Verrin::Speech::MicrophonePermission::HasPermission();
}

bool VoiceTutorial::IsFullyUnlocked() const {
    // No unlockable named is never unlocked; the manager is not asked (it needs the unlockables' record,
    // which a game without unlockables does not bind).
    return _tutorialUnlockable.Get() != nullptr && ::Verrin::Unlockables::UnlockablesManager::IsFullyUnlocked(_tutorialUnlockable);
}

float VoiceTutorial::DistanceToHead() const {
    // Infinity means "not near": Update never starts on it, and WaitStep takes the player to be
    // far away and calls them over.
    if (_userInfo == nullptr || _userInfo->Head() == nullptr) return std::numeric_limits<float>::infinity();
    return Engine::Vector3::Distance(transform().position(), _userInfo->Head()->Transform().position());
}

// ---- The line sequence

Engine::Routine VoiceTutorial::StartTutorial(bool skipIntro) {
    for (std::size_t s = 0; s < _tutorialSection.size(); ++s) {
        _isShowingText = true;
        if (Engine::RichText* text = _ringText.Get()) text->SetText("");
        ShowRingText(true);
        bool nextSection = false;
        const std::size_t lineCount = _tutorialSection[s].Lines.size();
        for (std::size_t l = 0; l < lineCount && !nextSection; ++l) {
            // The flag is cleared at its first use, so one line in all is skipped. With sections
            // of 3 and 2 lines, a start with skipIntro shows 0/1, 0/2, 1/0, 1/1. An empty first
            // section passes the skip on to the next section that has lines.
            if (skipIntro && l == 0) {
                skipIntro = false;
                continue;
            }
            // Copied: a section list replaced while the line waits must not pull it away.
            const TutorialSection::Line line = _tutorialSection[s].Lines[l];
            _currentSection = static_cast<int32_t>(s);
            _currentLine = static_cast<int32_t>(l);
            // A success left from the previous line would otherwise turn this one green.
            VoiceTutorialStatics().commandSuccessful = false;
            if (Engine::RichText* text = _ringText.Get()) text->SetColor(_originalTextColor);
            if (Engine::TextAnimation* animation = _textAnimation.Get()) animation->ShowText(line.Message);
            Speak(line.AudioAsset);
            // Must come before SwitchOn: a leftover answer would end this line at once, and
            // clearing after it could lose an answer given while a reaction is being enabled.
            VoiceTutorialStatics().nextAction.reset();
            SwitchOn(line);

            while (!WaitStep(line)) co_yield VerrinTime::WaitForNextFrame();

            // Switched off before the answer is read and before the pause, so this line's
            // reactions do not go on answering during the pause.
            SwitchOff(line);
            if (VoiceTutorialStatics().commandSuccessful) MarkSuccess();
            // WaitStep returns true only with an action set, so the optional is read without a
            // test. WrongCommand and Nothing do not get this far, as WaitStep consumes both.
            const Action action = *VoiceTutorialStatics().nextAction;
            VoiceTutorialStatics().nextAction.reset();
            if (Engine::TextAnimation* animation = _textAnimation.Get()) animation->StartDisappearingText();
            // Gives the next line a full repeat delay of its own.
            _timer = 0.0f;
            // Real time, so a changed time scale does not stretch this pause. The action is
            // carried out only after it.
            co_yield VerrinTime::WaitForSecondsRealtime(_delayAfterLine);

            switch (action) {
            case Action::NextSection:
                nextSection = true;
                break;
            case Action::StopTutorial:
                if (Engine::TextAnimation* animation = _textAnimation.Get()) animation->StartDisappearingText();
                // Finished is set and saved before the event, so listeners already see it. It also
                // keeps every start condition closed once StopTutorial has cleared
                // _hasInitiatedTutorial.
                _tutorialFinished = true;
                if (_micSaveData != nullptr) _micSaveData->SetTutorialFinished(true);
                EntityEvents::Invoke(VoiceTutorialFinishedEvent{});
                StopTutorial();
                co_return;
            // NextLine, NotPointing and NotHolding come here and simply let the inner loop
            // advance.
            default:
                break;
            }
        }
    }
    // Reached when the sections run out. _tutorialFinished stays false, so a later ring event may
    // start the sequence again.
    StopTutorial();
}

// Runs once per frame while a line waits, the first time directly after SwitchOn. Answers are
// handled before the timers, so a frame that brings an answer speaks no reminder.
bool VoiceTutorial::WaitStep(const TutorialSection::Line& line) {
    // The wrong command becomes Nothing, which the next test clears in the same call, so the line
    // goes on waiting. Resetting the timer keeps the repeated line from following closely on the
    // correction.
    if (VoiceTutorialStatics().nextAction == Action::WrongCommand) {
        Speak(_wrongCommandAudio);
        VoiceTutorialStatics().nextAction = Action::Nothing;
        _timer = 0.0f;
    }
    if (VoiceTutorialStatics().nextAction == Action::Nothing) VoiceTutorialStatics().nextAction.reset();
    if (VoiceTutorialStatics().nextAction.has_value()) return true;

    // The one reminder for a player without the ring. With the defaults 3 and 20, nothing is said
    // up to 20 seconds; in the first frame beyond that, a head 5 units away is called over and one
    // 2 units away is asked to put the ring on. At exactly 3 units neither branch applies and the
    // next frame tries again.
    if (!_userEquippedRing && !_hasBeckonedUser) {
        const float distance = DistanceToHead();
        _timer += VerrinTime::deltaTime().Value;
        if (distance > _distanceNeededToSpawnBonewick && _timer > _delayUntilRepeat) {
            Speak(_comeHereAudio);
            _hasBeckonedUser = true;
        } else if (distance < _distanceNeededToSpawnBonewick && _timer > _delayUntilRepeat) {
            Speak(_putTheRingOn);
            _timer = 0.0f;
            _hasBeckonedUser = true;
        }
    }
    if (!_userEquippedRing) return false;
    // The timer advances only in frames in which the microphone can be used, so time without it
    // does not count towards a repeat.
    if (_microphoneSettingsSessionSaveData != nullptr && _microphoneSettingsSessionSaveData->MicrophoneCanBeUsed()) {
        _timer += VerrinTime::deltaTime().Value;
        if (_timer > _delayUntilRepeat) {
            Speak(line.AudioAsset);
            _timer = 0.0f;
        }
    }
    return false;
}

// Null entries are skipped, and a reaction already on, or listed twice, is not enabled a second
// time.
void VoiceTutorial::SwitchOn(const TutorialSection::Line& line) {
    for (const std::shared_ptr<::WildWeave::Reaction>& reaction : line.Reactions)
        if (reaction != nullptr && !reaction->IsEnabled()) reaction->Enable();
}

// The test for enabled lets this run on lines that never started or were already switched off,
// which SwitchOffAll depends on.
void VoiceTutorial::SwitchOff(const TutorialSection::Line& line) {
    for (const std::shared_ptr<::WildWeave::Reaction>& reaction : line.Reactions)
        if (reaction != nullptr && reaction->IsEnabled()) reaction->Disable();
}

// Goes through every line instead of the current one: a sequence stopped from outside never
// reaches its own SwitchOff, so its line's reactions would stay on.
void VoiceTutorial::SwitchOffAll() {
    for (const TutorialSection& section : _tutorialSection)
        for (const TutorialSection::Line& line : section.Lines) SwitchOff(line);
}

void VoiceTutorial::MarkSuccess() {
    Engine::RichText* text = _ringText.Get();
    if (text == nullptr) return;
    // The lazy match ends at the first closing bracket: "<gradient=a>one<gradient=b>two" becomes
    // "onetwo", whereas a greedy one would also remove "one". Static, so the pattern is compiled
    // once.
    static const std::regex gradient("<gradient=.+?>");
    text->SetText(std::regex_replace(text->text(), gradient, ""));
    Engine::Tweens::PunchScale(text->transform(), {0.01f, 0.01f, 0.01f}, 1.0f, 10, 1.0f);
    // The text is set to its face colour before the tween to green begins. The next line's start
    // restores the original colour.
    text->SetColor(text->faceColor());
    Engine::Tweens::TextColor(*text, Engine::Color(0.0f, 1.0f, 0.0f, 1.0f), 1.0f);
}

void VoiceTutorial::Speak(const Engine::Handle<::Verrin::Audio::AudioAsset>& audio) {
    ::Verrin::Audio::AudioAsset* asset = audio.Get();
    // A line or reminder without a clip is simply silent; the text and the waiting do not depend
    // on audio.
    if (asset == nullptr) return;
    ::WildWeave::AudioClipComponentExtensions::AsNewEntity(*asset).SpokenBy(_ringEntity);
}

// Switches the text's whole object, separately from the renderer that Update toggles with the
// wearing hand. The text is seen only when both are on.
void VoiceTutorial::ShowRingText(bool show) {
    if (Engine::RichText* text = _ringText.Get()) text->sceneObject().SetActive(show);
}

// ---- The ring and the microphone

void VoiceTutorial::OnWearablePutOn(::WildWeave::WearablePutOnEvent&, Entity target) {
    // The ring's direct parent at this moment is taken as the hand that wears it.
    const Entity hand = target.GetDirectParent();
    _handEntityEquippedOn = ::WildWeave::HandEntity(hand);
    ::Verrin::Input::InputSource source = ::Verrin::Input::InputSource::None;
    // A hand without an input source gives None, so the source of an earlier hand is not kept.
    _inputSource = hand.TryGetValue(source) ? source : ::Verrin::Input::InputSource::None;
    // Moves a line that is already waiting from the put-it-on reminders to the repeats in
    // WaitStep, even when no new start follows.
    _userEquippedRing = true;
    if (PermissionAllowsStart() && !_tutorialFinished && !_hasInitiatedTutorial && !IsFullyUnlocked())
        SpawnBonewick(false);
}

void VoiceTutorial::OnWearableTakenOff(::WildWeave::WearableTakenOffEvent&) {
    _userEquippedRing = false;
    StartExitRoutine();
}

void VoiceTutorial::OnUserDeniedMicUsage(::Verrin::Speech::UserDeniedMicUsageEvent&) { StartExitRoutine(); }

void VoiceTutorial::OnRingPutOn(Scavenger_Update::RingPutOnEvent&) {
    // Unlike the other two starts, this one does not ask for the microphone permission. A sequence
    // already running is left alone and keeps its place.
    if (!_tutorialFinished && !_hasInitiatedTutorial && !IsFullyUnlocked()) SpawnBonewick(true);
    const auto* rig = ::Verrin::Scene::User::UserRigManager::Instance();
    // Without a rig manager the display mode is unknown, and no flat-screen text is made.
    if (rig != nullptr && !rig->VRModeActive()) CreateDesktopText();
}

void VoiceTutorial::StartExitRoutine() {
    // Taking the ring off and a refused microphone may both come during one exit; the second is
    // ignored, so the refusal line is spoken once.
    if (!_hasInitiatedTutorial || _isInExitRoutine) return;
    StartRoutine(ExitRoutine());
}

Engine::Routine VoiceTutorial::ExitRoutine() {
    _isInExitRoutine = true;
    // Stops the sequence alone, since StopAllRoutines would end this routine too.
    // _hasInitiatedTutorial stays true during the wait, so putting the ring back on does not start
    // a second sequence.
    StopRoutine(_tutorialRoutine);
    if (Engine::TextAnimation* animation = _textAnimation.Get()) animation->StartDisappearingText();
    Speak(_userDeniedPermissionAudio);
    // With the default line delay of 1 this waits 8 seconds. It follows the time scale, unlike the
    // pause between lines.
    co_yield Engine::WaitForSeconds{_delayAfterLine + ExitWaitExtraSeconds};
    // Judged after the wait, so a ring put back on in the meantime counts as worn.
    if (_userEquippedRing && _microphoneSettingsSessionSaveData != nullptr &&
        _microphoneSettingsSessionSaveData->MicrophoneCanBeUsed()) {
        // The stopped sequence left its line's reactions on; they must be off before the restarted
        // one enables its own.
        SwitchOffAll();
        _tutorialRoutine = StartRoutine(StartTutorial(true));
    } else {
        StopTutorial();
    }
    _isInExitRoutine = false;
}

// ---- Presentation

void VoiceTutorial::OnCharacterVisible(char32_t) {
    // Pulses the hand stored by OnWearablePutOn; before the ring has been worn the source is None.
    if (_hapticsExecutor != nullptr) _hapticsExecutor->QueueExecuteDuration(_inputSource, CharacterPulseSeconds, CharacterPulseAmplitude);
}

void VoiceTutorial::FaceCamera() {
    Engine::RichText* text = _ringText.Get();
    Engine::Camera* camera = Engine::Camera::main();
    if (text == nullptr || camera == nullptr) return;
    Engine::Transform& own = text->transform();
    // Points from the camera to the text, so the text looks away from the viewer and its readable
    // side faces them.
    const Engine::Vector3 direction = own.position() - camera->transform().position();
    // A zero vector has no direction to build a rotation from.
    if (direction.sqrMagnitude() == 0.0f) return;
    Engine::Quaternion target = Engine::Quaternion::LookRotation(direction);
    // Multiplied on the right, so the half turn is about the text's own up axis.
    if (_inputSource == ::Verrin::Input::InputSource::LeftHand)
        target = target * Engine::Quaternion::AngleAxis(180.0f, Engine::Vector3::up());
    // The same fraction is applied twice, by Lerp and then Slerp. At a frame time of 0.02 s t is
    // 0.1, and the text covers about 0.1 + 0.9 * 0.1 = 0.19 of the remaining turn.
    const float t = Engine::Time::deltaTime() * 5.0f;
    Engine::Quaternion rotation = Engine::Quaternion::Lerp(own.rotation(), target, t);
    rotation = Engine::Quaternion::Slerp(rotation, target, t);
    own.SetRotation(rotation);
}

void VoiceTutorial::CreateDesktopText() {
    Engine::SceneObject* prefab = _tutorialTextPrefab.GameObject();
    if (prefab == nullptr || _userInfo == nullptr || _userInfo->Head() == nullptr) {
        Engine::Log::Warning("The voice tutorial has no flat-screen text to show, or no player to show it to.", this);
        return;
    }
    using namespace ::Verrin::Entities::Spawning;
    Engine::SceneObject* rig = _userInfo->GameObject();
    // An offset along the world's forward axis, not the head's. It is only a starting place, as
    // LateUpdate positions the text in each frame once the player is loaded.
    const Engine::Vector3 position = _userInfo->Head()->Transform().position() + Engine::Vector3::forward() * 0.2f;
    auto context = SpawnPositionExtensions::WithPosition(PrefabComponentExtensions::AsNewEntity(_tutorialTextPrefab), position);
    if (rig != nullptr) context = TransformParentComponentExtensions::WithParent(context, &rig->transform());
    const Entity spawned = EntitySpawnedEventExtensions::SpawnedBy(context, _ringEntity);
    Engine::SceneObject* object = ::Verrin::Entities::Components::GetGameObject(spawned);
    if (object == nullptr) {
        Engine::Log::Warning("The voice tutorial's flat-screen text was not spawned.", this);
        return;
    }
    _desktopTutorialTextObject = object;

    // The handler must leave the old animation before the handle is replaced, since StopListening
    // knows only the current one and would leave the old one calling this object.
    if (Engine::TextAnimation* old = _textAnimation.Get())
        old->onCharacterVisible().Remove(CharacterHandler::From<&VoiceTutorial::OnCharacterVisible>(this));
    // From here the sequence writes to the spawned text instead of the ring's. A component the
    // prefab lacks leaves a null handle, and the steps using it are skipped.
    _ringText = object->GetComponentInChildren<Engine::RichText>(true);
    _textRenderer = object->GetComponentInChildren<Engine::Renderer>(true);
    _textAnimation = object->GetComponentInChildren<Engine::TextAnimation>(true);
    // Added only while listening, so that StopListening will remove it again.
    if (Engine::TextAnimation* animation = _textAnimation.Get(); animation != nullptr && _listening)
        animation->onCharacterVisible().Add(CharacterHandler::From<&VoiceTutorial::OnCharacterVisible>(this));

    if (Engine::RichText* text = _ringText.Get()) {
        text->SetFontSize(_desktopFontSize);
        const ::Verrin::WildWeave::Platform platform = ::Verrin::WildWeave::PlatformSpecificObject::CurrentPlatform();
        // The first entry that includes the platform wins. With no match the prefab keeps its own
        // size and scale, though the font size above applies on every platform.
        for (const DesktopSpecificTextSettings& settings : _desktopSpecificSettings) {
            if (!settings.PlatformMask.Includes(platform)) continue;
            text->rectTransform().SetSizeDelta(settings.DesktopRectTransformSizeDelta);
            text->transform().SetLocalScale(Engine::Vector3::one() * _desktopRectTransformScale);
            break;
        }
    }
    // Set last, so the early returns above do not turn on LateUpdate's placement.
    _desktopTutorialActive = true;
}

} // namespace Verrin::WildWeave::Voice
