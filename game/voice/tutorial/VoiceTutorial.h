#pragma once
// The voice tutorial: the voice ring teaches the player to speak commands. It runs once per save (the
// "microphone" record's TutorialFinished), as sections of lines. Each line is typed out above the ring
// and spoken by it (a sound entity spoken by the ring's entity), then waits, frame by frame, until one
// of the line's reactions sets the next action; while it waits only that line's reactions are on.
//
// Creation: with the saved finished flag the tutorial's object is deactivated and nothing else runs;
// otherwise the run's record of worn wearables is cleared.
// Start (SpawnBonewick): the head closer than _distanceNeededToSpawnBonewick, or the ring put on, when
// the platform needs no microphone permission (_permissionRequiredToStartMask) or it is granted; or the
// ring coming alive (RingPutOnEvent), which skips the first section's first line. Neither the ring nor
// its coming alive starts it once _tutorialUnlockable is fully unlocked (without one, never; the
// unlockables manager is then not asked). Proximity starts it only once.
// Actions: NextLine, NotPointing and NotHolding go on with the next line; NextSection with the next
// section; StopTutorial saves the finish, raises VoiceTutorialFinishedEvent and stops. WrongCommand
// speaks the wrong-command line and the same line waits on. A right command (a reaction that set the
// action and the success) turns the text green with a punch. Running out of sections stops without
// saving the finish.
// Exit: the ring taken off, or the microphone refused (UserDeniedMicUsageEvent), while started: the
// sequence stops and the refusal line is spoken; _delayAfterLine + 7 scaled seconds later the tutorial
// starts again without its intro line if the ring is worn and the microphone may be used, else stops.
// Waiting: with the ring not worn the player is called over or asked to put the ring on, once in the
// component's life; with it worn and the microphone usable the line is spoken again every
// _delayUntilRepeat seconds.
//
// Presentation: every character typed out pulses the wearing hand for 0.02 s at 0.1; while text shows
// it faces the camera (turned round on the left hand) and is hidden with the wearing hand
// (IsHiddenComponent). Outside virtual reality the ring's coming alive spawns a flat-screen text that
// stands in for the ring's and stays at the top of the view.
//
// The state shared with the reactions (CommandSuccessful, NextAction) is class-wide. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextAnimation.h"
#include "game/damage/explosions/WearablePutOnEvent.h"
#include "game/damage/explosions/WearableTakenOffEvent.h"
#include "game/entities/HandEntity.h"
#include "game/save/EquippedWearablesSaveData.h"
#include "game/save/MicSaveData.h"
#include "game/save/MicrophoneSettingsSessionSaveData.h"
#include "game/scavenger/RingPutOnEvent.h"
#include "game/skull/Reaction.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/assets/Prefab.h"
#include "packages/entities/core/Entity.h"
#include "packages/input/actions/InputSource.h"
#include "packages/input/haptics/IHapticsExecutor.h"
#include "packages/scene/platforms/Platform.h"
#include "packages/scene/user/IUserInfo.h"
#include "packages/speech/MicrophoneEvents.h"
#include "packages/unlockables/Unlockable.h"

namespace Verrin::WildWeave::Voice {

class VoiceTutorial : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    enum class Action : int32_t {
        Nothing = 0,
        NextLine = 1,
        NextSection = 2,
        StopTutorial = 3,
        NotPointing = 4,
        NotHolding = 5,
        WrongCommand = 6,
    };

    struct TutorialSection {
        struct Line {
            Engine::Handle<::Verrin::Audio::AudioAsset> AudioAsset;
            // May hold rich-text tags.
            std::string Message;
            std::vector<std::shared_ptr<::WildWeave::Reaction>> Reactions;
        };
        std::vector<Line> Lines;
    };

    struct DesktopSpecificTextSettings {
        WildWeave::PlatformMask PlatformMask;
        float PivotY = 0.0f; // not read
        Engine::Vector2 DesktopRectTransformSizeDelta;
    };

    static constexpr float DesktopYOffsetDefault = 0.88f;
    static constexpr float DesktopRectTransformScaleDefault = 0.04f;
    static constexpr float DesktopFontSizeDefault = 10.0f;
    static constexpr float ExitWaitExtraSeconds = 7.0f;
    static constexpr float CharacterPulseSeconds = 0.02f;
    static constexpr float CharacterPulseAmplitude = 0.1f;

    VoiceTutorial();
    ~VoiceTutorial() override;
    // An instance of a template takes the editor data; state and services start afresh.
    static void CopyFields(const VoiceTutorial& from, VoiceTutorial& to);

    void InjectMembers(Engine::DI::Injector& in) override;
    // The services when no container injects them; set before the component wakes.
    void SetServices(std::shared_ptr<Save::MicSaveData> micSaveData,
                     std::shared_ptr<Save::MicrophoneSettingsSessionSaveData> microphoneSettings,
                     std::shared_ptr<Save::EquippedWearablesSaveData> equippedWearables,
                     std::shared_ptr<::Verrin::Scene::User::IUserInfo> userInfo,
                     std::shared_ptr<::Verrin::Input::IHapticsExecutor> hapticsExecutor);

    // ---- Editor data.
    void SetRingText(Engine::RichText* ringText, Engine::Renderer* textRenderer, Engine::TextAnimation* textAnimation);
    void SetTutorialSections(std::vector<TutorialSection> sections) { _tutorialSection = std::move(sections); }
    std::vector<TutorialSection>& TutorialSections() noexcept { return _tutorialSection; }
    void SetAudio(Engine::Handle<::Verrin::Audio::AudioAsset> comeHere, Engine::Handle<::Verrin::Audio::AudioAsset> putTheRingOn,
                  Engine::Handle<::Verrin::Audio::AudioAsset> userDeniedPermission, Engine::Handle<::Verrin::Audio::AudioAsset> wrongCommand);
    void SetTiming(float distanceNeededToSpawnBonewick, float delayUntilRepeat, float delayAfterLine);
    void SetRingOfVoice(Engine::SceneObject* ringOfVoice) { _ringOfVoice = ringOfVoice; }
    void SetTutorialUnlockable(Engine::Handle<::Verrin::Unlockables::Unlockable> unlockable) { _tutorialUnlockable = unlockable; }
    void SetTutorialTextPrefab(::Verrin::Common::Prefab prefab) { _tutorialTextPrefab = prefab; }
    void SetPermissionRequiredToStartMask(WildWeave::PlatformMask mask) { _permissionRequiredToStartMask = mask; }
    void SetDesktopSettings(float yOffset, std::vector<DesktopSpecificTextSettings> settings, float rectTransformScale,
                            float fontSize);

    // ---- The class-wide state the reactions write.
    static bool CommandSuccessful() noexcept;
    static void SetCommandSuccessful(bool value) noexcept;
    static std::optional<Action> NextAction() noexcept;
    static void SetNextAction(std::optional<Action> action) noexcept;

    // Marks the tutorial started and starts the line sequence.
    void SpawnBonewick(bool skipIntro);
    // Stops every routine of the component and every enabled reaction; a started tutorial silences the
    // ring (EntitySpeechInterruptedEvent) and counts as not started; the text is emptied and hidden.
    void StopTutorial();

    // ---- State, for the game's other parts and tests.
    bool IsShowingText() const noexcept { return _isShowingText; }
    bool TutorialFinished() const noexcept { return _tutorialFinished; }
    bool HasInitiatedTutorial() const noexcept { return _hasInitiatedTutorial; }
    bool UserEquippedRing() const noexcept { return _userEquippedRing; }
    bool HasBeckonedUser() const noexcept { return _hasBeckonedUser; }
    bool UserStoppedTutorial() const noexcept { return _userStoppedTutorial; }
    bool IsInExitRoutine() const noexcept { return _isInExitRoutine; }
    bool DesktopTutorialActive() const noexcept { return _desktopTutorialActive; }
    Verrin::Entities::Entity RingEntity() const noexcept { return _ringEntity; }
    // The section and line shown last; -1 before any.
    int32_t CurrentSection() const noexcept { return _currentSection; }
    int32_t CurrentLine() const noexcept { return _currentLine; }
    Engine::RichText* RingText() const noexcept { return _ringText.Get(); }
    Engine::SceneObject* DesktopTutorialTextObject() const noexcept { return _desktopTutorialTextObject.Get(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

private:
    friend void RegisterVoiceTutorialFieldTables(); // the stored fields' table

    Engine::Routine StartTutorial(bool skipIntro);
    Engine::Routine ExitRoutine();
    // Step W once; true when the line's wait is over.
    bool WaitStep(const TutorialSection::Line& line);
    void SwitchOn(const TutorialSection::Line& line);
    static void SwitchOff(const TutorialSection::Line& line);
    void SwitchOffAll();
    void MarkSuccess();
    void Speak(const Engine::Handle<::Verrin::Audio::AudioAsset>& audio);
    void ShowRingText(bool show);
    bool PermissionAllowsStart() const;
    bool IsFullyUnlocked() const;
    float DistanceToHead() const;
    void CreateDesktopText();
    void FaceCamera();

    void OnWearablePutOn(::WildWeave::WearablePutOnEvent& entityEvent, Verrin::Entities::Entity target);
    void OnWearableTakenOff(::WildWeave::WearableTakenOffEvent& entityEvent);
    void OnUserDeniedMicUsage(::Verrin::Speech::UserDeniedMicUsageEvent& entityEvent);
    void OnRingPutOn(Scavenger_Update::RingPutOnEvent& entityEvent);
    void OnCharacterVisible(char32_t character);
    void StartExitRoutine();
    void StopListening();

    // Text of the ring.
    Engine::Handle<Engine::RichText> _ringText;
    Engine::Handle<Engine::Renderer> _textRenderer;
    Engine::Handle<Engine::TextAnimation> _textAnimation;
    Engine::Color _originalTextColor{1.0f, 1.0f, 1.0f, 1.0f};
    // Content.
    std::vector<TutorialSection> _tutorialSection;
    Engine::Handle<::Verrin::Audio::AudioAsset> _comeHereAudio;
    Engine::Handle<::Verrin::Audio::AudioAsset> _putTheRingOn;
    Engine::Handle<::Verrin::Audio::AudioAsset> _userDeniedPermissionAudio;
    Engine::Handle<::Verrin::Audio::AudioAsset> _wrongCommandAudio;
    // Timing and distance.
    float _distanceNeededToSpawnBonewick = 3.0f;
    float _delayUntilRepeat = 20.0f;
    float _delayAfterLine = 1.0f;
    // Links.
    Engine::Handle<Engine::SceneObject> _ringOfVoice;
    Engine::Handle<::Verrin::Unlockables::Unlockable> _tutorialUnlockable;
    ::Verrin::Common::Prefab _tutorialTextPrefab;
    WildWeave::PlatformMask _permissionRequiredToStartMask;
    // Flat-screen text.
    float _desktopYOffset = DesktopYOffsetDefault;
    std::vector<DesktopSpecificTextSettings> _desktopSpecificSettings;
    float _desktopRectTransformScale = DesktopRectTransformScaleDefault;
    float _desktopFontSize = DesktopFontSizeDefault;
    // Injected.
    std::shared_ptr<Save::MicSaveData> _micSaveData;
    std::shared_ptr<Save::MicrophoneSettingsSessionSaveData> _microphoneSettingsSessionSaveData;
    std::shared_ptr<Save::EquippedWearablesSaveData> _equippedWearablesSaveData;
    std::shared_ptr<::Verrin::Scene::User::IUserInfo> _userInfo;
    std::shared_ptr<::Verrin::Input::IHapticsExecutor> _hapticsExecutor;
    // State.
    bool _isShowingText = false;
    bool _tutorialFinished = false;
    bool _hasInitiatedTutorial = false;
    bool _userEquippedRing = false;
    bool _hasBeckonedUser = false;
    bool _userStoppedTutorial = false;
    bool _isInExitRoutine = false;
    bool _desktopTutorialActive = false;
    float _timer = 0.0f;
    std::optional<::WildWeave::HandEntity> _handEntityEquippedOn;
    Verrin::Entities::Entity _ringEntity;
    ::Verrin::Input::InputSource _inputSource = ::Verrin::Input::InputSource::None;
    Engine::RoutineHandle _tutorialRoutine;
    Engine::Handle<Engine::SceneObject> _desktopTutorialTextObject;
    int32_t _currentSection = -1;
    int32_t _currentLine = -1;
    bool _listening = false;
    bool _absent = false;
};

} // namespace Verrin::WildWeave::Voice
