// How the tutorial's reactions judge what the player did, one event at a time.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "game/scavenger/RingPutOnEvent.h"
#include "game/voice/MultiplierVoiceEvents.h"
#include "game/voice/ObjectCommandVoiceEvents.h"
#include "game/voice/dispatch/VoiceEventInstance.h"
#include "game/voice/dispatch/VoiceEventInvokedEvent.h"
#include "game/voice/tutorial/DelayedTutorialReaction.h"
#include "game/voice/tutorial/RingPutOnReaction.h"
#include "game/voice/tutorial/UserSummonedSuccessfulReaction.h"
#include "game/voice/tutorial/VoiceTutorial.h"
#include "game/voice/tutorial/VoiceTutorialReaction.h"
#include "packages/common/timing/CoroutineStarter.h"
#include "packages/common/timing/VerrinTime.h"
#include "packages/entities/core/BoxedValue.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/hierarchy/UserComponent.h"
#include "packages/entities-spawning/EntitySpawnedEvent.h"
#include "packages/voice/LabelsComponent.h"
#include "packages/voice/NearbyMatchingEntities.h"

namespace VoiceTutorialReactionTests {

namespace {

using namespace Verrin::WildWeave::Voice;
using Action = VoiceTutorial::Action;
using Verrin::Entities::BoxedValue;
using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;

// The weight is 1 throughout because the reactions compare the words and never read it. The lists
// are taken by value, so moving the strings out leaves the caller's data alone.
Verrin::Voice::LabelsComponent Labels(std::vector<std::string> labels, std::vector<std::string> specifiers = {}) {
    Verrin::Voice::LabelsComponent component;
    for (std::string& label : labels) component.Labels.emplace_back(std::move(label), 1.0f);
    for (std::string& specifier : specifiers) component.Specifiers.emplace_back(std::move(specifier), 1.0f);
    return component;
}

class TutorialReactionTest : public EngineTesting::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Success flag and next action are static state of VoiceTutorial, so a value left by an
        // earlier test would otherwise be read as this one's result.
        VoiceTutorial::SetCommandSuccessful(false);
        VoiceTutorial::SetNextAction(std::nullopt);
        // The dispatch knows its event types as it makes their instances.
        (void)VoiceEventInstance::Of(MakeGrowVoiceEvent{});
        (void)VoiceEventInstance::Of(MakeHeavierVoiceEvent{});
        (void)VoiceEventInstance::Of(MakeFrogVoiceEvent{});
    }
};

// The stored numbers of the actions, as the editor data holds them.
TEST_F(TutorialReactionTest, TheActionsKeepTheirStoredNumbers) {
    // The numbers are written out by hand, so inserting or reordering an action fails here. An
    // action put in before NotPointing, for example, would shift it from 4 to 5 and change what
    // stored data means.
    const std::vector<std::pair<Action, int32_t>> actions = {
        {Action::Nothing, 0},     {Action::NextLine, 1},   {Action::NextSection, 2}, {Action::StopTutorial, 3},
        {Action::NotPointing, 4}, {Action::NotHolding, 5}, {Action::WrongCommand, 6},
    };
    for (const auto& [action, number] : actions) EXPECT_EQ(static_cast<int32_t>(action), number);
}

struct Case {
    // Shown through SCOPED_TRACE, so a failure inside the loop names its row.
    const char* name;
    // Applied to a fresh reaction in each round, so settings do not carry over between rows.
    std::function<void(VoiceTutorialReaction&)> configure;
    BoxedValue voiceEvent;
    VoiceEventTargetQueryData query;
    // The target's labels; none without.
    std::optional<Verrin::Voice::LabelsComponent> labels;
    // Labels of further matching entities of a group command.
    std::vector<Verrin::Voice::LabelsComponent> nearby;
    bool valid;
    // Empty means that the reaction must leave the next action alone, which shows because the loop
    // clears it before each row.
    std::optional<Action> nextAction;
};

TEST_F(TutorialReactionTest, AVoiceCommandIsJudgedByItsTypeItsTargetAndItsTargeting) {
    // The base that most rows build on: a required type and a label. The second value in the
    // braces is the override switch; with false there the label would be stored but not tested.
    const auto growBall = [](VoiceTutorialReaction& r) {
        r.RequireEventType<MakeGrowVoiceEvent>();
        r._targetLabel = {"ball", true};
    };
    const auto grow = BoxedValue::Of(MakeGrowVoiceEvent{});
    const auto heavier = BoxedValue::Of(MakeHeavierVoiceEvent{});
    // A boxed plain number has a value and a type but is no magic command, so it reaches the
    // branch where a wrong type gives no hint.
    const auto notMagic = BoxedValue::Of(12);
    // Each of these queries changes just what its rows need and leaves the rest at the defaults,
    // so a failing row points at one setting.
    VoiceEventTargetQueryData gazed;
    gazed.TargetingType = TargetingType::Gaze;
    VoiceEventTargetQueryData pointed;
    pointed.TargetingType = TargetingType::PointingAt;
    VoiceEventTargetQueryData bigger;
    bigger.DesiredSize = DesiredSize::Bigger;
    // Describes a group command. The rows using it ask for neither specificity nor plural, so
    // their outcome rests on the labels of the nearby entities: ball, ball and cup fails on the
    // cup, three balls pass.
    VoiceEventTargetQueryData all;
    all.TargetSpecificity = Verrin::WildWeave::Voice::Intents::TargetSpecificity::All;
    all.Plural = true;

    const std::vector<Case> cases = {
        {"right type on the right target", growBall, grow, {}, Labels({"ball"}), {}, true, std::nullopt},
        {"no type asked: any command on the target", [](VoiceTutorialReaction& r) { r._targetLabel = {"ball", true}; },
         heavier, {}, Labels({"ball"}), {}, true, std::nullopt},
        {"nothing asked at all", [](VoiceTutorialReaction&) {}, notMagic, {}, std::nullopt, {}, true, std::nullopt},
        {"labels compare case-sensitively", growBall, grow, {}, Labels({"Ball"}), {}, false, std::nullopt},
        {"a target without labels", growBall, grow, {}, std::nullopt, {}, false, std::nullopt},
        {"a specifier asked for",
         [](VoiceTutorialReaction& r) { r._targetSpecifier = {"red", true}; }, grow, {}, Labels({"ball"}, {"red"}), {}, true,
         std::nullopt},
        {"every further matching entity must pass", growBall, grow, all, Labels({"ball"}), {Labels({"ball"}), Labels({"cup"})},
         false, std::nullopt},
        {"a group of balls passes", growBall, grow, all, Labels({"ball"}), {Labels({"ball"}), Labels({"ball"})}, true,
         std::nullopt},
        {"a magic command of the wrong type", growBall, heavier, {}, Labels({"ball"}), {}, false, Action::WrongCommand},
        {"a command of the wrong type that is no magic", growBall, notMagic, {}, Labels({"ball"}), {}, false, std::nullopt},
        {"the right type on the wrong target is no wrong command", growBall, grow, {}, Labels({"cup"}), {}, false,
         std::nullopt},
        {"type and target right: any targeting will do",
         [&](VoiceTutorialReaction& r) {
             // The gaze lies outside PointingAt, yet type and label are right, so IsValid returns
             // before it looks at the targeting and leaves no hint behind.
             growBall(r);
             r._targetingType = {TargetingType::PointingAt, true};
         },
         grow, gazed, Labels({"ball"}), {}, true, std::nullopt},
        {"missing the target without pointing where pointing is asked",
         [&](VoiceTutorialReaction& r) {
             // The cup fails the label test, then the gaze falls outside PointingAt and sets
             // NotPointing. The right type returns before the magic test, so the hint stays.
             growBall(r);
             r._targetingType = {TargetingType::PointingAt, true};
         },
         grow, gazed, Labels({"cup"}), {}, false, Action::NotPointing},
        {"missing the target while pointing", [&](VoiceTutorialReaction& r) {
             // Same miss, but the targeting was as asked, so there is nothing to correct and no
             // action is set.
             growBall(r);
             r._targetingType = {TargetingType::PointingAt, true};
         },
         grow, pointed, Labels({"cup"}), {}, false, std::nullopt},
        {"missing the target without holding where holding is asked",
         [&](VoiceTutorialReaction& r) {
             // The counterpart for Holding: the same gaze and the same cup, with the setting alone
             // choosing NotHolding over NotPointing.
             growBall(r);
             r._targetingType = {TargetingType::Holding, true};
         },
         grow, gazed, Labels({"cup"}), {}, false, Action::NotHolding},
        {"a wrong magic command wins over the targeting",
         [&](VoiceTutorialReaction& r) {
             // Both hints apply here. NotHolding is set first for the gaze, then the heavier
             // command, being magic and of the wrong type, replaces it with WrongCommand.
             growBall(r);
             r._targetingType = {TargetingType::Holding, true};
         },
         heavier, gazed, Labels({"ball"}), {}, false, Action::WrongCommand},
        {"a desired size that differs", [&](VoiceTutorialReaction& r) {
             // The size is compared before the labels, so the command fails although the ball is
             // right. No targeting is asked for and the type matches, so no hint follows.
             growBall(r);
             r._desiredSize = {DesiredSize::Smaller, true};
         },
         grow, bigger, Labels({"ball"}), {}, false, std::nullopt},
        {"a desired size that matches", [&](VoiceTutorialReaction& r) {
             growBall(r);
             r._desiredSize = {DesiredSize::Bigger, true};
         },
         grow, bigger, Labels({"ball"}), {}, true, std::nullopt},
        {"plural asked, singular said", [&](VoiceTutorialReaction& r) {
             // The first true is the wanted value, the second switches the test on. The default
             // query does not say plural, so it fails.
             growBall(r);
             r._plural = {true, true};
         },
         grow, {}, Labels({"ball"}), {}, false, std::nullopt},
        {"all asked, one said", [&](VoiceTutorialReaction& r) {
             // Specificity is compared with the command's words, not with how many entities
             // matched; the default query does not say All.
             growBall(r);
             r._targetType = {Verrin::WildWeave::Voice::Intents::TargetSpecificity::All, true};
         },
         grow, {}, Labels({"ball"}), {}, false, std::nullopt},
        {"the skull's flag is never valid", [&](VoiceTutorialReaction& r) {
             // The value is false on purpose: the switch alone blocks validity, even with the
             // right command on the right ball.
             growBall(r);
             r._reactionIfBonewickIsTarget = {false, true};
         },
         grow, {}, Labels({"ball"}), {}, false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A row without a hint leaves the action as it finds it, so without this the WrongCommand
        // of one row would show up in the next.
        VoiceTutorial::SetNextAction(std::nullopt);
        VoiceTutorialReaction reaction;
        c.configure(reaction);
        // A new target for each row keeps components of the previous one from passing a test by
        // accident.
        Entity target = Entity::CreateEmpty();
        if (c.labels) target.Set(*c.labels);
        // The component is added just for group rows, so the others take the path where the target
        // has no nearby list at all.
        if (!c.nearby.empty()) {
            Verrin::Voice::NearbyMatchingEntities nearby;
            for (const Verrin::Voice::LabelsComponent& labels : c.nearby) {
                // The list holds the further matches alone; the target is not put in it, because
                // the reaction checks the target separately.
                Entity other = Entity::CreateEmpty();
                other.Set(labels);
                nearby.Entities.push_back(other);
            }
            target.Set(nearby);
        }
        // Needs a named variable, since IsValid takes the event by non-const reference.
        VoiceEventInvokedEvent invoked{c.voiceEvent, c.query};
        EXPECT_EQ(reaction.IsValid(invoked, target, Entity::Null), c.valid);
        EXPECT_EQ(VoiceTutorial::NextAction(), c.nextAction);
        // Checked against the 0 of the ring and summoning reactions in the tests below.
        EXPECT_EQ(reaction.Importance(), 10);
    }
}

TEST_F(TutorialReactionTest, ExecutingATutorialReactionIsASuccessWithItsAction) {
    VoiceTutorialReaction reaction;
    // Read before SetAction changes it, so this is what a reaction does when it has no action set.
    EXPECT_EQ(reaction.ActionOnSuccess(), Action::NextLine) << "the default";
    reaction.SetAction(Action::NextSection);
    VoiceEventInvokedEvent invoked{BoxedValue::Of(MakeGrowVoiceEvent{}), {}};
    // Null entities will do, because executing does not judge the target again; that belongs to
    // IsValid.
    reaction.Execute(invoked, Entity::Null, Entity::Null);
    EXPECT_TRUE(VoiceTutorial::CommandSuccessful());
    EXPECT_EQ(VoiceTutorial::NextAction(), Action::NextSection);

    // Cleared so that the next success can come from the ring alone. The action still holds
    // NextSection, which differs from the NextLine expected below and so proves that it was
    // written.
    VoiceTutorial::SetCommandSuccessful(false);
    RingPutOnReaction ring;
    Scavenger_Update::RingPutOnEvent alive;
    EXPECT_TRUE(ring.IsValid(alive, Entity::Null, Entity::Null));
    EXPECT_EQ(ring.Importance(), 0);
    ring.Execute(alive, Entity::Null, Entity::Null);
    EXPECT_TRUE(VoiceTutorial::CommandSuccessful());
    EXPECT_EQ(VoiceTutorial::NextAction(), Action::NextLine);
}

TEST_F(TutorialReactionTest, ASummoningCountsOnlyFromThePlayerAndByItsLabel) {
    using Verrin::Entities::Spawning::EntitySpawnedEvent;
    // Carrying the UserComponent is what makes this entity the player for the reaction; the name
    // plays no part.
    const Entity player = Entity::CreateEmpty();
    player.Set(Verrin::Entities::Components::UserComponent{});
    const Entity frog = Entity::CreateEmpty();
    frog.Set(Labels({"frog"}));
    const Entity cup = Entity::CreateEmpty();
    cup.Set(Labels({"cup"}));
    const Entity unlabelled = Entity::CreateEmpty();
    EntitySpawnedEvent spawned;

    UserSummonedSuccessfulReaction reaction;
    reaction._targetLabel = {"frog", true};
    EXPECT_TRUE(reaction.IsValid(spawned, frog, player));
    // The same frog from a source without the UserComponent: the summoner decides here, not the
    // thing summoned.
    EXPECT_FALSE(reaction.IsValid(spawned, frog, Entity::CreateEmpty())) << "not summoned by the player";
    EXPECT_EQ(reaction.Importance(), 0);

    reaction.Execute(spawned, frog, player);
    EXPECT_TRUE(VoiceTutorial::CommandSuccessful());
    EXPECT_EQ(VoiceTutorial::NextAction(), Action::NextLine);

    // The reaction reads this flag after comparing labels, so the success left by the frog would
    // keep the cup from being answered with WrongCommand.
    VoiceTutorial::SetCommandSuccessful(false);
    VoiceTutorial::SetNextAction(std::nullopt);
    // A wrong summoning is still executed; the label mismatch is turned into the WrongCommand hint
    // there.
    reaction.Execute(spawned, cup, player);
    EXPECT_FALSE(VoiceTutorial::CommandSuccessful());
    EXPECT_EQ(VoiceTutorial::NextAction(), Action::WrongCommand);

    VoiceTutorial::SetNextAction(std::nullopt);
    reaction.Execute(spawned, unlabelled, player);
    EXPECT_EQ(VoiceTutorial::NextAction(), std::nullopt) << "nothing labelled, nothing judged";
    // Its label is not switched on, so even the labelled cup leaves the action empty.
    UserSummonedSuccessfulReaction noLabel;
    noLabel.Execute(spawned, cup, player);
    EXPECT_EQ(VoiceTutorial::NextAction(), std::nullopt);
}

TEST_F(TutorialReactionTest, ADelayedReactionSetsItsActionAfterItsUnscaledPauseFreeDelayAndStopsWhenSwitchedOff) {
    // Enabling the reaction starts a coroutine through this starter, so it has to be set up first.
    Verrin::Common::CoroutineStarter::Initialize();
    DelayedTutorialReaction reaction;
    reaction._action = Action::NextSection;
    reaction._delay = 1.0f;
    reaction.Enable();
    // Five frames of 0.1 s use up 0.5 of the 1 s delay.
    Frames(5, 0.1f);
    EXPECT_EQ(VoiceTutorial::NextAction(), std::nullopt);

    // Paused time does not count.
    Verrin::Common::VerrinTime::SetPause(true);
    // Twenty frames would be 2 s, twice the whole delay, so any counting during the pause would
    // show.
    Frames(20, 0.1f);
    EXPECT_EQ(VoiceTutorial::NextAction(), std::nullopt);
    Verrin::Common::VerrinTime::SetPause(false);
    // With the 0.5 s from before the pause this makes 1.2 s. The margin over 1 s keeps rounding in
    // the repeated subtraction from deciding the test.
    Frames(7, 0.1f);
    EXPECT_EQ(VoiceTutorial::NextAction(), Action::NextSection);
    // Running out of time moves the tutorial on without counting as a command the player got
    // right.
    EXPECT_FALSE(VoiceTutorial::CommandSuccessful());

    VoiceTutorial::SetNextAction(std::nullopt);
    // The first count has ended by now; switching off and on starts a second one from the full
    // delay.
    reaction.Disable();
    reaction.Enable();
    // 0.3 s of the new count pass before it is switched off. The 2 s that follow would be ample
    // for it to finish if the routine were still running.
    Frames(3, 0.1f);
    reaction.Disable();
    Frames(20, 0.1f);
    EXPECT_EQ(VoiceTutorial::NextAction(), std::nullopt) << "switched off before its time";
}

} // namespace

} // namespace VoiceTutorialReactionTests
