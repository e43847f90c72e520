// The reaction system against the main behaviour, and the gaze's body turning, on the real frame loop.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/animation/LookAtAnimator.h"
#include "engine/di/DiContainer.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "packages/ai/behaviour/AgentBehavior.h"
#include "packages/ai/behaviour/GazeBehavior.h"
#include "packages/ai/reactions/BaseReactionarySystem.h"
#include "packages/ai/testing/AgentTestParts.h"
#include "packages/common/timing/LoadTimeHooks.h"

namespace {

using AgentTests::RecordingAction;
using AgentTests::RoutineHost;
using AgentTests::TestPerception;
using Verrin::AI::Actions::ActionStatus;
using Verrin::AI::Behavior::AgentBehavior;
using Verrin::AI::Behavior::GazeBehavior;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Counts the spotted events it receives and leaves the handling of actions to the base class,
// which is what the tests examine.
class CountingReactions : public Verrin::AI::ReactionarySystem::BaseReactionarySystem {
public:
    void OnEnemySpottedEvent(Verrin::Entities::Entity) override { ++spotted; }
    int spotted = 0;
};

// Boots an empty level and sets up a host for the action routines on an object of its own, so they
// keep running when a test disables or destroys the agent's parts.
class AgentFixture : public EngineTesting::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::SceneManager::RegisterScene("Level", [](Engine::Scene&) {});
        Verrin::Common::RegisterLoadTimeHooks();
        Engine::Application::Boot("Level");
        host = Engine::SceneObject::Create("Tree")->AddComponent<RoutineHost>();
    }
    RoutineHost* host = nullptr;
};

// Puts a reaction system on a child of the agent that carries the main behaviour. The tests read
// the order of calls on both from a shared record, which Take returns and empties.
class ReactionTest : public AgentFixture {
protected:
    void SetUp() override {
        AgentFixture::SetUp();
        Engine::SceneObject* agent = Engine::SceneObject::Create("Agent");
        main = agent->AddComponent<AgentBehavior>();
        perception = agent->AddComponent<TestPerception>();
        Engine::SceneObject* holder = Engine::SceneObject::Create("Reactions", &agent->transform());
        // Kept inactive so that the component is not enabled before its parts are injected.
        // Enabling subscribes to the perception, which has to be there by then.
        holder->SetActive(false);
        reactions = holder->AddComponent<CountingReactions>();
        container = Engine::DI::DiContainer::Create();
        // The id tells the main behaviour apart from other bindings of the same interface.
        container->Bind<Verrin::AI::Interfaces::IBehavior>().WithId("Actions").FromInstance(static_cast<Verrin::AI::Interfaces::IBehavior*>(main));
        container->Bind<Verrin::AI::Interfaces::IPerception>().FromInstance(static_cast<Verrin::AI::Interfaces::IPerception*>(perception));
        container->Inject(*reactions);
        holder->SetActive(true);
        Frames(1);
    }

    // Starts an action on either behaviour through the host. The routine runs up to its first wait
    // within this call, so the calls caused by the start can be checked without a frame. The
    // returned pointer keeps the action readable after the behaviour has dropped it.
    std::shared_ptr<RecordingAction> Run(Verrin::AI::Behavior::BaseBehavior& on, const char* name, bool force = false) {
        auto action = std::make_shared<RecordingAction>(name);
        host->StartRoutine(on.StartAction(action, force));
        return action;
    }

    AgentBehavior* main = nullptr;
    TestPerception* perception = nullptr;
    CountingReactions* reactions = nullptr;
    std::shared_ptr<Engine::DI::DiContainer> container;
};

TEST_F(ReactionTest, AReactionTakesAnotherReactionsPlaceOnlyWhenForced) {
    struct Case {
        const char* name;
        bool pauseA;
        bool force;
        std::vector<std::string> calls; // when B is started
    };
    const Case cases[] = {
        {"unforced while A runs", false, false, {}},
        {"unforced while A is paused", true, false, {}},
        {"forced while A runs", false, true,
         {"A.OnInterruption Failed", "A.OnEnd Failed", "Main.OnInterruption Failed", "Main.OnEnd Failed", "B.OnStart Running"}},
        {"forced while A is paused", true, true,
         {"A.OnInterruption Failed", "A.OnEnd Failed", "Main.OnInterruption Failed", "Main.OnEnd Failed", "B.OnStart Running"}},
    };
    for (const Case& c : cases) {
        auto a = Run(*reactions, "A");
        if (c.pauseA) a->Pause();
        // Must come after A: a starting reaction interrupts the main action, and the forced case
        // needs one that is still running when B starts.
        auto mainAction = Run(*main, "Main"); // the main behaviour started something meanwhile
        Frames(1);
        // Throws away the calls from the preparation, so the next Take shows what starting B
        // caused.
        Take();

        auto b = Run(*reactions, "B", c.force);
        EXPECT_EQ(Take(), c.calls) << c.name;
        if (c.force) {
            EXPECT_EQ(reactions->CurrentAction(), b) << c.name;
            EXPECT_EQ(main->CurrentAction(), nullptr) << c.name;
        } else {
            // Refused: dropped without a call, A and the main action go on.
            EXPECT_FALSE(b->Started()) << c.name;
            // Running is also the status of an action that never began, so it is the Started check
            // that shows the refusal.
            EXPECT_EQ(b->CurrentStatus, ActionStatus::Running) << c.name;
            EXPECT_EQ(reactions->CurrentAction(), a) << c.name;
            EXPECT_EQ(main->CurrentAction(), mainAction) << c.name;
            EXPECT_TRUE(mainAction->IsRunning()) << c.name;
        }
        // Both behaviours are emptied, given a frame for their routines to end, and the record is
        // cleared, so that no case sees calls of the one before.
        reactions->ForceStopCurrentAction();
        main->ForceStopCurrentAction();
        Frames(1);
        Take();
    }
}

TEST_F(ReactionTest, AnUnforcedReactionInterruptsTheMainActionAndHoldsTheSystemUntilTheWrapperSeesItEnd) {
    auto mainAction = Run(*main, "Main");
    Frames(1);
    Take();
    EXPECT_FALSE(reactions->IsInAnReaction());

    auto flinch = Run(*reactions, "Flinch");
    // The main action is interrupted and ended before the reaction starts, so the two never
    // overlap.
    EXPECT_THAT(Take(), ElementsAre("Main.OnInterruption Failed", "Main.OnEnd Failed", "Flinch.OnStart Running"));
    EXPECT_TRUE(reactions->IsInAnReaction());
    Frames(1);
    EXPECT_THAT(Take(), ElementsAre("Flinch.OnUpdate Running"));

    flinch->Finish(false);
    // Final but not yet seen: a new reaction simply replaces it, and still stops the main behaviour.
    auto next = Run(*reactions, "Next");
    EXPECT_THAT(Take(), ElementsAre("Flinch.OnEnd Success", "Next.OnStart Running"));
    next->Finish(false);
    // The action is finished, but its routine has not run since. The system counts as busy until
    // the next frame, so callers must not take a final action for a free system.
    EXPECT_TRUE(reactions->IsInAnReaction());
    Frames(1);
    EXPECT_FALSE(reactions->IsInAnReaction());
}

TEST_F(ReactionTest, ItListensForSpottedEnemiesOnlyWhileEnabledAndDisablingInterruptsTheReaction) {
    perception->Spot(Verrin::Entities::Entity(3));
    EXPECT_EQ(reactions->spotted, 1);
    Run(*reactions, "A");
    Take();

    reactions->SetEnabled(false);
    // The interruption happens within the disabling itself; no frame is needed.
    EXPECT_THAT(Take(), ElementsAre("A.OnInterruption Failed", "A.OnEnd Failed"));
    EXPECT_FALSE(reactions->IsInAnReaction());
    perception->Spot(Verrin::Entities::Entity(3));
    EXPECT_EQ(reactions->spotted, 1);
    // The handler is really taken off the list, not just ignored while the system is disabled.
    EXPECT_THAT(perception->handlers, IsEmpty());

    reactions->SetEnabled(true);
    perception->Spot(Verrin::Entities::Entity(3));
    // Exactly one more than before: a handler added twice on enabling would have made it 3.
    EXPECT_EQ(reactions->spotted, 2);
    Engine::Object::DestroyImmediate(&reactions->sceneObject());
    // A handler left behind here would call into a destroyed component.
    EXPECT_THAT(perception->handlers, IsEmpty());
}

// A body with a head 1.5 m up. The head's animator does the looking while the gaze turns the body,
// its root, so the two can be checked apart.
class GazeTest : public AgentFixture {
protected:
    void SetUp() override {
        AgentFixture::SetUp();
        body = Engine::SceneObject::Create("Body");
        Engine::SceneObject* head = Engine::SceneObject::Create("Head", &body->transform());
        head->transform().SetLocalPosition({0, 1.5f, 0});
        look = head->AddComponent<Engine::LookAtAnimator>();
        gaze = body->AddComponent<GazeBehavior>();
        gaze->_fLook = look;
        gaze->_root = &body->transform();
        target = Engine::SceneObject::Create("Target");
        target->transform().SetPosition({10, 0, 0}); // 90 degrees to the right
        Frames(1);
    }
    // Runs from 0 to 360 degrees, so a quarter turn to the left reads as 270 and not -90.
    float Yaw() const { return body->transform().eulerAngles().y; }

public:
    // Public because the aiming functions in the case table below get at these parts from outside
    // the class.
    Engine::SceneObject* body = nullptr;
    Engine::SceneObject* target = nullptr;
    Engine::LookAtAnimator* look = nullptr;
    GazeBehavior* gaze = nullptr;
};

TEST_F(GazeTest, TheBodyTurnsGentlyAtFirstAndTheRateRampsUpToItsMaximum) {
    gaze->SetGazeTarget(&target->transform());
    EXPECT_EQ(look->followTarget(), &target->transform());
    Frames(1, 0.1f);
    EXPECT_NEAR(Yaw(), 0.0f, 1e-3f); // turned by a rate of 0
    // The turn uses the rate from before the frame, and the rate then grows by 5 per second: 0.1 s
    // gives 0.5.
    EXPECT_NEAR(gaze->CurrentLookAtSpeed(), 0.5f, 1e-5f);

    // Each frame turns by dt × the rate reached before it: a growing share of what is left.
    float previousShare = 0.0f;
    for (int frame = 1; frame <= 6; ++frame) {
        // The angle still to go to the target at 90 degrees. Since a frame turns by a share of it,
        // the same rate gives smaller steps as the body comes closer.
        const float before = 90.0f - Yaw();
        const float rate = gaze->CurrentLookAtSpeed();
        Frames(1, 0.1f);
        const float share = (before - (90.0f - Yaw())) / before;
        // At a rate of 0.5 the first share is 0.1 * 0.5 = 0.05, or 4.5 of 90 degrees; the next is
        // 0.1 of the remaining 85.5.
        EXPECT_NEAR(share, 0.1f * rate, 2e-3f) << frame;
        EXPECT_GT(share, previousShare) << frame;
        previousShare = share;
    }
    EXPECT_NEAR(gaze->CurrentLookAtSpeed(), 3.5f, 1e-5f); // 0.7 s after the reset
    Frames(1, 0.1f);
    // The growth of 0.5 per frame has ended: 3.5 is the maximum.
    EXPECT_NEAR(gaze->CurrentLookAtSpeed(), 3.5f, 1e-5f);

    // A new target keeps the rate reached; a reset starts over and lets the head go.
    gaze->SetGazeTarget(Engine::Vector3(0, 0, -10));
    EXPECT_EQ(look->lookPoint(), std::optional<Engine::Vector3>(Engine::Vector3(0, 0, -10)));
    Frames(1, 0.1f);
    EXPECT_NEAR(gaze->CurrentLookAtSpeed(), 3.5f, 1e-5f);
    gaze->ResetGazeTarget();
    EXPECT_EQ(gaze->CurrentLookAtSpeed(), 0.0f);
    EXPECT_EQ(look->followTarget(), nullptr);
    // Taken after the reset; the body must stay where the turn left it and not swing back to its
    // first heading.
    const float yaw = Yaw();
    Frames(3, 0.1f);
    EXPECT_NEAR(Yaw(), yaw, 1e-4f);
}

TEST_F(GazeTest, TheBodyStaysForTargetsAboveGonePlacesAndGlances) {
    struct Case {
        const char* name;
        std::function<void(GazeTest&)> aim;
    };
    const Case cases[] = {
        {"straight above", [](GazeTest& t) { t.gaze->SetGazeTarget(Engine::Vector3(0, 20, 0)); }},
        {"a destroyed transform",
         [](GazeTest& t) {
             Engine::SceneObject* gone = Engine::SceneObject::Create("Gone");
             gone->transform().SetPosition({-10, 0, 0});
             // The target is destroyed after it was set, so the gaze is left with a reference to
             // something gone. Turning to its old place would show as a yaw moving toward 270.
             t.gaze->SetGazeTarget(&gone->transform());
             Engine::Object::DestroyImmediate(gone);
         }},
        {"a glance", [](GazeTest& t) { t.gaze->SetGlanceTarget(&t.target->transform(), 1.0f); }},
    };
    for (const Case& c : cases) {
        gaze->ResetGazeTarget();
        // Each case starts from heading 0 and a rate of 0, so a turn in one cannot hide in the
        // next.
        body->transform().SetRotation(Engine::Quaternion::identity());
        c.aim(*this);
        // One second, longer than the 0.7 s the rate needs to reach its maximum, so a body that
        // wrongly turned would be clearly off. It also uses up the glance's time.
        Frames(10, 0.1f);
        EXPECT_NEAR(Yaw(), 0.0f, 1e-3f) << c.name;
    }
    EXPECT_FALSE(look->isGlancing()); // a second's glance is over

    gaze->SetGlanceTarget(Engine::Vector3(0, 0, 5), 2.0f);
    EXPECT_TRUE(look->isGlancing());

    gaze->ForceSetRotationTowards({-3, 40, 0});
    // The height of 40 is ignored: what counts is the direction along -x, a quarter turn to the
    // left, reached at once without the gradual rate.
    EXPECT_NEAR(Yaw(), 270.0f, 1e-2f);
    gaze->ForceSetRotationTowards({0, 5, 0}); // straight above: nothing
    EXPECT_NEAR(Yaw(), 270.0f, 1e-2f);

    EXPECT_TRUE(gaze->IsEnabled());
    gaze->SetEnabled(false);
    EXPECT_FALSE(gaze->IsEnabled());
}

} // namespace
