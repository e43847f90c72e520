#pragma once
// The skull's voice tutorial: asked what can be said (WhatCanISayVoiceEvent, After band, order 0), the
// skull talks the player through sections of lines; a line with reactions waits until one of them
// decides, and the skull corrects a wrong command, object, aim, hold or number of objects.
//
// Every WhatCanISayVoiceEvent raises SuccessfulVoiceEvent; unless the record (TutorialSaveData) says the
// tutorial runs, it stops the component's routines and begins at once, at the record's section.
// Enabled with the record running, it resumes after _delayBetweenLines (the section from its first line).
//
// The sequence marks the record running and adds BonewickIsInTutorialComponent to the skull's entity,
// waits a frame, then per line: waits while IsSpeaking, speaks the line (a sound entity spoken by the
// skull's entity, uninterruptible when the line says so). A line without reactions waits while
// IsSpeaking and goes on. A line with reactions clears NextAction and NextDialog, enables its
// reactions and waits for an action once the skull is quiet; meanwhile, while neither the skull nor
// the player speaks (an enabled IsSpeakingComponent on the player's entity), game time counts toward
// _delayBeforeRepeat, past which a line with a repeat clip queues it once (as NextDialog, action Nothing).
// Corrections become their clip and follow-up (UnknownTarget, UnrelatedVoiceEvent, WrongCommandWrongObject,
// NotPointing, NotHolding: Nothing; WrongCommandRightObject, WrongObjectRightCommand,
// WrongNumberOfObjects: NextLine). Nothing: the dialog, if any, is said after _delayBetweenLines and the
// line waits on. Any other action disables the line's reactions, says the dialog after
// _delayBetweenLines and waits it out, then waits _delayBetweenLines: NextSection and the end of a
// section step the record's section; StopTutorial ends the sequence and leaves the record running (so
// the question does not restart it until a stop); anything else goes to the next line. A section index
// past the end stops the tutorial. Dialogs are said uninterruptible; an unset clip is skipped.
//
// StopTutorial stops the routines, disables every reaction of every line, resets the record and removes
// the marker. Disabling the component stops it; so does the player's microphone (CanSpeakComponent on
// the player's entity) staying off 2 s of real time.
//
// IsSpeaking: the skull's entity has IsSpeakingComponent, or it was added or removed less than 0.7 s of
// real time ago. NextAction, NextDialog and the speaking state are class-wide: reactions write them while
// events are delivered, the sequence reads them in its next frame.
//
// Needs, on its object: the skull's entity proxy (without one it logs and does nothing) and the Skull.
// Injected: UserEntities and TutorialSaveData (optional; without a record it keeps one of its own).
// Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneComponent.h"
#include "game/save/TutorialSaveData.h"
#include "game/skull/Reaction.h"
#include "game/voice/QuestionVoiceEvents.h"
#include "packages/audio/AudioAsset.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentEvents.h"
#include "packages/entities/hierarchy/UserEntities.h"
#include "packages/speech/VoiceUserComponents.h"

namespace Engine::DI {
class DiContainer;
}

namespace WildWeave {

class Skull;

class BonewickVoiceTutorial final : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    // Stored by number in the editor data: never renumber.
    enum class Action : int32_t {
        Nothing = 0,
        NextLine = 1,
        NextSection = 2,
        StopTutorial = 3,
        UnknownTarget = 4,
        UnrelatedVoiceEvent = 5,
        WrongCommandRightObject = 6,
        WrongObjectRightCommand = 7,
        WrongCommandWrongObject = 8,
        NotPointing = 9,
        NotHolding = 10,
        WrongNumberOfObjects = 11,
    };

    struct Line {
        Engine::Handle<Verrin::Audio::AudioAsset> AudioAsset;
        // Said when the player stays silent; none never repeats.
        Engine::Handle<Verrin::Audio::AudioAsset> RepeatAudioAsset;
        bool Uninterruptible = false;
        std::vector<std::shared_ptr<Reaction>> Reactions;
    };
    struct TutorialSection {
        std::vector<Line> Lines;
    };

    static constexpr float DefaultDelayBetweenLines = 1.5f;
    static constexpr float DefaultDelayBeforeRepeat = 8.0f;
    // How long IsSpeaking holds after the skull starts or stops a line.
    static constexpr float SpeakingGrace = 0.7f;
    // How long the microphone may be off before the tutorial stops.
    static constexpr float MicrophoneStopDelay = 2.0f;

    BonewickVoiceTutorial();
    ~BonewickVoiceTutorial() override;
    // An instance of a template takes the editor data (sharing the reactions); state starts afresh.
    static void CopyFields(const BonewickVoiceTutorial& from, BonewickVoiceTutorial& to);

    void InjectMembers(Engine::DI::Injector& in) override;
    // Makes a child container of the injecting one that binds Entity to the skull's (the null entity
    // while it only validates) and injects every reaction of every line, and their conditions, from it.
    void OnInject(Engine::DI::DiContainer& parentContext);
    // The services when no container injects them; set before the component wakes.
    void SetServices(std::shared_ptr<Verrin::Entities::UserEntities> userEntities,
                     std::shared_ptr<Verrin::WildWeave::Save::TutorialSaveData> saveData);

    // ---- Editor data.
    std::vector<TutorialSection> _tutorialSections;
    float _delayBetweenLines = DefaultDelayBetweenLines;
    float _delayBeforeRepeat = DefaultDelayBeforeRepeat;
    Engine::Handle<Verrin::Audio::AudioAsset> _unknownTargetAudioAsset;
    Engine::Handle<Verrin::Audio::AudioAsset> _unrelatedSentenceAudioAsset;
    Engine::Handle<Verrin::Audio::AudioAsset> _wrongCommandWrongObjectAudioAsset;
    Engine::Handle<Verrin::Audio::AudioAsset> _wrongCommandRightObjectAudioAsset;
    Engine::Handle<Verrin::Audio::AudioAsset> _wrongObjectRightCommandAudioAsset;
    Engine::Handle<Verrin::Audio::AudioAsset> _notPointingAudioAsset;
    Engine::Handle<Verrin::Audio::AudioAsset> _notHoldingAudioAsset;
    Engine::Handle<Verrin::Audio::AudioAsset> _wrongNumberOfObjectsAudioAsset;

    // ---- The class-wide state the reactions write.
    static std::optional<Action> NextAction() noexcept;
    static void SetNextAction(std::optional<Action> action) noexcept;
    // The dialog to say before acting on NextAction; a null handle is none.
    static Engine::Handle<Verrin::Audio::AudioAsset> NextDialog() noexcept;
    static void SetNextDialog(Engine::Handle<Verrin::Audio::AudioAsset> dialog) noexcept;
    static bool IsSpeaking();

    void StopTutorial();

    // ---- State, for the game's other parts and tests.
    const std::shared_ptr<Verrin::WildWeave::Save::TutorialSaveData>& saveData() const noexcept { return _saveData; }
    Verrin::Entities::Entity entity() const noexcept { return _entity; }
    Skull* skull() const noexcept { return _skull.Get(); }
    // The line the sequence is at (the line being said or waited on); -1 before any and after a stop.
    int32_t CurrentLine() const noexcept { return _currentLine; }
    // Whether the line the sequence waits on was repeated.
    bool LineRepeated() const noexcept { return _lineRepeated; }
    bool MicrophoneStopScheduled() const noexcept { return _microphoneStopAt.has_value(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    friend void RegisterBonewickVoiceTutorialFieldTables();

    Engine::Routine TutorialRoutine(bool initialWait);
    static void SwitchOn(const Line& line);
    static void SwitchOff(const Line& line);
    void Speak(const Engine::Handle<Verrin::Audio::AudioAsset>& audio, bool uninterruptible);
    // The correction's clip and follow-up; any other action unchanged.
    Action Translate(Action action);
    bool PlayerIsSpeaking() const;
    void SubscribeToPlayer();
    void UnsubscribeFromPlayer();

    void OnWhatCanISay(Verrin::WildWeave::Voice::WhatCanISayVoiceEvent& entityEvent);
    void OnSkullSpeakingAdded(Verrin::Entities::Events::EntityComponentAddedEvent<Verrin::Speech::IsSpeakingComponent>& added);
    void OnSkullSpeakingRemoved(Verrin::Entities::Events::EntityComponentRemovedEvent<Verrin::Speech::IsSpeakingComponent>& removed);
    void OnMicrophoneOn(Verrin::Entities::Events::EntityComponentAddedEvent<Verrin::Speech::CanSpeakComponent>& added);
    void OnMicrophoneOff(Verrin::Entities::Events::EntityComponentRemovedEvent<Verrin::Speech::CanSpeakComponent>& removed);

    Engine::Handle<Skull> _skull;
    Verrin::Entities::Entity _entity;
    std::shared_ptr<Verrin::Entities::UserEntities> _userEntities;
    std::shared_ptr<Verrin::WildWeave::Save::TutorialSaveData> _saveData;
    std::shared_ptr<Engine::DI::DiContainer> _container;
    bool _subscribed = false;
    Verrin::Entities::Entity _listeningPlayer;
    std::optional<double> _microphoneStopAt;
    int32_t _currentLine = -1;
    bool _lineRepeated = false;
};

} // namespace WildWeave
