/*
 * Runs the whole press, draw, release and dash cycle of Telepath on the test scene. The fixture
 * presses and releases through one controller wrapper, moves the aim a frame at a time and records
 * the mode's events, so a test can compare the path with what was announced. The aim is read when
 * a frame runs or on release, so the order of AimAt, Step and Release decides which points are
 * placed. Two tests work outside the fixture: one for the debug cross and one for users that load
 * while a mode is disabled or destroyed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/di/DiContainer.h"
#include "engine/scene/Time.h"
#include "packages/locomotion-telepath/Telepath.h"
#include "packages/locomotion-telepath/testing/TelepathTestScene.h"

using Engine::Vector3;
using Verrin::Input::InputSource;
using Verrin::Locomotion::Telepath;
using Verrin::Locomotion::Tests::TelepathScene;

namespace {

// Each test gets a fresh scene and empty records; the handlers only append or count, so a test
// that wants the events of one action compares sizes before and after it.
class TelepathTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = std::make_unique<TelepathScene>();
        t = scene->telepath;
        // The handlers capture the fixture, which stays valid because TearDown destroys the scene,
        // and the mode with it, before the fixture's own members go.
        t->WaypointAdded.Add(Engine::Delegate<void(InputSource, Vector3, int)>::FromLambda(
            this, [this](InputSource, Vector3 at, int count) { added.push_back({at, count}); }));
        t->ApplyHapticFeedback.Add(Engine::Delegate<void(int, InputSource, bool, float)>::FromLambda(
            this, [this](int force, InputSource, bool, float) { forces.push_back(force); }));
        t->BeforeTransitionChargeEvent.Add(
            Engine::Delegate<void(InputSource)>::FromLambda(this, [this](InputSource) { ++charges; }));
    }
    void TearDown() override { scene.reset(); }

    // The aiming pose starts at the hand's pose, so tests aim first.
    void Press() { t->StartLocomoting(*scene->controller, InputSource::RightHand); }
    // Uses the same wrapper and input source as Press, since a release from a different controller
    // is ignored.
    void Release() { t->StopLocomoting(*scene->controller, InputSource::RightHand); }

    // Moves the aim along the ground from `from` to `to` in steps of 0.1 m, one frame each.
    void Drag(Vector3 from, Vector3 to) {
        // Rounding up keeps steps at or below 0.1 m: 0.25 m gives 3 steps of about 0.083 m. The
        // loop starts at 1, so `from` itself is not aimed at, and equal ends run no frame.
        const int steps = static_cast<int>(std::ceil(Vector3::Distance(from, to) / 0.1f));
        for (int i = 1; i <= steps; ++i) {
            scene->AimAt(Vector3::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
            scene->Step();
        }
    }

    // Frames until the movement ends (or a generous limit).
    void RunUntilIdle(int maxFrames = 5000) {
        // The limit of 5000 frames is 100 s of simulated time. Running into it raises no failure
        // here, so callers check afterwards that the movement has ended.
        for (int i = 0; i < maxFrames && t->IsUserTransitioning(); ++i) {
            scene->Step();
            const Vector3 foot = scene->Foot();
            // This is the wall's footprint on the floor. It is sampled after every frame and never
            // cleared, so a single frame inside the wall is enough to mark the run.
            if (std::fabs(foot.x) < 0.5f && std::fabs(foot.z) < 6.0f) crossedWall = true;
        }
    }

    // What one WaypointAdded event carried: the position and the number of points it reported.
    struct Added {
        Vector3 at;
        int count;
    };
    std::unique_ptr<TelepathScene> scene;
    Telepath* t = nullptr;
    std::vector<Added> added;
    std::vector<int> forces;
    int charges = 0;
    bool crossedWall = false;
};

} // namespace

TEST_F(TelepathTest, PathDrawnPastTheWallGoesAroundItAndTheDashFollowsIt) {
    const Vector3 start = scene->Foot();
    scene->AimAt(start);
    Press();
    // Around the wall's end at z = 6, to a landing point straight across from the start.
    Drag(start, {-5, 0, 8});
    // z = 8 lies 2 m past the wall's end and still 2 m inside the floor's edge at z = 10.
    Drag({-5, 0, 8}, {5, 0, 8});
    Drag({5, 0, 8}, {5, 0, 0});
    Release();

    const auto& points = t->pathKeypoints();
    // The drawn way is 8 + 10 + 8 = 26 m, about 17 waypoints at a spacing of 1.5 m, so 10 is a
    // loose lower bound. These checks come before the run, because the end of the movement empties
    // the path.
    ASSERT_GE(points.size(), 10u);
    EXPECT_LE(points.size(), static_cast<std::size_t>(t->MaxTelepathPoints));
    EXPECT_NEAR(Vector3::Distance(points.back().PointPosition, {5, 0, 0}), 0.0f, 0.15f);
    bool wentAround = false;
    for (std::size_t i = 1; i < points.size(); ++i) {
        Engine::NavMeshHit hit;
        // A navigation raycast reports true when the straight line between two points leaves the
        // mesh, so false means the dash can follow this segment.
        EXPECT_FALSE(Engine::NavMesh::Raycast(points[i - 1].PointPosition, points[i].PointPosition, hit,
                                              Engine::NavMesh::AllAreas))
            << "segment " << i << " runs through the wall";
        if (points[i].PointPosition.z > 6.0f) wentAround = true;
    }
    // Clear segments alone would also hold for a path that stayed on the near side; this asks for
    // a point beyond the wall's end.
    EXPECT_TRUE(wentAround);
    EXPECT_EQ(added.back().count, static_cast<int>(points.size()));
    ASSERT_TRUE(t->IsMoving());

    RunUntilIdle();
    EXPECT_FALSE(t->IsUserMoving());
    EXPECT_FALSE(crossedWall);
    const Vector3 foot = scene->Foot();
    EXPECT_NEAR(foot.x, 5.0f, 0.05f);
    EXPECT_NEAR(foot.z, 0.0f, 0.05f);
    EXPECT_NEAR(foot.y, 0.0f, 0.05f);
    EXPECT_TRUE(t->pathKeypoints().empty());
    EXPECT_GT(charges, 0);
}

TEST_F(TelepathTest, StraightAimThroughTheWallPlacesNothingAndWarnsAtIt) {
    scene->AimAt({5, 0, 0});
    Press();
    for (int i = 0; i < 3; ++i) scene->Step();
    EXPECT_TRUE(t->pathKeypoints().empty());
    ASSERT_TRUE(t->RaycastCross.Get()->activeSelf());
    // The wall's near face is at x = -0.5, so the cross must stand on the user's side of it, give
    // or take 0.1 m, and not at the landing point at x = 5.
    EXPECT_LT(t->RaycastCross.Get()->transform().position().x, -0.4f);
    EXPECT_EQ(t->ArcRaycast.Get()->startColor(), t->Warning);
    Release();
    EXPECT_FALSE(t->IsMoving());
    EXPECT_FALSE(t->IsDrawingPath());
}

TEST_F(TelepathTest, AimsThatFindNoGroundPlaceNothing) {
    // The mask holds one bit per layer, here bit 9. It has to be set before the press, since the
    // second case aims down at the wall's top.
    t->ArcMaskOffLimits = 1 << TelepathScene::WallLayer;
    struct Case {
        const char* name;
        bool sky;
        Vector3 at;
        bool markerShown;
    };
    // In the wall case the hand is 3 m up, 1 m above the wall's top, so the arc does hit something
    // and the marker shows; the other two arcs hit nothing and hide it.
    const Case cases[] = {{"up, beyond the floor's edge", true, {}, false},
                          {"off-limits wall", false, {0, 0, 0}, true},
                          {"down, beyond the floor's edge", false, {15, 0, 0}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the state the previous case left in the mode. The recorded events are not
        // cleared, so the last check covers all the cases run so far.
        t->Reset();
        if (c.sky) {
            scene->AimAtSky();
        } else {
            scene->AimAt(c.at);
        }
        Press();
        scene->Step();
        EXPECT_TRUE(t->pathKeypoints().empty());
        EXPECT_EQ(t->RaycastMarker.Get()->activeSelf(), c.markerShown);
        if (c.markerShown) {
            // The wall is centred at y = 1 and is 2 high, so its top is at 2: the marker shows the
            // hit itself, not the ground below it.
            EXPECT_NEAR(t->RaycastMarker.Get()->transform().position().y, 2.0f, 0.01f);
        }
        EXPECT_EQ(t->ArcRaycast.Get()->startColor(), t->Failure);
        Release();
        EXPECT_FALSE(t->IsMoving());
        EXPECT_TRUE(added.empty());
    }
}

TEST_F(TelepathTest, DraggingStraightAheadDropsWaypointsAlongTheGround) {
    const Vector3 start = scene->Foot();
    scene->AimAt(start);
    Press();
    // Over 5 m, waypoints fall at about 1.5, 3.0 and 4.5; the next would need 6.0.
    Drag(start, start + Vector3(-0.01f, 0, 5));
    // The start point at the feet and one waypoint every 1.5 m.
    ASSERT_EQ(t->pathKeypoints().size(), 4u);
    for (std::size_t i = 1; i < 4; ++i)
        EXPECT_NEAR(Vector3::Distance(t->pathKeypoints()[i].PointPosition, t->pathKeypoints()[i - 1].PointPosition),
                    1.5f, 0.05f);
    // Four events for four points: the start point at the feet is announced like the others, and
    // each point gives one haptic pulse of force 1000.
    ASSERT_EQ(added.size(), 4u);
    EXPECT_EQ(added.back().count, 4);
    EXPECT_EQ(forces, (std::vector<int>{1000, 1000, 1000, 1000}));

    // Back towards the waypoint before the newest: the newest goes.
    const Vector3 newest = t->pathKeypoints().back().PointPosition;
    Drag(newest, newest + Vector3(0, 0, 0.3f));
    // With the newest point at about 4.5, the aim ends at 3.9. That is still nearer to 4.5 than to
    // the point at 3.0, so moving back 0.6 m is enough to erase; the aim need not reach the
    // earlier waypoint.
    Drag(newest + Vector3(0, 0, 0.3f), newest - Vector3(0, 0, 0.6f));
    EXPECT_EQ(t->pathKeypoints().size(), 3u);
}

TEST_F(TelepathTest, ReleaseNearTheNewestWaypointReplacesItWithoutAnEvent) {
    const Vector3 start = scene->Foot();
    scene->AimAt(start);
    Press();
    Drag(start, start + Vector3(0, 0, 1.6f));
    ASSERT_EQ(t->pathKeypoints().size(), 2u);
    const Vector3 newest = t->pathKeypoints().back().PointPosition;
    // No frame runs between this aim and the release, so it is the release that evaluates the new
    // aim. 0.3 m is well short of the 1.5 m spacing.
    scene->AimAt(newest + Vector3(0, 0, 0.3f));
    const std::size_t events = added.size();
    Release();
    ASSERT_EQ(t->pathKeypoints().size(), 2u);
    // The last point moved by the 0.3 m while the count stayed at two, so it was replaced and not
    // appended.
    EXPECT_NEAR(t->pathKeypoints().back().PointPosition.z, newest.z + 0.3f, 0.05f);
    EXPECT_EQ(added.size(), events);
}

TEST_F(TelepathTest, PressAndReleaseAtOnceStepsAfterTheFirstDelay) {
    scene->AimAt({-5, 0, 3});
    Press();
    Release();
    // The release alone places both points, the start at the feet and the landing point, though no
    // frame ran since the press.
    ASSERT_EQ(t->pathKeypoints().size(), 2u);
    EXPECT_TRUE(t->IsMoving());
    EXPECT_NEAR(t->NextKeypointTimer(), 0.1f, 1e-5f);
    // The first wait is short enough that the charge starts at once.
    scene->Step(0.02f);
    EXPECT_EQ(charges, 1);
    // Together with the first step this makes 4 frames, 0.08 s, which is still short of the 0.1 s
    // delay.
    for (int i = 0; i < 3; ++i) scene->Step(0.02f);
    EXPECT_FALSE(t->IsDashing());
    // Counts on from the 4 frames already run. The delay of 0.1 s is 5 frames of 0.02 s, and the
    // dash shows on the sixth or seventh.
    int frames = 4;
    while (!t->IsDashing() && frames < 20) {
        scene->Step(0.02f);
        ++frames;
    }
    EXPECT_GE(frames, 6);
    EXPECT_LE(frames, 7);
}

TEST_F(TelepathTest, InterruptModesDecideWhatAPressDuringTheMovementDoes) {
    for (Telepath::InterruptMode mode : {Telepath::InterruptMode::CancelPath, Telepath::InterruptMode::NewPath}) {
        t->_interruptMode = mode;
        scene->AimAt(scene->Foot() + Vector3(0, 0, 3));
        Press();
        Release();
        ASSERT_TRUE(t->IsMoving());
        // This press lands during the movement. Both modes stop it and drop the path; only NewPath
        // also starts drawing with the same press.
        Press();
        EXPECT_FALSE(t->IsMoving());
        EXPECT_TRUE(t->pathKeypoints().empty());
        EXPECT_EQ(t->IsDrawingPath(), mode == Telepath::InterruptMode::NewPath);
        // In the NewPath round this ends the new drawing; in the CancelPath round nothing is being
        // drawn and the call must leave it so.
        t->CancelLocomotion(*scene->controller, InputSource::RightHand);
        EXPECT_FALSE(t->IsDrawingPath());
    }
}

TEST_F(TelepathTest, ReleaseByAnotherControllerIsIgnored) {
    scene->AimAt({-5, 0, 3});
    Press();
    // The second wrapper follows the same hand, so its pose is equal to the first one's; only the
    // wrapper object and the input source tell the two apart.
    Verrin::Common::TransformWrapper other(scene->hand->transform());
    t->StopLocomoting(other, InputSource::LeftHand);
    EXPECT_TRUE(t->IsDrawingPath());
    // A press by itself places no point, and the ignored release must not place one either.
    EXPECT_TRUE(t->pathKeypoints().empty());
}

TEST_F(TelepathTest, BlockedStepWaitsForTheCoolDown) {
    // A short path; a box then stands between the first and second waypoint.
    const Vector3 start = scene->Foot();
    scene->AimAt(start);
    Press();
    // Waypoints fall at 1.5 and 3.0; the release at 3.2 is too close to the newest to add another,
    // which leaves three with the start.
    Drag(start, start + Vector3(0, 0, 3.2f));
    Release();
    ASSERT_EQ(t->pathKeypoints().size(), 3u);
    // Finish the first step.
    for (int i = 0; i < 500 && t->indexOfNextKeypoint() < 2; ++i) scene->Step();
    ASSERT_EQ(t->indexOfNextKeypoint(), 2);
    // A mesh with an obstacle 0.3 m ahead of the feet, as if something stood there.
    Engine::NavMeshData* blocked = scene->BlockAheadOfTheFeet();
    // The mode may still be waiting before its next step, so the block gets up to 100 frames, 2 s,
    // to show.
    for (int i = 0; i < 100 && !t->BlockedCross.Get()->activeSelf(); ++i) scene->Step();
    EXPECT_TRUE(t->BlockedCross.Get()->activeSelf());
    EXPECT_FALSE(t->IsDashing());
    // Clear it again: the step waits out the cool-down from the last detection.
    Engine::NavMesh::Reset();
    Engine::NavMesh::AddNavMeshData(scene->mesh.Get());
    const float cleared = Engine::Time::unscaledTime();
    while (!t->IsDashing() && Engine::Time::unscaledTime() < cleared + 2.0f) scene->Step();
    EXPECT_TRUE(t->IsDashing());
    // The last detection was on the frame before the mesh was restored, so the 0.5 s cool-down
    // runs almost entirely after `cleared`.
    EXPECT_NEAR(Engine::Time::unscaledTime() - cleared, 0.5f, 0.05f);
    EXPECT_FALSE(t->BlockedCross.Get()->activeSelf());
    Engine::Object::DestroyImmediate(blocked);
}

TEST_F(TelepathTest, ContainerValuesOverrideTheArcSettings) {
    auto container = Engine::DI::DiContainer::Create();
    container->Bind<Verrin::Scene::User::UserInfo>().FromInstance(scene->user);
    container->Bind<float>().WithId("TelepathArcSpeed").FromInstance(5.0f);
    // Only the arc speed is bound so far, so the rotation lerp must keep its own 7; the second
    // injection finds that binding too and replaces it.
    container->Inject(*t);
    EXPECT_EQ(t->speed, 5.0f);
    EXPECT_EQ(t->rotationLerp, 7.0f);
    container->Bind<float>().WithId("TelepathArcRotationLerp").FromInstance(12.0f);
    container->Inject(*t);
    EXPECT_EQ(t->rotationLerp, 12.0f);
}

TEST_F(TelepathTest, ScaleStretchesSpacingLinesAndArc) {
    // The checks right after this run no frame in between, so a scale change has to reach the mode
    // at once.
    scene->user->SetScale(2.0f);
    EXPECT_EQ(t->gravity, Vector3(0, -1, 0));
    EXPECT_EQ(t->PathLine.Get()->widthMultiplier(), 2.0f);
    EXPECT_EQ(t->RaycastCross.Get()->transform().localScale(), Vector3::one() * 2.0f);
    const Vector3 start = scene->Foot();
    scene->AimAt(start);
    Press();
    // The spacing doubles from 1.5 to 3 m, so 6.5 m holds waypoints at 3 and 6, three points with
    // the start.
    Drag(start, start + Vector3(0, 0, 6.5f));
    ASSERT_EQ(t->pathKeypoints().size(), 3u);
    EXPECT_NEAR(Vector3::Distance(t->pathKeypoints()[2].PointPosition, t->pathKeypoints()[1].PointPosition), 3.0f, 0.05f);
}

TEST_F(TelepathTest, WaypointMarkersGrowInPlaceAndGoWithThePath) {
    Engine::ObjectTemplate* marker = Engine::ObjectTemplate::Create("Keypoint marker");
    Engine::ObjectTemplate* circle = Engine::ObjectTemplate::Create("Keypoint circle");
    t->KeypointMarker = marker;
    t->KeypointCircle = circle;
    const Vector3 start = scene->Foot();
    scene->AimAt(start);
    Press();
    Drag(start, start + Vector3(0, 0, 1.6f));
    ASSERT_EQ(t->pathKeypoints().size(), 2u);
    // 15 frames are 0.3 s, time enough for the marker to grow to its full scale of one.
    for (int i = 0; i < 15; ++i) scene->Step();
    Engine::SceneObject* first = t->pathKeypoints()[1].PointDisplay.Get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), "Keypoint marker(Clone)");
    EXPECT_NEAR(Vector3::Distance(first->transform().localScale(), Vector3::one()), 0.0f, 1e-3f);
    EXPECT_NEAR(first->transform().position().y, t->pathKeypoints()[1].MarkerPosition.y, 1e-3f);
    // About 1.5 m past the newest waypoint, so the release appends a point. That final point gets
    // the circle, while points dropped during drawing get the marker.
    scene->AimAt(start + Vector3(0, 0, 3.0f));
    Release();
    Engine::SceneObject* last = t->pathKeypoints().back().PointDisplay.Get();
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->name(), "Keypoint circle(Clone)");
    t->Reset();
    // The displays are children of the mode, and they are counted after a frame has run, not
    // straight after Reset.
    scene->Step();
    EXPECT_EQ(t->transform().childCount(), 1u) << "only the aiming pose is left";
}

TEST(TelepathDebugTest, CrossIsThreeAxisLinesThroughThePoint) {
    Engine::Debug::SetRecording(true);
    Engine::Debug::ClearRecordedLines();
    // The last argument is the full length of each line, so the ends lie 0.1 either side of the
    // point: x from 0.9 to 1.1, y from 1.9 to 2.1, z from 2.9 to 3.1.
    Telepath::DebugDrawCross({1, 2, 3}, Engine::Color::red(), 0.5f, 0.2f);
    const auto& lines = Engine::Debug::recordedLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].start, Vector3(0.9f, 2, 3));
    EXPECT_EQ(lines[1].end, Vector3(1, 2.1f, 3));
    EXPECT_EQ(lines[2].start, Vector3(1, 2, 2.9f));
    Engine::Debug::ClearRecordedLines();
    // Recording is a global switch, so it is turned off and emptied for the tests that follow.
    Engine::Debug::SetRecording(false);
}

TEST_F(TelepathTest, PathWithOnlyItsStartPointEndsWithoutMoving) {
    // One waypoint, erased by pointing back, then a release aimed through the wall: only the start is left.
    const Vector3 start = scene->Foot();
    scene->AimAt(start);
    Press();
    Drag(start, start + Vector3(0, 0, 1.6f));
    ASSERT_EQ(t->pathKeypoints().size(), 2u);
    Drag(start + Vector3(0, 0, 1.6f), start - Vector3(0, 0, 0.3f));
    ASSERT_EQ(t->pathKeypoints().size(), 1u);
    scene->AimAt({5, 0, 0});
    Release();
    ASSERT_EQ(t->pathKeypoints().size(), 1u);
    // 20 frames are 0.4 s, well past the first delay of 0.1 s, so the lone start point has been
    // dealt with by then.
    for (int i = 0; i < 20; ++i) scene->Step();
    EXPECT_FALSE(t->IsUserMoving());
    EXPECT_TRUE(t->pathKeypoints().empty());
    EXPECT_NEAR(Vector3::Distance(scene->Foot(), start), 0.0f, 1e-4f);
}

TEST_F(TelepathTest, WaitBetweenStepsFollowsSpeedRunAndGaze) {
    struct Case {
        const char* name;
        float global;
        float run;
        float headYaw;
        float expected;
        float tolerance;
    };
    // The expected wait is the timer's start value divided by its rate. Running leaves the start
    // at 1 s but doubles the rate, 1 / (1 + 1) = 0.5 s; looking across slows it to 0.8, giving
    // 1.25 s.
    const Case cases[] = {{"defaults", 1, 0, 0, 1.0f, 0.05f},
                          // The timer starts at 0.5 s and also runs twice as fast.
                          {"global speed 2", 2, 0, 0, 0.25f, 0.05f},
                          {"running", 1, 1, 0, 0.5f, 0.05f},
                          {"looking across the path", 1, 0, 90, 1.25f, 0.1f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        t->Reset();
        // The foot is computed from a pivot behind the head along its gaze, so the head must be
        // turned before Foot is read.
        scene->headObject->transform().SetLocalRotation(Engine::Quaternion::Euler(0, c.headYaw, 0));
        const Vector3 start = scene->Foot();
        scene->AimAt(start);
        Press();
        Drag(start, start + Vector3(0, 0, 3.2f));
        Release();
        ASSERT_EQ(t->pathKeypoints().size(), 3u);
        // The multipliers are set after the release, so drawing is the same in all cases; they act
        // from the first step on, and the wait measured is the one after it.
        t->SetGlobalSpeedMultiplier(c.global);
        t->SetRunSpeedMultiplier(c.run);
        for (int i = 0; i < 500 && t->indexOfNextKeypoint() < 2; ++i) scene->Step(0.01f);
        ASSERT_EQ(t->indexOfNextKeypoint(), 2);
        const float arrived = Engine::Time::unscaledTime();
        EXPECT_NEAR(t->NextKeypointTimer(), 1.0f / c.global, 0.02f);
        for (int i = 0; i < 500 && !t->IsDashing(); ++i) scene->Step(0.01f);
        EXPECT_NEAR(Engine::Time::unscaledTime() - arrived, c.expected, c.tolerance);
        // The dash speed is the same whatever the multipliers.
        const Vector3 before = scene->playSpace->transform().position();
        scene->Step(0.01f);
        // 0.15 m in a frame of 0.01 s is 15 m/s in all four cases.
        EXPECT_NEAR(Vector3::Distance(scene->playSpace->transform().position(), before), 0.15f, 0.01f);
        // The next case draws at normal speed again. The rig is not moved back, which is why each
        // case reads its own start.
        t->SetGlobalSpeedMultiplier(1);
        t->Reset();
    }
}

TEST(TelepathUserLoadTest, UserLoadedWhileDisabledStillGivesThePlaySpace) {
    TelepathScene scene;
    using UserInfo = Verrin::Scene::User::UserInfo;
    auto user = std::make_shared<UserInfo>();
    Engine::SceneObject* space = Engine::SceneObject::Create("Other play space");
    Engine::SceneObject* root = Engine::SceneObject::Create("Other root", &space->transform());
    Engine::SceneObject* head = Engine::SceneObject::Create("Other head", &root->transform());
    Engine::SceneObject* hand = Engine::SceneObject::Create("Other hand", &root->transform());
    Engine::SceneObject* mode = Engine::SceneObject::Create("Other telepath");
    mode->SetActive(false);
    auto* telepath = mode->AddComponent<Telepath>();
    telepath->SetUserInfo(user);
    // Being active once and then disabled again is the point: the user loads while the component
    // is off, and the play space must be there when it comes back on.
    mode->SetActive(true);
    mode->SetActive(false);

    Engine::Transform& h = hand->transform();
    user->SetRootTransform(&root->transform());
    user->SetReferences(std::make_unique<UserInfo::UserHead>(*user, *head, nullptr),
                        std::make_unique<UserInfo::UserHand>(*user, InputSource::LeftHand, *hand, h, h, h, h, nullptr),
                        std::make_unique<UserInfo::UserHand>(*user, InputSource::RightHand, *hand, h, h, h, h, nullptr));
    mode->SetActive(true);
    // The play space is the parent of the user's root transform, not the root itself.
    EXPECT_EQ(telepath->PlayerRoot(), &space->transform());

    // Destroyed before its user loads: the user's load must not reach it.
    auto late = std::make_shared<UserInfo>();
    Engine::SceneObject* gone = Engine::SceneObject::Create("Destroyed telepath");
    gone->SetActive(false);
    gone->AddComponent<Telepath>()->SetUserInfo(late);
    gone->SetActive(true);
    // Destroyed at once and not at the end of a frame, so the component is really gone when the
    // load below is announced. There is nothing to expect afterwards; the test passes if the calls
    // return.
    Engine::Object::DestroyImmediate(gone);
    late->SetRootTransform(&root->transform());
    late->SetReferences(std::make_unique<UserInfo::UserHead>(*late, *head, nullptr),
                        std::make_unique<UserInfo::UserHand>(*late, InputSource::LeftHand, *hand, h, h, h, h, nullptr),
                        std::make_unique<UserInfo::UserHand>(*late, InputSource::RightHand, *hand, h, h, h, h, nullptr));
}

TEST_F(TelepathTest, AFullPathAddsNoPointAndClearsThePreview) {
    t->MaxTelepathPoints = 3;
    const Vector3 start = scene->Foot();
    scene->AimAt(start);
    Press();
    // The start and the waypoints at 1.5 and 3.0 fill the path, leaving the aim 1 m beyond the
    // newest point.
    Drag(start, start + Vector3(-0.01f, 0, 4.0f));
    ASSERT_EQ(t->pathKeypoints().size(), 3u);
    // With no room for another point there is nothing to preview, while the path line keeps its
    // three points.
    EXPECT_EQ(t->NextPathLine.Get()->positionCount(), 0);
    EXPECT_EQ(t->PathLine.Get()->positionCount(), 3);
    const std::size_t events = added.size();
    Release();
    EXPECT_EQ(t->pathKeypoints().size(), 3u);
    EXPECT_EQ(added.size(), events);
    // A full path is no reason to refuse the release: the movement starts with the points it has.
    EXPECT_TRUE(t->IsMoving());
}
