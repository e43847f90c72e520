// Scripted play: the script's lines read into steps or refused with their number, and the headset's
// devices the steps move, seen through the game as the runner composes it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "GameBoot.h"
#include "apps/wild-weave/composition/MainScene.h"
#include "apps/wild-weave/composition/PlayReport.h"
#include "apps/wild-weave/composition/PlayScript.h"
#include "engine/di/BindingId.h"
#include "engine/input/HeadsetCameraRig.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "packages/input/actions/IInputAction_Boolean.h"
#include "packages/common/types/Hand.h"
#include "packages/entities/core/BoxedValue.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentsRegistry.h"
#include "packages/entities/hierarchy/UserEntities.h"
#include "packages/entities/proxies/EntityBehavior.h"
#include "packages/input/actions/InputActionIds.h"
#include "packages/interaction/grabbing/UserGrabHandler.h"
#include "packages/interaction/interactables/Grabbable.h"
#include "packages/speech/VoiceUserComponents.h"
#include "packages/voice/LabelsComponent.h"

namespace PlayScriptTests {

using namespace GameTest;
using WildWeave::PlayHand;
using WildWeave::PlayStep;
using Kind = WildWeave::PlayStep::Kind;

namespace {

TEST(PlayScriptParse, EveryStepReadsItsFields) {
    const std::string text =
        "# grab and throw\n"
        "\n"
        "type  Make the RED ball heavier  \n"
        "answer Allow\n"
        "look at \"Red Ball\"\n"
        "point left at Blue Ball\n"
        "move right along 0.2 1.2 0.5, -0.1 1.5 1.25, \"Red Ball\" in 0.25 s\n"
        "press right grab\n"
        "hold left interact\n"
        "release left interact\n"
        "shape right fist\n"
        "wait 12 frames\n"
        "wait 1.5 s\n"
        "expect mass of \"Red Ball\"\n"
        "Next  Tab\n";
    // A refused script comes back as an empty optional with the line and reason in `error`. The
    // assertion after the call prints both, and stops the test before the steps are read through
    // the optional.
    WildWeave::PlayScriptError error;
    const auto steps = WildWeave::ParsePlayScript(text, error);
    ASSERT_TRUE(steps) << error.line << ": " << error.reason;
    ASSERT_EQ(steps->size(), 13u);
    struct Expected {
        Kind kind;
        int line;
        const char* text;
    };
    // The texts show what the parser keeps. The sentence of "type" loses its outer spaces but not
    // its capitals; "look at" drops the quotes around a name, while "point" takes a name without
    // any; "expect" keeps its inner quotes as part of the outcome; the menu words keep both spaces
    // between them. A move has no text, since its data lies in the path fields.
    const std::vector<Expected> expected = {
        {Kind::Type, 3, "Make the RED ball heavier"}, {Kind::Answer, 4, "Allow"},     {Kind::Look, 5, "Red Ball"},
        {Kind::Point, 6, "Blue Ball"},                {Kind::Move, 7, ""},            {Kind::Press, 8, "grab"},
        {Kind::Hold, 9, "interact"},                  {Kind::Release, 10, "interact"}, {Kind::Shape, 11, "fist"},
        {Kind::WaitFrames, 12, ""},                   {Kind::WaitSeconds, 13, ""},    {Kind::Expect, 14, "mass of \"Red Ball\""},
        {Kind::Menu, 15, "Next  Tab"},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ((*steps)[i].kind, expected[i].kind);
        EXPECT_EQ((*steps)[i].line, expected[i].line);
        EXPECT_EQ((*steps)[i].text, expected[i].text);
    }
    EXPECT_EQ((*steps)[3].hand, PlayHand::Left);
    const PlayStep& move = (*steps)[4];
    EXPECT_EQ(move.hand, PlayHand::Right);
    // Three entries for two points and one name: a named object takes a place in `path` too, so
    // the order of the way is kept.
    ASSERT_EQ(move.path.size(), 3u);
    EXPECT_EQ(move.path[1], Engine::Vector3(-0.1f, 1.5f, 1.25f));
    // `pathNames` runs side by side with `path`. An empty name marks an entry given by its
    // numbers, a filled one an entry whose place has to be looked up in the scene. Both lists must
    // keep the same length, or names would move to the wrong points.
    EXPECT_EQ(move.pathNames, (std::vector<std::string>{"", "", "Red Ball"}));
    // `amount` serves three kinds of step: seconds for a move, frames for "wait N frames" and
    // seconds for "wait N s". It has to be read together with `kind`; the 12 and the 1.5 below
    // differ in unit, not in field.
    EXPECT_DOUBLE_EQ(move.amount, 0.25);
    EXPECT_DOUBLE_EQ((*steps)[9].amount, 12.0);
    EXPECT_DOUBLE_EQ((*steps)[10].amount, 1.5);
    // Typing works without devices, looking does not.
    EXPECT_FALSE((*steps)[0].UsesHeadset());
    EXPECT_TRUE((*steps)[2].UsesHeadset());
}

// Each case is a whole script with one bad line. The reason is compared by a telling part of it,
// so the wording around that part may change without touching the table.
TEST(PlayScriptParse, AnUnreadableLineRefusesTheScriptWithItsNumberAndReason) {
    struct Case {
        const char* line;
        const char* reason;
    };
    // The less obvious entries: 1e45 is too large for a float and is refused by the 1000 m range,
    // as is -1001, which shows that the range holds on both sides of zero. "grab now" is refused
    // whole, because everything after the hand is the action's name. A fraction is fine for
    // seconds but not for frames, and "nan" is refused although number readers commonly accept it.
    // "menu" and "talk" are known actions, but each belongs to one controller.
    const std::vector<Case> cases = {
        {"jump", "unknown step \"jump\""},
        {"type", "needs the sentence"},
        {"answer   ", "needs the dialog's button"},
        {"expect", "needs the text of an outcome"},
        {"look Red Ball", "\"look at NAME\""},
        {"look at", "\"look at NAME\""},
        {"point up at Red Ball", "names a hand, \"left\" or \"right\", not \"up\""},
        {"point left Red Ball", "\"point HAND at NAME\""},
        {"move right along 0 1 in 0.5 s", "three numbers"},
        {"move right along 0 1 2 3 in 0.5 s", "three numbers"},
        {"move right along 0 1 x in 0.5 s", "three numbers"},
        {"move right along 0 1e45 0 in 0.5 s", "within 1000 m"},
        {"move right along 0 1 -1001 in 0.5 s", "within 1000 m"},
        {"move right along 0 1 2", "\"move HAND along"},
        {"move right along 0 1 2 in 0 s", "above 0"},
        {"move right along 0 1 2 in 1 minute", "above 0"},
        {"move right along in 1 s", "at least one point"},
        {"move right along \"Red Ball in 1 s", "a scene object's name in quotes"},
        {"move right along \"\" in 1 s", "a scene object's name in quotes"},
        {"press right jump", "unknown action \"jump\""},
        {"hold right grab now", "unknown action \"grab now\""},
        {"press right menu", "on the left controller only"},
        {"press left talk", "on the right controller only"},
        {"shape left claw", "unknown hand shape \"claw\""},
        {"wait", "\"wait N frames\""},
        {"wait 2", "\"wait N frames\""},
        {"wait 1.5 frames", "\"wait N frames\""},
        {"wait -1 s", "\"wait N frames\""},
        {"wait 4000 s", "\"wait N frames\""},
        {"wait nan s", "\"wait N frames\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        WildWeave::PlayScriptError error;
        // Good lines before, and a bad one after, which is never reached.
        const std::string text = "# header\ntype hello\n\n" + std::string(c.line) + "\njump\n";
        EXPECT_FALSE(WildWeave::ParsePlayScript(text, error));
        EXPECT_EQ(error.line, 4);
        EXPECT_NE(error.reason.find(c.reason), std::string::npos) << error.reason;
    }
}

// A script without steps is a valid one: the optional holds an empty list, where a refusal holds
// no list. The last text also has a comment that is indented and a line ended by a carriage
// return, neither of which may count as an unknown step.
TEST(PlayScriptParse, AnEmptyScriptAndOneOfCommentsHaveNoSteps) {
    WildWeave::PlayScriptError error;
    for (const char* text : {"", "\n\n", "# only\n  # comments\r\n"}) {
        const auto steps = WildWeave::ParsePlayScript(text, error);
        ASSERT_TRUE(steps);
        EXPECT_TRUE(steps->empty());
    }
}

// Reads a script that the test expects to be good. A function that returns a value can't use the
// ASSERT macros, so a refusal is noted as a failure and an empty list is returned, which keeps the
// runner from reading an empty optional.
std::vector<PlayStep> Steps(const std::string& text) {
    WildWeave::PlayScriptError error;
    auto steps = WildWeave::ParsePlayScript(text, error);
    EXPECT_TRUE(steps) << error.line << ": " << error.reason;
    return steps ? *steps : std::vector<PlayStep>{};
}

// An example's steps without its menu words: the boot has left the menu as they do.
std::vector<PlayStep> ExampleSteps(const char* name) {
    // The folder's path comes from a macro set outside the source. A file that can't be opened
    // gives an empty text here and so a script without steps and without an error; the tests that
    // play examples notice it by their count of expectations.
    std::ifstream file(std::filesystem::path(WW_EXAMPLE_SCRIPTS_DIR) / name);
    std::stringstream text;
    text << file.rdbuf();
    std::vector<PlayStep> steps = Steps(text.str());
    // The menu steps are dropped after parsing, so the remaining steps keep the line numbers of
    // the file and a failure still names the right line.
    std::erase_if(steps, [](const PlayStep& step) { return step.kind == PlayStep::Kind::Menu; });
    return steps;
}

// Stands in for the loop that plays a script in the game: it lets the runner act, hands the
// devices' state on and runs a frame. A null headset means the flat screen.
class PlayScriptTest : public GameBoot {
protected:
    // Plays the steps to their end, at most `frames` frames; answers every line told.
    std::vector<std::string> Play(WildWeave::PlayScriptRunner& runner, WildWeave::PlayReport& report,
                                  WildWeave::ScriptedHeadset* headset, int frames = 600) {
        // The runner gets the same list in each frame, so the lines of the whole run can be
        // searched at its end.
        std::vector<std::string> lines;
        for (int i = 0; i < frames; ++i) {
            // The runner says false when the script has ended, and the loop stops before running a
            // frame. So `played` counts the frames the steps really took, and a script that never
            // waits takes none. The runner keeps its place between calls: a second call of Play
            // with the same runner goes on where the frame limit stopped the first.
            if (!runner.BeforeFrame(report, headset, nullptr, FrameDelta, lines)) break;
            // Comes after the runner and before the frame, so what a step has just asked of the
            // devices is fed to the frame that follows it. With the two calls swapped, each step
            // would arrive a frame late.
            if (headset != nullptr) headset->BeforeFrame(FrameDelta);
            Frame();
            ++played;
        }
        return lines;
    }
    // Looks for a part of a line, which lets a test leave out numbers or endings it does not want
    // to fix.
    static bool Told(const std::vector<std::string>& lines, const std::string& text) {
        for (const std::string& line : lines)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    // Needs a game booted with the headset, as `Boot(true)` does, since the rig is searched for in
    // the running scene.
    static Engine::HeadsetCameraRig& Rig() {
        const auto rigs = Engine::SceneManager::FindObjectsOfType<Engine::HeadsetCameraRig>();
        EXPECT_FALSE(rigs.empty());
        return *rigs.front();
    }
    // Adds up over all calls of Play within one test; it is not set back between two scripts.
    int played = 0;
};

TEST_F(PlayScriptTest, WaitsStepFramesAndSecondsAndAGroupOfExpectsLooksAtTheStepsSinceTheLastGroup) {
    Boot(false);
    WildWeave::PlayReport report;
    // 0.1 s at the fixture's 0.02 s frames is 5 frames.
    WildWeave::PlayScriptRunner runner(Steps("wait 3 frames\nwait 0.1 s\ntype flibber wobble\nexpect NOT UNDERSTOOD\n"
                                             "expect you typed \"flibber\nwait 1 frames\nexpect not understood\n"
                                             "type hello\nexpect nothing to see\n"));
    // The script is played without a headset: typing, waiting and expecting need no devices.
    const auto lines = Play(runner, report, nullptr);
    // 3 frames, then 5 for the 0.1 s, then 1 for the last wait make 9. Typing and expecting take
    // no frame of their own, or the sum would be higher.
    EXPECT_EQ(played, 9);
    EXPECT_TRUE(Told(lines, "expected \"NOT UNDERSTOOD\": it happened"));
    EXPECT_TRUE(Told(lines, "expected \"you typed \"flibber\": it happened")) << "the same group's outcomes";
    // The wait began a new group.
    EXPECT_TRUE(Told(lines, "script line 7: expected \"not understood\", and it did not happen"));
    EXPECT_TRUE(Told(lines, "script line 9: expected \"nothing to see\", and it did not happen"));
    EXPECT_EQ(runner.Failures(), 2);
    EXPECT_EQ(runner.Expectations(), 4);
}

// Without a headset a device step is a failure that is told with its line, not a crash and not a
// silent skip. Two such steps give two failures, so the script goes on after the first.
TEST_F(PlayScriptTest, DeviceStepsFailOnTheFlatScreen) {
    Boot(false);
    WildWeave::PlayReport report;
    WildWeave::PlayScriptRunner runner(Steps("look at Floor\npress right grab\n"));
    const auto lines = Play(runner, report, nullptr);
    EXPECT_TRUE(Told(lines, "script line 1: this step moves the headset's devices"));
    EXPECT_EQ(runner.Failures(), 2);
}

TEST_F(PlayScriptTest, TheHeadAndAHandTurnToANamedObjectAndAMissingOneIsAFailure) {
    Boot(true);
    WildWeave::ScriptedHeadset headset;
    // Puts the head and the hands at their standing places before the script starts. The later
    // checks of height and hand positions count on it.
    headset.Stand();
    Engine::SceneObject* target = Engine::SceneObject::Create("Target");
    Engine::Transform& space = *Rig().trackingSpace();
    // The place is given in the tracking space and turned into a world position, so it lies to the
    // side, ahead and well below the head wherever the play space stands. Looking at it takes both
    // a turn and a tilt.
    target->transform().SetPosition(space.TransformPoint({3.0f, 0.4f, 2.0f}));
    WildWeave::PlayReport report;
    // The wait gives the rig frames in which to take over the new poses. The missing object comes
    // last, so its failure can't disturb the two turns checked below.
    WildWeave::PlayScriptRunner runner(Steps("look at Target\npoint left at Target\nwait 2 frames\nlook at Nobody\n"));
    const auto lines = Play(runner, report, &headset);
    EXPECT_TRUE(Told(lines, "you look at \"Target\""));
    EXPECT_TRUE(Told(lines, "script line 4: there is no \"Nobody\" in the scene"));
    EXPECT_EQ(runner.Failures(), 1);

    const Engine::Vector3 at = target->transform().position();
    const Engine::Transform& eye = *Rig().centerEyeAnchor();
    const Engine::Transform& hand = *Rig().leftHandAnchor();
    // The angle is measured for the eye and the hand from where each of them is. At this short
    // distance a direction worked out from the head would be wrong for the hand by far more than
    // half a degree.
    EXPECT_LT(Engine::Vector3::Angle(eye.forward(), at - eye.position()), 0.5f);
    EXPECT_LT(Engine::Vector3::Angle(hand.forward(), at - hand.position()), 0.5f);
    // The head stands where a player does, not at the floor.
    EXPECT_NEAR(space.InverseTransformPoint(eye.position()).y, 1.6f, 1e-3f);
}

TEST_F(PlayScriptTest, AMoveCarriesTheHandAlongThePathAndTheScriptWaitsForIt) {
    Boot(true);
    WildWeave::ScriptedHeadset headset;
    headset.Stand();
    WildWeave::PlayReport report;
    // 0.2 s: ten frames of 0.02 s.
    WildWeave::PlayScriptRunner runner(Steps("move right along 0.2 1.2 0.7, 0.2 1.6 0.7 in 0.2 s\n"));
    // Played before the long move. A move to an object that isn't there fails at once and takes no
    // frames, and the count of ten below would be off if it waited out its 0.2 s.
    WildWeave::PlayScriptRunner missing(Steps("move left along \"Nobody\" in 0.2 s\n"));
    EXPECT_TRUE(Told(Play(missing, report, &headset), "script line 1: there is no \"Nobody\" in the scene"));
    // Five frames are half of the move. The hand has gone the 0.4 m from its standing place at z
    // 0.3 to z 0.7 and has the climb from y 1.2 to 1.6 still before it. Both parts are equally
    // long, so the speed is the same on either side of the corner.
    Play(runner, report, &headset, 5);
    // 0.8 m in 0.2 s, at an even speed.
    EXPECT_NEAR(Feed().node(Engine::HeadsetNode::HandRight).velocity.magnitude(), 4.0f, 1e-3f);
    // The same runner goes on from the middle of the move and ends it, and with it the script,
    // after five more frames.
    Play(runner, report, &headset);
    EXPECT_EQ(played, 10);
    // Run by hand, since the script has ended and Play would stop before a frame. It also gives
    // the devices a frame without movement, after which the velocity has to be zero.
    headset.BeforeFrame(FrameDelta);
    Frame(); // the rig reads the last feed
    const Engine::Transform& space = *Rig().trackingSpace();
    HeadsetTest::ExpectNear(space.InverseTransformPoint(Rig().rightHandAnchor()->position()), {0.2f, 1.6f, 0.7f}, 1e-3f);
    // The left hand is still where standing put it: a move carries the named hand only.
    HeadsetTest::ExpectNear(space.InverseTransformPoint(Rig().leftHandAnchor()->position()), {-0.2f, 1.2f, 0.3f}, 1e-3f);
    EXPECT_EQ(Feed().node(Engine::HeadsetNode::HandRight).velocity, Engine::Vector3::zero()) << "still once it arrived";

    // To a scene object, where it is as the move starts.
    Engine::SceneObject* target = Engine::SceneObject::Create("Target");
    // Given in the tracking space again, because the hand's position is compared there while the
    // object keeps a world position.
    target->transform().SetPosition(space.TransformPoint({0.5f, 1.0f, 0.6f}));
    WildWeave::PlayScriptRunner reach(Steps("move left along \"Target\" in 0.1 s\n"));
    Play(reach, report, &headset);
    headset.BeforeFrame(FrameDelta);
    Frame();
    HeadsetTest::ExpectNear(space.InverseTransformPoint(Rig().leftHandAnchor()->position()), {0.5f, 1.0f, 0.6f}, 1e-3f);
}

TEST_F(PlayScriptTest, ABallHeldInTheHandAndSwungIsLetGoAtTheSwingsSpeed) {
    Boot(true);
    WildWeave::ScriptedHeadset headset;
    headset.Stand();
    // There is a handler for each hand, told apart by the hand given as the binding's id.
    const auto grabHandler = Scene().Resolve<Verrin::Interaction::Handlers::UserGrabHandler>(Verrin::Common::Hand::Right);
    Engine::SceneObject* ball = Engine::SceneObject::Create("Ball");
    ball->SetActive(false);
    // The ball is put where the handler itself is, so it is in reach as soon as the grab is held.
    // Without gravity it stays there during the frames waited before the grab.
    ball->transform().SetPosition(grabHandler->Transform().position());
    ball->AddComponent<Engine::SphereCollider>()->SetRadius(0.04f);
    ball->AddComponent<Engine::RigidBody>()->SetUseGravity(false);
    ball->AddComponent<Verrin::Interaction::Interactables::Grabbable>();
    ball->AddComponent<Verrin::Entities::EntityBehavior>();
    // Switched on only now, with collider, body, grabbable and entity in place, so that the ball
    // does not enter the scene half built.
    ball->SetActive(true);
    WildWeave::PlayReport report;
    // 0.5 m ahead in 0.1 s: 5 m/s, let go in the frame the hand arrives.
    WildWeave::PlayScriptRunner runner(Steps("wait 3 frames\nhold right grab\nwait 3 frames\n"
                                             "move right along 0.2 1.2 0.8 in 0.1 s\nrelease right grab\nwait 3 frames\n"));
    // The runner tells what the hand did with the ball, and these lines are what an "expect" in a
    // script can look for. The handler is asked as well at the end, so the story told and the
    // state of the game have to agree.
    const auto lines = Play(runner, report, &headset);
    EXPECT_TRUE(Told(lines, "your right hand holds \"Ball\"")) << ::testing::PrintToString(lines);
    EXPECT_TRUE(Told(lines, "your right hand lets go of \"Ball\", which flies off at ")) << ::testing::PrintToString(lines);
    EXPECT_FALSE(grabHandler->IsGrabbing());
}

// The tower's red ball as the scene files will hold it, in a room of the main scene's file whose words
// name it.
Engine::SceneObject* AddRedBall(Engine::Scene& scene) {
    // The same words have to be known to the room and carried by the ball: "ball" as the item and
    // "red" as what tells it from others. A sentence about the red ball can find it only when both
    // sides match.
    BuildMainSceneWithWords(scene, {"ball"}, {"red"});
    Engine::SceneObject* ball = scene.CreateSceneObject("Red Ball");
    ball->transform().SetPosition({1.0f, 1.0f, 2.0f});
    ball->AddComponent<Engine::SphereCollider>()->SetRadius(0.1f);
    ball->AddComponent<Engine::RigidBody>();
    Verrin::Voice::LabelsComponent words;
    // An empty entry is added first and then filled in through `back()`. The specifiers below are
    // made in the same way, each entry with the full weight of 1.
    words.Labels.push_back({});
    words.Labels.back()._item = "ball";
    words.Labels.back()._weight = 1.0f;
    words.Specifiers.push_back({});
    words.Specifiers.back()._item = "red";
    words.Specifiers.back()._weight = 1.0f;
    // Done before the entity is made, since the entity below gets its labels as a boxed value of
    // this component type.
    Verrin::Entities::Components::EntityComponentsRegistry<Verrin::Voice::LabelsComponent>::RegisterType();
    ball->AddComponent<Verrin::Entities::EntityBehavior>(
        std::vector<Verrin::Entities::BoxedValue>{Verrin::Entities::BoxedValue::Of(words)});
    // Returned so that a room can change the ball further, as the grab test does.
    return ball;
}
// A builder that returns nothing, for registering the room as a scene; the ball's pointer is not
// needed there.
void BuildRedBallRoom(Engine::Scene& scene) { AddRedBall(scene); }

TEST_F(PlayScriptTest, TheWeightExampleMeetsItsExpectationsOnceTheRedBallIsThere) {
    Boot(false);
    // Registered under the courtyard's own name after the boot, so that loading this name builds
    // the small room with the red ball.
    Engine::SceneManager::RegisterScene(WildWeave::CourtyardSceneName, &BuildRedBallRoom);
    ASSERT_TRUE(Engine::SceneManager::LoadScene(WildWeave::CourtyardSceneName));
    Frames(2);
    // What the example's --dev gives.
    Scene().Resolve<Verrin::Entities::UserEntities>()->User.Remove<Verrin::Speech::VoiceMagicBlockerComponent>();
    WildWeave::PlayReport report;
    WildWeave::PlayScriptRunner runner(ExampleSteps("heavier-lighter-normal.play"));
    const auto lines = Play(runner, report, nullptr);
    EXPECT_EQ(runner.Failures(), 0) << ::testing::PrintToString(lines);
    // No failures would also be the result of a script without steps. The count of five shows that
    // the example was found, read and played to its last expectation.
    EXPECT_EQ(runner.Expectations(), 5);
}

TEST_F(PlayScriptTest, TheGrabExampleMeetsItsExpectationsOnceTheRedBallIsThere) {
    Boot(true);
    Engine::SceneManager::RegisterScene(WildWeave::CourtyardSceneName, [](Engine::Scene& scene) {
        // Within reach, floating where it was put.
        Engine::SceneObject* ball = AddRedBall(scene);
        ball->transform().SetPosition({0.4f, 1.1f, 0.6f});
        ball->GetComponent<Engine::RigidBody>()->SetUseGravity(false);
        // The shared ball has no grabbable, because the spoken example does without it. It is
        // added here, where a hand has to take the ball.
        ball->AddComponent<Verrin::Interaction::Interactables::Grabbable>();
    });
    ASSERT_TRUE(Engine::SceneManager::LoadScene(WildWeave::CourtyardSceneName));
    Frames(2);
    WildWeave::ScriptedHeadset headset;
    // The headset is set up after the new room is loaded and has run its first frames, so the
    // script starts with the devices at their standing places in that room.
    headset.Stand();
    WildWeave::PlayReport report;
    WildWeave::PlayScriptRunner runner(ExampleSteps("grab-and-throw.play"));
    const auto lines = Play(runner, report, &headset);
    EXPECT_EQ(runner.Failures(), 0) << ::testing::PrintToString(lines);
    EXPECT_EQ(runner.Expectations(), 3);
}

TEST_F(PlayScriptTest, PressIsOneFrameOfTheBoundActionAndHoldLastsUntilRelease) {
    Boot(true);
    WildWeave::ScriptedHeadset headset;
    headset.Stand();
    const auto grab = Scene().Resolve<Verrin::Input::IInputAction_Boolean>(
        Engine::DI::BindingId(Verrin::Input::InputActionIds::Grab));
    using Verrin::Input::InputSource;
    std::vector<bool> held;
    // One frame as Play runs it: the devices are fed first, then the game runs, and the action is
    // read last. Each entry of `held` is what the game saw in that frame.
    const auto step = [&] {
        headset.BeforeFrame(FrameDelta);
        Frame();
        held.push_back(grab->GetState(InputSource::RightHand));
    };
    // The first flag says down, the second that it lasts one frame only. The first step sees the
    // action on and the second sees it off without any release.
    headset.Press(PlayHand::Right, "grab", true, true);
    step();
    step();
    // Down without the one-frame flag: it stays on over both steps until the call with false lets
    // it go.
    headset.Press(PlayHand::Right, "grab", true, false);
    step();
    step();
    headset.Press(PlayHand::Right, "grab", false, false);
    step();
    EXPECT_EQ(held, (std::vector<bool>{true, false, true, true, false}));
    // The action is shared by both hands and read by its source, so pressing it on the right must
    // leave the left one untouched.
    EXPECT_FALSE(grab->GetState(InputSource::LeftHand));
}

} // namespace

} // namespace PlayScriptTests
