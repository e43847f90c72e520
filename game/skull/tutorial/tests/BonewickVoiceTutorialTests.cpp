// The skull's voice tutorial on a real skull: starting and restarting on the question, the quiet-time
// repeat, the corrections its command reaction writes and how the sequence acts on them, the
// microphone stop, the end of the last section, and the other reactions, all through delivered events.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Delegate.h"
#include "engine/di/DiContainer.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneObject.h"
#include "game/save/TutorialSaveData.h"
#include "game/entities/SkullStateComponents.h"
#include "game/skull/Skull.h"
#include "game/skull/testing/SpeakingSkull.h"
#include "game/skull/tutorial/BonewickVoiceTutorial.h"
#include "game/skull/tutorial/DelayedTutorialReaction.h"
#include "game/skull/tutorial/SpellActivatedReaction.h"
#include "game/skull/tutorial/UserGiantFinishedReaction.h"
#include "game/skull/tutorial/VoiceTutorialReaction.h"
#include "game/voice/MultiplierVoiceEvents.h"
#include "game/voice/ObjectCommandVoiceEvents.h"
#include "game/voice/QuestionVoiceEvents.h"
#include "game/voice/SuccessfulVoiceEvent.h"
#include "game/voice/dispatch/VoiceEventInstance.h"
#include "game/voice/dispatch/VoiceEventInvokedEvent.h"
#include "game/voice/events/PotionEvents.h"
#include "packages/audio/AudioClipAsset.h"
#include "packages/common/timing/CoroutineStarter.h"
#include "packages/entities/core/BoxedValue.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/hierarchy/UserEntities.h"
#include "packages/entities/proxies/testing/SceneEntityFixture.h"
#include "packages/speech/VoiceUserComponents.h"
#include "packages/voice/LabelsComponent.h"
#include "packages/voice/NearbyMatchingEntities.h"

namespace BonewickVoiceTutorialTests {

namespace {

using namespace Verrin::WildWeave::Voice;
using Action = WildWeave::BonewickVoiceTutorial::Action;
using Tutorial = WildWeave::BonewickVoiceTutorial;
using Verrin::Entities::BoxedValue;
using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;

// Length of one frame in seconds, so Seconds(1.0f) runs 50 frames.
constexpr float Step = 0.02f;

// A function-local static, because the listener below is a plain function without access to the
// fixture. SetUp puts it back to 0 for each test.
int& Successes() {
    static int count = 0;
    return count;
}
void OnSuccess(SuccessfulVoiceEvent&) { ++Successes(); }

// Gives an entity one label, which the command reaction's _targetLabel is matched against.
Verrin::Voice::LabelsComponent Labels(const char* label) {
    Verrin::Voice::LabelsComponent labels;
    labels.Labels.emplace_back(label, 1.0f);
    return labels;
}

// A skull ("Bonewick", its voice on its own source) with the tutorial beside it, a player, and a ball
// and a crate to aim commands at. Every line the skull starts is kept by name.
class BonewickTutorialTest : public SceneEntityTest::SceneEntityFixture {
protected:
    // Builds everything while the skull's object is inactive; a test then fills in sections and
    // wakes it through Start.
    void SetUp() override {
        SceneEntityFixture::SetUp();
        Verrin::Common::CoroutineStarter::Initialize();
        Successes() = 0;
        // Both values are class-wide and outlive a tutorial, so what one test wrote would
        // otherwise be read by the next.
        Tutorial::SetNextAction(std::nullopt);
        Tutorial::SetNextDialog({});
        (void)VoiceEventInstance::Of(MakeGrowVoiceEvent{});
        (void)VoiceEventInstance::Of(MakeHeavierVoiceEvent{});
        EntityEvents::SubscribeTo<SuccessfulVoiceEvent>(Engine::Delegate<void(SuccessfulVoiceEvent&)>::From(&OnSuccess));

        // The player starts without CanSpeakComponent. The tutorial runs all the same, because the
        // stop is scheduled when that component is removed, not when it is absent.
        users->User = EntityOf(Node("Player"));
        ball = EntityOf(Node("Ball"));
        ball.Add(Labels("ball"));
        crate = EntityOf(Node("Crate"));
        crate.Add(Labels("crate"));

        object = Node("Bonewick");
        // Must come before the tutorial is added: SetServices has to be called before the
        // component wakes.
        object->SetActive(false);
        bonewick = EntityOf(object);
        // The names of the lines the skull starts end up in said, which nearly all the tests read.
        skull = WildWeave::Testing::AddSpeakingSkull(*object, *container, said);
        tutorial = object->AddComponent<Tutorial>();
        tutorial->SetServices(users, record);
        // The order matters, as the assignments below pick the clips by index: clips[3], "wrong
        // command", is the one for the right object with the wrong command.
        for (const char* name : {"unknown", "unrelated", "wrong both", "wrong command", "wrong object", "point", "hold", "number"})
            clips.push_back(Clip(name));
        tutorial->_unknownTargetAudioAsset = clips[0];
        tutorial->_unrelatedSentenceAudioAsset = clips[1];
        tutorial->_wrongCommandWrongObjectAudioAsset = clips[2];
        tutorial->_wrongCommandRightObjectAudioAsset = clips[3];
        tutorial->_wrongObjectRightCommandAudioAsset = clips[4];
        tutorial->_notPointingAudioAsset = clips[5];
        tutorial->_notHoldingAudioAsset = clips[6];
        tutorial->_wrongNumberOfObjectsAudioAsset = clips[7];
    }

    // A one-second line of that name.
    Verrin::Audio::AudioClipAsset* Clip(const std::string& name) {
        // 1000 samples at 1000 per second make the one second that the waits in the tests are
        // worked out from.
        return Verrin::Audio::AudioClipAsset::CreateInstance(Engine::AudioClip::Create(name, 1000, 1, 1000));
    }
    // Builds a line that may be interrupted. Without reactions it goes on by itself once the skull
    // is quiet; without a repeat name its repeat clip stays unset, so silence never makes the
    // skull say it again.
    Tutorial::Line Said(const std::string& name, std::vector<std::shared_ptr<WildWeave::Reaction>> reactions = {},
                        const char* repeat = nullptr) {
        Tutorial::Line line;
        line.AudioAsset = Clip(name);
        if (repeat != nullptr) line.RepeatAudioAsset = Clip(repeat);
        line.Reactions = std::move(reactions);
        return line;
    }
    // The command reaction of a line that asks for "make it bigger" on the ball.
    static std::shared_ptr<WildWeave::VoiceTutorialReaction> GrowTheBall() {
        // Aim and number stay unset, so any aim and any count pass. The action is left at its
        // default, with which a right command moves on to the next line.
        auto reaction = std::make_shared<WildWeave::VoiceTutorialReaction>();
        reaction->RequireEventType<MakeGrowVoiceEvent>();
        // The second argument switches the check on; without it the label would not be compared.
        reaction->_targetLabel = Verrin::Common::OverrideProperty<std::string>("ball", true);
        return reaction;
    }
    // The sections are set before the object wakes. Since the record is not running, waking alone
    // says nothing and the tests begin with Ask.
    void Start(std::vector<Tutorial::TutorialSection> sections) {
        tutorial->_tutorialSections = std::move(sections);
        object->SetActive(true);
        // Past the first 0.7 s of the run, in which the skull counts as having just spoken.
        Seconds(1.0f);
    }
    static void Seconds(float seconds) {
        // The small tolerance absorbs rounding: ten additions of 0.02 may end just under 0.2, and
        // without it an eleventh frame would run.
        for (float t = 0; t < seconds - 1e-4f; t += Step) Engine::FrameLoop::Step(Step);
    }
    static void Ask() { EntityEvents::Invoke(WhatCanISayVoiceEvent{}); }
    template <class TVoiceEvent>
    static void Command(Entity target, TargetingType targeting = TargetingType::Gaze) {
        // Delivers a default-built event of the given type as a finished voice command, with no
        // source entity. The reactions have judged it by the time this returns; the sequence acts
        // on their answer in a later frame.
        VoiceEventInvokedEvent invoked;
        invoked.VoiceEvent = BoxedValue::Of(TVoiceEvent{});
        invoked.TargetQueryData.TargetingType = targeting;
        EntityEvents::Invoke(invoked, target, Entity::Null);
    }
    // Seconds until the skull starts its next line (at most `limit`); false when it starts none.
    bool UntilSaid(std::size_t count, float limit = 20.0f) {
        // The count is the total since the test began, not the number of further lines: after one
        // line, UntilSaid(2) waits for one more. It returns in the frame in which the line starts,
        // so waits that follow are measured from there.
        for (float t = 0; t < limit && said.size() < count; t += Step) Engine::FrameLoop::Step(Step);
        return said.size() >= count;
    }

    std::shared_ptr<Engine::DI::DiContainer> container = Engine::DI::DiContainer::Create();
    std::shared_ptr<Verrin::Entities::UserEntities> users = std::make_shared<Verrin::Entities::UserEntities>();
    // Shared with the tutorial through SetServices, so the tests see directly when it is marked
    // running or reset.
    std::shared_ptr<Verrin::WildWeave::Save::TutorialSaveData> record = std::make_shared<Verrin::WildWeave::Save::TutorialSaveData>();
    Engine::SceneObject* object = nullptr;
    Entity bonewick, ball, crate;
    WildWeave::Skull* skull = nullptr;
    Tutorial* tutorial = nullptr;
    std::vector<Engine::Handle<Verrin::Audio::AudioAsset>> clips;
    std::vector<std::string> said;
};

// The section is set in the record beforehand, since that is where the question makes the tutorial
// start.
TEST_F(BonewickTutorialTest, TheFirstQuestionBeginsAtSectionZeroAtOnce_ASecondOnlyReportsSuccess) {
    record->SetPreviousSection(0);
    Start({{{Said("intro"), Said("grow it", {GrowTheBall()})}}, {{Said("second section")}}});
    EXPECT_TRUE(said.empty()) << "nothing before the question";

    Ask();
    EXPECT_EQ(Successes(), 1);
    EXPECT_TRUE(record->IsInTutorial());
    EXPECT_TRUE(bonewick.Has<WildWeave::BonewickIsInTutorialComponent>());
    Seconds(0.2f); // one frame, then the skull's own start delay
    EXPECT_EQ(said, std::vector<std::string>{"intro"}) << "no pause before the first line";

    // "intro" has no reactions, so it goes on once its 1 s and the 0.7 s grace are over, without a
    // command.
    ASSERT_TRUE(UntilSaid(2));
    EXPECT_EQ(said.back(), "grow it");
    // The record is running now, so this question raises the success event and leaves the sequence
    // alone.
    Ask();
    EXPECT_EQ(Successes(), 2);
    Seconds(3.0f);
    EXPECT_EQ(said.size(), 2u) << "a running tutorial does not start again";
    // The index of "grow it", which still waits for its command.
    EXPECT_EQ(tutorial->CurrentLine(), 1);
}

// The count needs more than 8 s in which neither side speaks. It stands at about 1.4 s when the
// player starts, holds for the 2 s of speech, reaches 7.4 s after the next 6 s and passes 8 s
// during the last second.
TEST_F(BonewickTutorialTest, AQuietLineIsRepeatedOnceAfterEightSecondsOfSilence_ThePlayersSpeechPausesTheCount) {
    Start({{{Said("grow it", {GrowTheBall()}, "grow it, go on"), Said("next")}}});
    Ask();
    Seconds(0.2f);
    ASSERT_EQ(said.size(), 1u);
    // The line (1 s) ends about 1.1 s in; the count starts 0.7 s later. The player speaks for 2 s of it.
    Seconds(3.0f);
    users->User.Add<Verrin::Speech::IsSpeakingComponent>();
    Seconds(2.0f);
    users->User.Remove<Verrin::Speech::IsSpeakingComponent>();
    Seconds(6.0f); // about 1.4 + 6 s counted
    EXPECT_FALSE(tutorial->LineRepeated()) << "the player's speech did not count";
    Seconds(1.0f);
    EXPECT_TRUE(tutorial->LineRepeated());
    EXPECT_EQ(said.size(), 1u) << "said after the pause between lines";
    // The repeat was queued about 0.4 s into the last second, so some 1.1 s of the 1.5 s pause are
    // left, well inside the limit of 2 s.
    ASSERT_TRUE(UntilSaid(2, 2.0f));
    EXPECT_EQ(said.back(), "grow it, go on");
    // Long enough for the 8 s to pass several times over, so a second repeat would show.
    Seconds(30.0f);
    EXPECT_EQ(said.size(), 2u) << "never a second time";
    EXPECT_EQ(tutorial->CurrentLine(), 0) << "the line still waits";
}

// WrongCommandRightObject turns into its clip followed by NextLine, so the line is left although
// the command asked for was never given.
TEST_F(BonewickTutorialTest, ARightObjectWithTheWrongCommandIsCorrectedAndTheTutorialGoesOn) {
    Start({{{Said("grow it", {GrowTheBall()}), Said("next")}}});
    Ask();
    ASSERT_TRUE(UntilSaid(1));
    // The clip (1 s) and the grace after it (0.7 s) are over by now, so the pause before the
    // correction starts with the command.
    Seconds(2.0f);
    Command<MakeHeavierVoiceEvent>(ball);
    Seconds(1.4f);
    EXPECT_EQ(said.size(), 1u) << "the correction waits 1.5 s";
    // Takes the wait since the command to at most 1.7 s: the 1.5 s pause plus the skull's short
    // start delay.
    ASSERT_TRUE(UntilSaid(2, 0.3f));
    EXPECT_EQ(said.back(), "wrong command");
    ASSERT_TRUE(UntilSaid(3));
    EXPECT_EQ(said.back(), "next");
}

// Command and aim are right but there is no target, which gives UnknownTarget. Its follow-up is
// Nothing, so the line and its reaction stay on and the second, complete command is still heard.
TEST_F(BonewickTutorialTest, TheRightCommandWithoutATargetIsCorrectedAndTheSameLineWaits) {
    Start({{{Said("grow it", {GrowTheBall()}), Said("next")}}});
    Ask();
    ASSERT_TRUE(UntilSaid(1));
    Seconds(2.0f);
    Command<MakeGrowVoiceEvent>(Entity::Null);
    ASSERT_TRUE(UntilSaid(2));
    EXPECT_EQ(said.back(), "unknown");
    // Had the tutorial moved on, "next" would have come about 3.2 s after the correction began: 1
    // s of clip, 0.7 s of grace and the 1.5 s pause.
    Seconds(5.0f);
    EXPECT_EQ(said.size(), 2u);
    EXPECT_EQ(tutorial->CurrentLine(), 0);
    Command<MakeGrowVoiceEvent>(ball);
    ASSERT_TRUE(UntilSaid(3));
    EXPECT_EQ(said.back(), "next") << "the right command goes on";
}

// The corrections one command reaction writes, each for one delivered event.
TEST_F(BonewickTutorialTest, TheCommandReactionJudgesEachCommand) {
    // One delivered command and what the reaction should make of it. For a valid case expected is
    // not looked at; the loop checks for the reaction's own action instead.
    struct Case {
        const char* name;
        std::function<void(WildWeave::VoiceTutorialReaction&)> configure;
        BoxedValue voiceEvent;
        TargetingType targeting;
        // 0: the ball, 1: the crate, 2: no target, 3: the ball with one more ball nearby.
        int target;
        std::optional<Action> expected;
        bool valid;
    };
    // No label is set, so the crate is as right a target as the ball and the aim alone decides.
    // With the wrong command and the wrong aim together the answer is WrongCommandWrongObject, not
    // NotPointing.
    const auto pointing = [](WildWeave::VoiceTutorialReaction& r) {
        r.RequireEventType<MakeGrowVoiceEvent>();
        r._targetingType = Verrin::Common::OverrideProperty<TargetingType>(TargetingType::PointingAt, true);
    };
    // Asks for exactly three. The group target counts 2, itself and its one neighbour, so command,
    // label and aim pass and just the number fails.
    const auto threeBalls = [](WildWeave::VoiceTutorialReaction& r) {
        r.RequireEventType<MakeGrowVoiceEvent>();
        r._targetLabel = Verrin::Common::OverrideProperty<std::string>("ball", true);
        r._targetNumber = Verrin::Common::OverrideProperty<WildWeave::TargetNumber>({Verrin::Common::Comparison::Equal, 3}, true);
    };
    const auto growBall = [](WildWeave::VoiceTutorialReaction& r) {
        r.RequireEventType<MakeGrowVoiceEvent>();
        r._targetLabel = Verrin::Common::OverrideProperty<std::string>("ball", true);
    };
    const auto grow = BoxedValue::Of(MakeGrowVoiceEvent{});
    const auto heavier = BoxedValue::Of(MakeHeavierVoiceEvent{});
    // SuccessfulVoiceEvent serves as the event that is no magic command; it is aimed at the right
    // ball to show that this is judged before the target.
    const std::vector<Case> cases = {
        {"right command on the ball", growBall, grow, TargetingType::Gaze, 0, std::nullopt, true},
        {"wrong command on the ball", growBall, heavier, TargetingType::Gaze, 0, Action::WrongCommandRightObject, false},
        {"right command on the crate", growBall, grow, TargetingType::Gaze, 1, Action::WrongObjectRightCommand, false},
        {"wrong command on the crate", growBall, heavier, TargetingType::Gaze, 1, Action::WrongCommandWrongObject, false},
        {"right command on nothing", growBall, grow, TargetingType::Gaze, 2, Action::UnknownTarget, false},
        {"not a magic command", growBall, BoxedValue::Of(SuccessfulVoiceEvent{}), TargetingType::Gaze, 0,
         Action::UnrelatedVoiceEvent, false},
        {"right command by gaze, pointing asked", pointing, grow, TargetingType::Gaze, 1, Action::NotPointing, false},
        {"wrong command by gaze, pointing asked", pointing, heavier, TargetingType::Gaze, 0, Action::WrongCommandWrongObject, false},
        {"right command pointed", pointing, grow, TargetingType::PointingAt, 1, std::nullopt, true},
        {"two balls for three", threeBalls, grow, TargetingType::Gaze, 3, Action::WrongNumberOfObjects, false},
    };
    // Separate entities, so that the fixture's own ball keeps no neighbours and counts as 1 in the
    // other cases.
    const Entity otherBall = EntityOf(Node("Other Ball"));
    otherBall.Add(Labels("ball"));
    const Entity group = EntityOf(Node("Group Ball"));
    group.Add(Labels("ball"));
    group.Add(Verrin::Voice::NearbyMatchingEntities{{otherBall}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto reaction = std::make_shared<WildWeave::VoiceTutorialReaction>();
        c.configure(*reaction);
        // None of the corrections is NextSection, so finding it afterwards proves that Execute
        // ran.
        reaction->SetAction(Action::NextSection);
        // Enabled by hand: Start is not called here, so no sequence runs that could clear or use
        // up the action.
        reaction->Enable();
        // Without this, a case that writes nothing would pass or fail on the answer of the case
        // before.
        Tutorial::SetNextAction(std::nullopt);
        VoiceEventInvokedEvent invoked;
        invoked.VoiceEvent = c.voiceEvent;
        invoked.TargetQueryData.TargetingType = c.targeting;
        const Entity targets[] = {ball, crate, Entity::Null, group};
        EntityEvents::Invoke(invoked, targets[c.target], Entity::Null);
        // Otherwise this reaction would also judge the next case's event and could overwrite its
        // answer.
        reaction->Disable();
        EXPECT_EQ(Tutorial::NextAction(), c.valid ? std::optional<Action>(Action::NextSection) : c.expected);
    }
}

// The stop is scheduled by the removal, cancelled when the component returns in time, and
// scheduled afresh by the next removal.
TEST_F(BonewickTutorialTest, LosingTheMicrophoneForUnderTwoSecondsKeepsTheTutorial_TwoSecondsStopIt) {
    // Present before the tutorial wakes, so that taking it away later is a loss.
    users->User.Add<Verrin::Speech::CanSpeakComponent>();
    const auto grow = GrowTheBall();
    Start({{{Said("grow it", {grow})}}});
    Ask();
    Seconds(1.0f);
    users->User.Remove<Verrin::Speech::CanSpeakComponent>();
    EXPECT_TRUE(tutorial->MicrophoneStopScheduled());
    // Just short of the 2 s limit.
    Seconds(1.9f);
    users->User.Add<Verrin::Speech::CanSpeakComponent>();
    // Runs well past the moment at which the first stop was due, which shows that it was cancelled
    // and not merely late.
    Seconds(3.0f);
    EXPECT_TRUE(record->IsInTutorial());
    EXPECT_EQ(tutorial->CurrentLine(), 0);
    EXPECT_TRUE(grow->IsEnabled());

    users->User.Remove<Verrin::Speech::CanSpeakComponent>();
    // Just past the limit. The checks below cover what a stop must undo: the record and its
    // section, the marker on the skull, the enabled reaction and the current line.
    Seconds(2.1f);
    EXPECT_FALSE(record->IsInTutorial());
    EXPECT_EQ(record->PreviousSection(), 0);
    EXPECT_FALSE(bonewick.Has<WildWeave::BonewickIsInTutorialComponent>());
    EXPECT_FALSE(grow->IsEnabled());
    EXPECT_EQ(tutorial->CurrentLine(), -1);
}

// Each section holds one plain line, so finishing it steps the record's section; the step past the
// second section is what stops the tutorial.
TEST_F(BonewickTutorialTest, AfterTheLastLineOfTheLastSectionItStops_TheNextQuestionStartsAtSectionZero) {
    Start({{{Said("one")}}, {{Said("two")}}});
    Ask();
    ASSERT_TRUE(UntilSaid(2));
    // "two" needs 1.7 s, its 1 s clip and the 0.7 s grace, before its section ends.
    Seconds(2.0f);
    EXPECT_FALSE(record->IsInTutorial());
    EXPECT_EQ(record->PreviousSection(), 0);
    EXPECT_FALSE(bonewick.Has<WildWeave::BonewickIsInTutorialComponent>());
    // The stop set the section back to 0, so the question starts with "one" again.
    Ask();
    ASSERT_TRUE(UntilSaid(3));
    EXPECT_EQ(said, (std::vector<std::string>{"one", "two", "one"}));
}

// The action ends just the sequence, whereas StopTutorial(), which disabling the component runs,
// also resets the record and takes the marker away.
TEST_F(BonewickTutorialTest, AStopActionEndsTheSequenceButLeavesTheRecordRunning_DisablingResetsIt) {
    auto stop = GrowTheBall();
    stop->SetAction(Action::StopTutorial);
    Start({{{Said("grow it", {stop}), Said("never")}}});
    Ask();
    ASSERT_TRUE(UntilSaid(1));
    // Still within the 0.7 s grace after the clip; the action is kept and acted on once the skull
    // counts as quiet.
    Seconds(1.5f);
    Command<MakeGrowVoiceEvent>(ball);
    Seconds(5.0f);
    EXPECT_EQ(said.size(), 1u);
    EXPECT_TRUE(record->IsInTutorial());
    EXPECT_TRUE(bonewick.Has<WildWeave::BonewickIsInTutorialComponent>());
    // The record still says running, so the question is answered with the success event alone.
    Ask();
    Seconds(3.0f);
    EXPECT_EQ(said.size(), 1u) << "the question does not restart a tutorial left running";
    EXPECT_EQ(Successes(), 2);

    tutorial->SetEnabled(false);
    EXPECT_FALSE(record->IsInTutorial());
    EXPECT_FALSE(bonewick.Has<WildWeave::BonewickIsInTutorialComponent>());
}

// NextSection leaves the rest of the section unsaid, so "skipped" must not appear. The dialog
// comes after one 1.5 s pause and the new section after another.
TEST_F(BonewickTutorialTest, AReactionsDialogIsSaidBeforeItsNextSection) {
    auto grow = GrowTheBall();
    grow->SetAction(Action::NextSection);
    grow->_dialog = Clip("well done");
    Start({{{Said("grow it", {grow}), Said("skipped")}}, {{Said("section two")}}});
    Ask();
    ASSERT_TRUE(UntilSaid(1));
    Seconds(1.5f);
    Command<MakeGrowVoiceEvent>(ball);
    ASSERT_TRUE(UntilSaid(3));
    EXPECT_EQ(said, (std::vector<std::string>{"grow it", "well done", "section two"}));
}

// Takes one line through each of the three other reactions; the last line, "end", shows that the
// time-out moved the tutorial on too.
TEST_F(BonewickTutorialTest, TheGiantPotionTheSpellAndTheTimeOutEachMoveTheLineOn) {
    auto giant = std::make_shared<WildWeave::UserGiantFinishedReaction>();
    auto spell = std::make_shared<WildWeave::SpellActivatedReaction>();
    spell->_spell = WildWeave::TowerSpell::Fireworks;
    spell->_correctSpellReaction = Clip("right spell");
    spell->_incorrectSpellReaction = Clip("wrong spell");
    auto late = std::make_shared<WildWeave::DelayedTutorialReaction>();
    // Has to be set: the default, Nothing, would say the dialog and leave the line waiting.
    late->_action = Action::NextLine;
    late->_delay = 4.0f;
    late->_dialog = Clip("too slow");
    Start({{{Said("drink", {giant}), Said("cast", {spell}), Said("wait", {late}), Said("end")}}});
    Ask();
    ASSERT_TRUE(UntilSaid(1));
    Seconds(1.5f);
    // The potion reaction is then simply not valid and writes no correction, so nothing at all is
    // said.
    EntityEvents::Invoke(WildWeave::PotionEffectFinishedEvent(WildWeave::PotionMagicType::Dwarf));
    Seconds(4.0f);
    EXPECT_EQ(said.size(), 1u) << "a dwarf potion is not the giant one";
    EntityEvents::Invoke(WildWeave::PotionEffectFinishedEvent(WildWeave::PotionMagicType::Giant));
    ASSERT_TRUE(UntilSaid(2));
    EXPECT_EQ(said.back(), "cast");
    Seconds(1.5f);
    // Magnetize is not the Fireworks asked for, so the clip is the wrong one, but the action is
    // NextLine either way; hence two more lines are awaited, the clip and then "wait".
    EntityEvents::Invoke(ActivateTowerSpellVoiceEvent(WildWeave::TowerSpell::Magnetize));
    ASSERT_TRUE(UntilSaid(4));
    EXPECT_EQ(said[2], "wrong spell");
    EXPECT_EQ(said[3], "wait");
    // The countdown starts over while the skull speaks: "wait" (1 s) and its 0.7 s come first.
    Seconds(5.0f);
    // The time-out is due about 5.7 s after "wait" starts, 1.7 s of speaking and grace plus the 4
    // s delay, so after 5 s nothing new is heard.
    EXPECT_EQ(said.size(), 4u);
    // After the time-out comes the 1.5 s pause, which puts "too slow" about 7.2 s after "wait",
    // within these 3 s.
    ASSERT_TRUE(UntilSaid(5, 3.0f));
    EXPECT_EQ(said[4], "too slow");
    ASSERT_TRUE(UntilSaid(6));
    EXPECT_EQ(said[5], "end");
}

} // namespace

} // namespace BonewickVoiceTutorialTests
