// The silverfish's kinematic mover, its wander sampling against a scripted floor, its actions against
// recording parts and the real mover, and its behaviour's routines.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/di/DiContainer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "game/agents/silverfish/SilverfishActions.h"
#include "game/agents/silverfish/SilverfishBehavior.h"
#include "game/agents/silverfish/SilverfishGaze.h"
#include "game/agents/silverfish/SilverfishMover.h"
#include "game/agents/silverfish/SilverfishTasks.h"
#include "engine/behaviour/GraphOwner.h"
#include "engine/core/Log.h"
#include "packages/ai/testing/AgentTestParts.h"

namespace SilverfishTests {

using namespace Verrin::WildWeave::Agents::SecondaryAgents::Silverfish;
using namespace Verrin::WildWeave::Agents::SecondaryAgents::Silverfish::Action;
namespace Interfaces = Verrin::AI::Interfaces;
using Engine::Vector3;
using Verrin::AI::Actions::ActionStatus;

namespace {

// A floor chosen by the test; every point asked for is recorded.
class ScriptedFloor : public AgentTests::TestPerception {
public:
    // The point is recorded before the floor is consulted, so queries that find nothing count in
    // `asked` too. An empty `floor` function means there is no floor anywhere.
    bool SampleFloorPos(Vector3 point, Vector3& floorPos) override {
        asked.push_back(point);
        if (!floor) return false;
        return floor(point, floorPos);
    }
    // The default floor is flat at height 0 and lies under any point, so a test that doesn't care
    // about the floor gets a hit from its first query.
    std::function<bool(Vector3, Vector3&)> floor = [](Vector3 p, Vector3& f) {
        f = {p.x, 0.0f, p.z};
        return true;
    };
    std::vector<Vector3> asked;
};

// Puts the real mover and the recording parts on one fish object. The container decides which of
// the two motions an action receives: SetUp binds the real mover, and a test that wants to inspect
// the goals sent binds the recording one instead.
class SilverfishTest : public EngineTesting::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::SceneObject* fish = Engine::SceneObject::Create("Silverfish");
        mover = fish->AddComponent<SilverfishMover>();
        mover->_rootTransform = &fish->transform();
        perception = fish->AddComponent<ScriptedFloor>();
        gaze = fish->AddComponent<AgentTests::RecordingGaze>();
        recording = fish->AddComponent<AgentTests::RecordingMotion>();
        BindMotion(*mover);
    }
    // A fresh container whose motion is the one given.
    void BindMotion(Interfaces::IMotion& motion) {
        // A new container replaces the old one, so the motion isn't bound twice. Actions injected
        // earlier keep the motion they were given, so call this before Make. The instances are
        // bound as non-owning because the fish object holds these components.
        container = Engine::DI::DiContainer::Create();
        container->Bind<Interfaces::IMotion>().FromInstance(Engine::DI::NonOwning<Interfaces::IMotion>(motion));
        container->Bind<Interfaces::IGaze>().FromInstance(Engine::DI::NonOwning<Interfaces::IGaze>(*gaze));
        container->Bind<Interfaces::IPerception>().FromInstance(Engine::DI::NonOwning<Interfaces::IPerception>(*perception));
    }
    template <class A>
    std::shared_ptr<A> Make() {
        auto action = std::make_shared<A>();
        // The action gets its parts here, so it must come from Make before Begin or Execute is
        // called on it.
        container->Inject(*action);
        return action;
    }

    // These are plain pointers to components of the fish object, valid as long as that object
    // lives.
    SilverfishMover* mover = nullptr;
    ScriptedFloor* perception = nullptr;
    AgentTests::RecordingGaze* gaze = nullptr;
    AgentTests::RecordingMotion* recording = nullptr;
    std::shared_ptr<Engine::DI::DiContainer> container;
};

} // namespace

// The finish distance is 0.1 m and the comparison is strict: a goal at exactly 0.1 isn't reached,
// one at 0.0999 is. The second half of each round checks that a reached goal is really dropped and
// not merely reported as reached.
TEST_F(SilverfishTest, TheGoalIsClearedOnlyWhenCloserThanTheFinishDistance) {
    struct Case {
        float distance;
        bool arrived;
    };
    for (const Case c : {Case{0.1f, false}, Case{0.0999f, true}, Case{0.0f, true}, Case{2.0f, false}}) {
        SCOPED_TRACE(c.distance);
        mover->transform().SetPosition(Vector3::zero());
        mover->_speed = 0.0f;  // keeps the fish where it is so the distance stays as set
        mover->MoveToDestination(Vector3(c.distance, 0, 0));
        Frames(1);
        EXPECT_EQ(mover->HasReachedDestination(), c.arrived);
        EXPECT_FLOAT_EQ(mover->DistanceToDestination(), c.distance);
        // A cleared goal is not chased any more.
        mover->_speed = 25.0f;
        // The fish is put 3 m away with its speed restored. Had the goal been kept, this frame
        // would pull the fish back towards it, so an unchanged position shows that it was cleared.
        mover->transform().SetPosition({0, 0, 3});
        Frames(1);
        if (c.arrived) EXPECT_EQ(mover->CurrentPosition(), Vector3(0, 0, 3));
        // In the cases that don't arrive the goal is still set, and it would otherwise carry over
        // into the next round.
        mover->StopMoving();
    }
}

// One frame of 0.02 s at speed 25 gives a step of 0.5 m, so the fish stands at x = 0.5 after the
// first frame.
TEST_F(SilverfishTest, SlidesAtFullStepFarAwayAndNeverPastTheGoal) {
    mover->MoveToDestination(Vector3(10, 0, 0));
    Frames(1, 0.02f);
    EXPECT_FLOAT_EQ(mover->StepLength(), 0.02f * 25.0f);
    EXPECT_NEAR(mover->CurrentPosition().x, 0.5f, 1e-4f);
    // With these 40 frames the fish has 41 steps of up to 0.5 m, or 20.5 m of possible travel
    // towards a goal at 10 m. An overshoot would therefore show. The 0.1 tolerance below is the
    // finish distance, since the fish may stop anywhere inside it.
    Frames(40, 0.02f);
    EXPECT_TRUE(mover->HasReachedDestination());
    EXPECT_LE(mover->CurrentPosition().x, 10.0f + 1e-4f);
    EXPECT_NEAR(mover->CurrentPosition().x, 10.0f, 0.1f);
}

// The modifier multiplies the step: 0.02 s times 25 times 0.5 gives 0.25 m, half the unmodified
// step.
TEST_F(SilverfishTest, TheMovementSpeedModifierScalesTheStep) {
    mover->SetMovementSpeedBase(0.5f);
    mover->MoveToDestination(Vector3(10, 0, 0));
    Frames(1, 0.02f);
    EXPECT_FLOAT_EQ(mover->StepLength(), 0.02f * 25.0f * 0.5f);
}

// Arrival is a remembered state, not a fresh distance check. Neither stopping nor resetting the
// targets clears it; a new destination does. The follow action tested further down depends on
// this.
TEST_F(SilverfishTest, ArrivalSurvivesStopAndResetUntilANewDestination) {
    // A goal at 0.05 m is already inside the finish distance, so one frame is enough to arrive.
    mover->MoveToDestination(Vector3(0.05f, 0, 0));
    Frames(1);
    ASSERT_TRUE(mover->HasReachedDestination());
    mover->StopMoving();
    mover->ResetTargets();
    EXPECT_TRUE(mover->HasReachedDestination());
    Engine::Transform* target = &Engine::SceneObject::Create("Target")->transform();
    target->SetPosition({3, 0, 0});
    // This uses the overload that takes a transform. The target is 3 m away, so the old arrival
    // has to be withdrawn at once, before a frame has run.
    mover->MoveToDestination(target);
    EXPECT_FALSE(mover->HasReachedDestination());
    Frames(30);
    EXPECT_TRUE(mover->HasReachedDestination());
}

// A floor point may lie at most 0.05 m above a base height, and that base is the higher of the
// fish's own height, 0 here, and the surface under it. With a surface at 0.05 the limit is 0.1, so
// 0.1 passes and 0.11 fails. With a surface at -0.5 the fish's own height counts, so 0.05 still
// passes. A floor far below, such as -1, is accepted.
TEST_F(SilverfishTest, AFloorPointAboveTheFishsOwnFloorIsRejected) {
    // `under`: the walkable surface right under the fish (NAN: none there); `floorHeight`: everywhere else.
    struct Case {
        float under;
        float floorHeight;
        bool found;
    };
    for (const Case c : {Case{NAN, 0.05f, true}, Case{NAN, 0.06f, false}, Case{NAN, -1.0f, true},
                         Case{0.05f, 0.1f, true}, Case{0.05f, 0.11f, false}, Case{-0.5f, 0.05f, true}}) {
        SCOPED_TRACE(testing::Message() << c.under << " " << c.floorHeight);
        const Vector3 fish = mover->CurrentPosition();
        perception->floor = [c, fish](Vector3 p, Vector3& f) {
            // The sampler also asks for the floor right under the fish. That query is recognised
            // by its horizontal distance of less than 1 mm and gets its own answer, which is no
            // floor when `under` is NAN.
            const bool atTheFish = std::hypot(p.x - fish.x, p.z - fish.z) < 1e-3f;
            if (atTheFish && std::isnan(c.under)) return false;
            f = {p.x, atTheFish ? c.under : c.floorHeight, p.z};
            return true;
        };
        WanderSampling sampling;
        // The point starts with a non-zero value so that the check below can tell a result reset
        // to zero from one left untouched.
        Vector3 point(1, 1, 1);
        EXPECT_EQ(sampling.Sample(*mover, *perception, point), c.found);
        if (!c.found) EXPECT_EQ(point, Vector3::zero());
    }
}

// With no floor anywhere each direction fails, so the recorded queries show the whole sweep in
// order. Straight behind, at 180 degrees, is not asked for.
TEST_F(SilverfishTest, TheSweepGoesToOneSideAndBackAcrossNeverBehind) {
    perception->floor = nullptr;
    WanderSampling sampling;
    // Both ranges are collapsed to one value: candidates lie exactly 8 m out with no scatter,
    // which lets the angles and the distance be checked closely.
    sampling.SampleForwardDistance = {8, 8};
    sampling.SampleRadius = {0, 0};
    Vector3 point;
    ASSERT_FALSE(sampling.Sample(*mover, *perception, point));
    ASSERT_FALSE(perception->asked.empty());
    EXPECT_EQ(perception->asked.front(), mover->CurrentPosition()) << "first the floor under the fish";
    // The query under the fish is removed so that index 0 below is the straight-ahead direction.
    perception->asked.erase(perception->asked.begin());
    // 0 .. 112.5 one way, then 135 back down to -112.5: 6 + 12 directions.
    ASSERT_EQ(perception->asked.size(), 18u);
    float first = 0.0f;
    for (size_t i = 0; i < perception->asked.size(); ++i) {
        // Candidates are asked for 0.1 m above the fish's height, so that offset is taken off
        // before measuring. With atan2(x, z) an angle of 0 is straight ahead along z and positive
        // angles turn towards positive x.
        const Vector3 d = perception->asked[i] - Vector3(0, 0.1f, 0);
        const float angle = std::atan2(d.x, d.z) * 57.29578f;
        // Either side may come first, so its sign is read from the second query, the first one
        // that isn't straight ahead.
        if (i == 1) first = angle > 0 ? 1.0f : -1.0f;
        // Index 5 gives 112.5 on the first side. Index 6 jumps to 135 on the same side, index 12
        // is back at 0, and index 17 ends at 135 - 247.5 = -112.5 on the other side.
        const float expected = i < 6 ? first * 22.5f * i : first * (135.0f - 22.5f * (i - 6));
        EXPECT_NEAR(angle, expected, 0.01f) << i;
        EXPECT_NEAR(d.magnitude(), 8.0f, 1e-3f);
    }
}

// With an increment of 0 the angle never advances, so the sweep can't end by reaching its last
// direction. The retry count ends it: three tries give three queries after the one under the fish.
TEST_F(SilverfishTest, ASweepWithoutAnAngleStepEnds) {
    perception->floor = nullptr;
    WanderSampling sampling;
    sampling.AngleIncrement = 0.0f;
    sampling.SamplePositionRetries = 3;
    Vector3 point;
    EXPECT_FALSE(sampling.Sample(*mover, *perception, point));
    ASSERT_FALSE(perception->asked.empty());
    EXPECT_EQ(perception->asked.front(), mover->CurrentPosition()) << "first the floor under the fish";
    perception->asked.erase(perception->asked.begin());
    EXPECT_EQ(perception->asked.size(), 3u);
}

// The fish stands between two walls at z = 2 and z = -2, each reaching 20 m to both sides. Rays
// ahead and behind are blocked while a sideways one passes between them, so the sweep must skip
// candidates until it finds such a direction.
TEST_F(SilverfishTest, ABlockedRayRejectsTheCandidate) {
    Engine::SceneObject* wall = Engine::SceneObject::Create("Wall");
    wall->AddComponent<Engine::BoxCollider>()->SetSize({40, 4, 0.2f});
    wall->transform().SetPosition({0, 0, 2});
    Engine::SceneObject* back = Engine::SceneObject::Create("Back");
    back->AddComponent<Engine::BoxCollider>()->SetSize({40, 4, 0.2f});
    back->transform().SetPosition({0, 0, -2});
    Frames(1);
    WanderSampling sampling;
    // All bits are set, so the walls are hit whatever layer they are on.
    sampling.LayerMaskToCheck = ~0;
    Vector3 point;
    EXPECT_TRUE(sampling.Sample(*mover, *perception, point)) << "a sideways direction is free";
    EXPECT_LT(std::fabs(point.z), 2.0f);
}

// A failed sample must not leave the wander waiting for an arrival that can't come. It is counted
// as a try and the next Execute samples again at once. A successful sample does make it wait.
TEST_F(SilverfishTest, AWanderThatFindsNoFloorSamplesAgainWithoutWaitingAndCountsTheTry) {
    BindMotion(*recording);
    // The working floor is kept aside so that it can be put back for the later try.
    const auto floor = perception->floor;
    perception->floor = nullptr;
    auto wander = Make<SilverFishWander>();
    wander->HowOftenToIterate = 2;
    wander->Begin();
    EXPECT_TRUE(recording->sent.empty());
    recording->reached = false; // nothing was sent, so the mover never arrives
    const size_t askedBefore = perception->asked.size();
    EXPECT_EQ(wander->Execute(), ActionStatus::Running);
    EXPECT_GT(perception->asked.size(), askedBefore) << "sampled again without an arrival";
    EXPECT_TRUE(recording->sent.empty());
    // The failed try counts towards HowOftenToIterate, so a fish without any floor still gets
    // through its iterations.
    EXPECT_EQ(wander->counter, 1);
    // A floor found on a later try is gone to, and the wander waits for that arrival.
    perception->floor = floor;
    EXPECT_EQ(wander->Execute(), ActionStatus::Running);
    EXPECT_EQ(recording->sent.size(), 1u);
    // The count has now reached the limit of 2, yet the wander goes on running because the goal
    // just sent hasn't been reached.
    EXPECT_EQ(wander->counter, 2);
    EXPECT_EQ(wander->Execute(), ActionStatus::Running);
    EXPECT_EQ(recording->sent.size(), 1u) << "still on its way";
    recording->reached = true;
    EXPECT_EQ(wander->Execute(), ActionStatus::Success);
}

// With one iteration the goals come to three: Begin and the two Execute calls send one each. The
// call that returns Success has also sent a goal, so the mover still has somewhere to go when the
// action is over.
TEST_F(SilverfishTest, RunningAwayMakesThreeRunsTheLastAfterTheEnd) {
    BindMotion(*recording);
    auto wander = Make<SilverFishWander>();
    wander->HowOftenToIterate = 1;
    // The recording motion reports arrival from the start, so no Execute call has to wait.
    recording->reached = true;
    wander->Begin();
    EXPECT_EQ(wander->Execute(), ActionStatus::Running);
    EXPECT_EQ(wander->Execute(), ActionStatus::Success);
    EXPECT_EQ(recording->sent.size(), 3u);
    EXPECT_EQ(gaze->looks.size(), 3u);
    // Ending must not stop the motion, or the last run would be cut off as soon as it was sent.
    EXPECT_EQ(recording->stops, 0) << "the last run goes on after the end";
}

// The follow reads the arrival that the finished move left on the shared mover. Its target stands
// about 4.5 m from the fish, so the success comes from that remembered arrival and not from being
// near the target.
TEST_F(SilverfishTest, AFollowRightAfterAFinishedMoveSucceedsAtOnce) {
    auto move = Make<SilverfishMoveToPos>();
    move->SetTarget({0.5f, 0, 0});
    move->Begin();
    Frames(20);
    ASSERT_EQ(move->Execute(), ActionStatus::Success);
    auto follow = Make<SilverfishFollowTransform>();
    Engine::Transform* target = &Engine::SceneObject::Create("Target")->transform();
    target->SetPosition({5, 0, 0});
    follow->SetTarget(target);
    follow->Begin();
    EXPECT_EQ(follow->Execute(), ActionStatus::Success);
}

// The first goal is sent even though the target is only 0.3 m away. After that a new goal is sent
// once the target has moved 1 m or more from the place last sent, which avoids resending for small
// movements.
TEST_F(SilverfishTest, AFollowSendsItsFirstGoalWhereverTheTargetStands) {
    BindMotion(*recording);
    Engine::Transform* target = &Engine::SceneObject::Create("Target")->transform();
    target->SetPosition({0.3f, 0, 0});
    auto follow = Make<SilverfishFollowTransform>();
    follow->SetTarget(target);
    follow->Begin();
    follow->Execute();
    ASSERT_EQ(recording->sent.size(), 1u);
    // From 0.3 to 1.2 is 0.9 m, which is too little.
    target->SetPosition({1.2f, 0, 0});
    follow->Execute();
    EXPECT_EQ(recording->sent.size(), 1u) << "moved less than 1 m";
    // This is 1.1 m from the goal sent at 0.3 but just 0.2 m from the previous position, so it
    // shows that the distance is measured from the last goal sent.
    target->SetPosition({1.4f, 0, 0});
    follow->Execute();
    EXPECT_EQ(recording->sent.size(), 2u);
    // The follow gives up after 15 s. At 0.02 s a frame that is 750 frames, and the extra one
    // carries it past the limit even if the division rounds down.
    Frames(static_cast<int>(15.0f / 0.02f) + 1);
    EXPECT_EQ(follow->Execute(), ActionStatus::Failed);
    // Unlike the finished wander, a follow that times out stops the motion.
    EXPECT_EQ(recording->stops, 1);
}

// The flag is raised by Begin and lowered again when the time is up.
TEST_F(SilverfishTest, IdleSetsItsAnimatorFlagForItsTime) {
    auto* controller = new Engine::AnimatorController("Fish");
    controller->AddBool("isIdle").AddBool("isDead");
    Engine::Animator* animator = mover->sceneObject().AddComponent<Engine::Animator>();
    animator->SetController(controller);
    auto idle = Make<SilverfishIdleAction>();
    // Equal ends make the random time exactly 1 s. The 10 frames below are 0.2 s, still idle; with
    // 45 more it is 1.1 s, which is past the end.
    idle->IdleTime = {1, 1};
    idle->SilverFishAnimator = animator;
    // The fish is given a goal first, so staying at zero shows that the idle cancelled it.
    mover->MoveToDestination(Vector3(5, 0, 0));
    idle->Begin();
    EXPECT_TRUE(animator->GetBool("isIdle"));
    Frames(10);
    EXPECT_EQ(mover->CurrentPosition(), Vector3::zero()) << "idling stops the fish";
    EXPECT_EQ(idle->Execute(), ActionStatus::Running);
    Frames(45);
    EXPECT_EQ(idle->Execute(), ActionStatus::Success);
    EXPECT_FALSE(animator->GetBool("isIdle"));
    // The test created the controller with new and has to destroy it itself.
    Engine::Object::DestroyImmediate(controller);
}

namespace {

// Adds the behaviour and its animator to the fish of the base fixture. The routines run on a host
// on another object, as they do when a behaviour tree starts them.
class SilverfishBehaviorTest : public SilverfishTest {
protected:
    void SetUp() override {
        SilverfishTest::SetUp();
        controller = new Engine::AnimatorController("Fish");
        // The controller has to declare both flags, because the idle action and Kill set them by
        // name.
        controller->AddBool("isIdle").AddBool("isDead");
        animator = mover->sceneObject().AddComponent<Engine::Animator>();
        animator->SetController(controller);
        Engine::SceneObject* body = Engine::SceneObject::Create("Body");
        body->transform().SetLocalScale({2, 2, 2});
        behavior = mover->sceneObject().AddComponent<SilverfishBehavior>();
        behavior->_silverFish = animator;
        behavior->_mover = mover;
        // The base SetUp has already bound the real mover, so the behaviour and the actions it
        // runs move the fish for real.
        container->Inject(*behavior);
        host = Engine::SceneObject::Create("Graph")->AddComponent<AgentTests::RoutineHost>();
    }
    void TearDown() override {
        Engine::Object::DestroyImmediate(controller);
        SilverfishTest::TearDown();
    }
    Engine::AnimatorController* controller = nullptr;
    Engine::Animator* animator = nullptr;
    SilverfishBehavior* behavior = nullptr;
    AgentTests::RoutineHost* host = nullptr;
};

} // namespace

TEST_F(SilverfishBehaviorTest, EachRoutineSetsTheSpeedItNames) {
    struct Case {
        const char* name;
        std::function<Engine::Routine(SilverfishBehavior&)> start;
        float speed;
    };
    const Case cases[] = {
        {"idle", [](SilverfishBehavior& b) { return b.Idle(); }, 1.0f},
        {"run away", [](SilverfishBehavior& b) { return b.RunAwayFromUser(); }, 1.8f},
        {"wander", [](SilverfishBehavior& b) { return b.FindRandomPointAndMove(); }, 7.0f},
        {"move", [](SilverfishBehavior& b) { return b.MoveToPos({1, 0, 0}); }, 7.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mover->SetSpeed(7.0f);
        host->StartRoutine(c.start(*behavior));
        // No frame has passed since the start, so the speed must be set before the routine first
        // waits.
        EXPECT_FLOAT_EQ(mover->Speed(), c.speed);
        EXPECT_NE(behavior->CurrentAction(), nullptr) << "the routine runs an injected action";
        // The action is ended here so that the next case doesn't find one still running.
        behavior->ForceStopCurrentAction();
        Frames(1);
    }
}

// At 0.5 m a frame the 20 m take about 40 frames. After 5 the fish has done 2.5 m and the routine
// must still run; after 45 it must be over.
TEST_F(SilverfishBehaviorTest, TheMoveRoutineEndsWhenTheFishArrives) {
    Engine::RoutineHandle routine = host->StartRoutine(behavior->MoveToPos({20, 0, 0}));
    Frames(5);
    EXPECT_TRUE(routine.IsRunning());
    Frames(40);
    EXPECT_FALSE(routine.IsRunning());
    EXPECT_NEAR(mover->CurrentPosition().x, 20.0f, 0.1f);
}

TEST_F(SilverfishBehaviorTest, KillSetsTheDeadFlag) {
    behavior->Kill();
    EXPECT_TRUE(animator->GetBool("isDead"));
}

// A wander hands its last run to the mover; a killed fish must not finish it, nor start another, nor chirp.
TEST_F(SilverfishBehaviorTest, AKilledFishStopsWhereItIsAndStartsNothingMore) {
    host->StartRoutine(behavior->MoveToPos({20, 0, 0}));
    // Five frames leave the fish well short of its goal, so it is killed in mid-run and has
    // something left to stop.
    Frames(5);
    ASSERT_NE(behavior->CurrentAction(), nullptr);
    behavior->Kill();
    EXPECT_TRUE(behavior->IsDead());
    EXPECT_EQ(behavior->CurrentAction(), nullptr) << "its action is stopped";
    const Vector3 where = mover->CurrentPosition();
    // Starting a routine on a dead fish is allowed. It has to end by itself without starting an
    // action or moving the fish.
    Engine::RoutineHandle later = host->StartRoutine(behavior->RunAwayFromUser());
    Frames(30);
    EXPECT_FALSE(later.IsRunning()) << "a routine after death ends at once";
    EXPECT_EQ(behavior->CurrentAction(), nullptr);
    EXPECT_EQ(mover->CurrentPosition(), where);
    const float sinceChirp = behavior->ChirpTimer();
    // That is about 602 frames, a little over 12 s, longer than the longest chirp interval. A
    // running clock would have changed or restarted by then, so an equal value shows that it
    // stands still.
    Frames(static_cast<int>(12.0f / 0.02f) + 2);
    EXPECT_EQ(behavior->ChirpTimer(), sinceChirp) << "its chirp clock stopped with it";
}

// The interval is drawn between 6 and 12 s. Once it has passed, the clock starts again near 0 and
// a new interval is in force.
TEST_F(SilverfishBehaviorTest, ChirpTimerRestartsWithinItsInterval) {
    const float first = behavior->RandomChirpTimer();
    EXPECT_GE(first, 6.0f);
    EXPECT_LE(first, 12.0f);
    // The two extra frames cover the rounding down and the frame in which the chirp falls due.
    // They add at most a few hundredths of a second to the restarted clock, hence the 0.1 limit
    // below.
    Frames(static_cast<int>(first / 0.02f) + 2);
    EXPECT_LT(behavior->ChirpTimer(), 0.1f);
    EXPECT_GE(behavior->RandomChirpTimer(), 6.0f);
}

TEST_F(SilverfishBehaviorTest, TheIdleTaskRunsTheIdleRoutineAndSucceedsWhenItEnds) {
    RegisterSilverfishTaskTypes();
    // The id must be "Actions", the one the task asks for when it is injected. The cast picks the
    // interface type that is bound.
    container->Bind<Interfaces::IBehavior>().WithId("Actions").FromInstance(static_cast<Interfaces::IBehavior*>(behavior));
    auto* owner = host->sceneObject().AddComponent<Engine::BT::BehaviourTreeOwner>();
    // The owner serves here just to give the task an agent and a blackboard. The test calls
    // Execute itself, so no tree may start on its own.
    owner->startOnStart = false;
    SilverfishIdleNC task;
    container->Inject(task);
    task.Initialize(*owner, owner->blackboard());
    // The idle lasts exactly 0.5 s, and the 30 frames below are 0.6 s.
    behavior->_idleTime = {0.5f, 0.5f};
    mover->SetSpeed(7.0f);
    EXPECT_EQ(task.Execute(), Engine::BT::Status::Running);
    EXPECT_FLOAT_EQ(mover->Speed(), 1.0f);
    EXPECT_TRUE(animator->GetBool("isIdle"));
    Frames(30);
    EXPECT_EQ(task.Execute(), Engine::BT::Status::Success);
    EXPECT_FALSE(animator->GetBool("isIdle"));
}

// A behaviour of another class is bound under the same id, so injection succeeds and the mismatch
// comes to light when the task executes. The exception doesn't reach the caller: it is logged and
// the task returns Failure.
TEST_F(SilverfishBehaviorTest, ATaskOnAnotherBehaviourFailsWithoutStartingAnything) {
    RegisterSilverfishTaskTypes();
    auto* plain = host->sceneObject().AddComponent<Verrin::AI::Behavior::AgentBehavior>();
    container->Bind<Interfaces::IBehavior>().WithId("Actions").FromInstance(static_cast<Interfaces::IBehavior*>(plain));
    auto* owner = host->sceneObject().AddComponent<Engine::BT::BehaviourTreeOwner>();
    owner->startOnStart = false;
    std::vector<std::string> exceptions;
    Engine::LogListener listener = Engine::LogListener::FromLambda(&exceptions, [&exceptions](const Engine::LogEntry& e) {
        if (e.type == Engine::LogType::Exception) exceptions.push_back(e.message);
    });
    Engine::Log::AddListener(listener);
    SilverfishWanderNC task;
    container->Inject(task);
    task.Initialize(*owner, owner->blackboard());
    EXPECT_EQ(task.Execute(), Engine::BT::Status::Failure);
    // The listener writes into a local vector, so it has to be removed before the test returns.
    Engine::Log::RemoveListener(listener);
    ASSERT_EQ(exceptions.size(), 1u);
    EXPECT_NE(exceptions[0].find("SilverfishBehavior"), std::string::npos);
    EXPECT_EQ(plain->CurrentAction(), nullptr);
}

} // namespace SilverfishTests
