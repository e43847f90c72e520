// Camera shakes: combining and ageing, the intensity report, the flat-screen camera, giant steps.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/base/Delegate.h"
#include "engine/camera/Camera.h"
#include "engine/input/XRManager.h"
#include "engine/math/AnimationCurve.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/Time.h"
#include "game/concepts/events/ScaleEntityEvent.h"
#include "game/user/ActiveCameraShakes.h"
#include "game/user/CameraShakeAdditionalEffectEvent.h"
#include "game/user/CameraShakeAdditionalEffectHandler.h"
#include "game/user/CameraShakeEvent.h"
#include "game/user/DesktopCameraShakeHandler.h"
#include "game/user/GiantCameraShakeHandler.h"
#include "game/user/testing/UserTestScene.h"
#include "packages/entities/core/dispatch/EntityEvents.h"

namespace CameraShakeTests {

using Engine::AnimationCurve;
using Engine::Quaternion;
using Engine::Vector3;
using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;
using namespace Verrin::WildWeave::User;

namespace {

// A constant curve of 1 makes the intensity equal to the multiplier for the whole duration, so
// expected values can be read off the arguments.
CameraShakeEffectSettings Flat(float duration, float multiplier) {
    return CameraShakeEffectSettings(duration, AnimationCurve::Constant(0, 1, 1), multiplier);
}

// A function static that the plain function OnReport can reach. It outlives a test, so the fixture
// empties it in SetUp.
std::vector<float>& Reports() {
    static std::vector<float> reports;
    return reports;
}
void OnReport(CameraShakeAdditionalEffectEvent& e) { Reports().push_back(e.Intensity); }
int& ShakeRequests() {
    static int count = 0;
    return count;
}
void OnShakeRequest(CameraShakeEvent&) { ++ShakeRequests(); }

TEST(ActiveCameraShakes, TheStrongestShakeWinsShakesAreNeverAdded) {
    ActiveCameraShakes shakes;
    EXPECT_EQ(shakes.CombinedIntensity(), 0.0f);
    shakes.Add(Flat(1, 0.3f));
    shakes.Add(Flat(1, 0.8f));
    EXPECT_FLOAT_EQ(shakes.CombinedIntensity(), 0.8f);
    // A curve that falls to 0 and below counts as no shake.
    ActiveCameraShakes negative;
    negative.Add(CameraShakeEffectSettings(1, AnimationCurve::Constant(0, 1, -1), 1));
    EXPECT_EQ(negative.CombinedIntensity(), 0.0f);
}

TEST(ActiveCameraShakes, AShakeAtExactlyItsDurationIsReportedAtTheCurvesEndThenRemoved) {
    ActiveCameraShakes shakes;
    // The curve rises from 0 to 1 over the shake's life and is halved by the multiplier; the flat
    // shake of 0.1 stays below it at both of the next intensity checks.
    shakes.Add(CameraShakeEffectSettings(0.5f, AnimationCurve::Linear(0, 0, 1, 1), 0.5f));
    shakes.Add(Flat(2, 0.1f));
    shakes.Age(0.25f);
    // Half of the 0.5 s has passed, so the curve gives 0.5, and times 0.5 that is 0.25.
    EXPECT_FLOAT_EQ(shakes.CombinedIntensity(), 0.25f);
    shakes.Age(0.25f);
    // The timer now equals the duration and the shake still counts, with the curve at 1 and the
    // intensity at 0.5.
    EXPECT_EQ(shakes.Count(), 2u);
    EXPECT_FLOAT_EQ(shakes.CombinedIntensity(), 0.5f);
    shakes.Age(0.01f);
    ASSERT_EQ(shakes.Count(), 1u);
    EXPECT_FLOAT_EQ(shakes.CombinedIntensity(), 0.1f);
    // Several entries running out in one pass all go, and the others keep their timers.
    shakes.Add(Flat(0.1f, 1));
    shakes.Add(Flat(0.1f, 1));
    shakes.Age(0.2f);
    ASSERT_EQ(shakes.Count(), 1u);
    // The survivor has aged 0.25 + 0.25 + 0.01 + 0.2 = 0.71 s; a timer mixed up in the removal
    // would show here.
    EXPECT_NEAR(shakes.Shakes()[0].timer, 0.71f, 1e-5f);
    // No duration at all: over at the first ageing, and never a NaN on the way.
    shakes.Add(Flat(0, 1));
    // Timer and duration are both 0 here, and dividing one by the other would give NaN.
    EXPECT_FALSE(std::isnan(shakes.CombinedIntensity()));
    shakes.Age(0.001f);
    EXPECT_EQ(shakes.Count(), 1u);
}

class ShakeSceneTest : public Verrin::WildWeave::Tests::UserScene {
protected:
    void SetUp() override {
        UserScene::SetUp();
        clock = std::make_shared<Engine::ManualClock>();
        Engine::Time::SetClock(clock);
        // The reports and the request count are statics and would carry over from the test before.
        Reports().clear();
        ShakeRequests() = 0;
        LoadUser();
        EntityEvents::SubscribeTo<CameraShakeAdditionalEffectEvent>(
            Engine::Delegate<void(CameraShakeAdditionalEffectEvent&)>::From(&OnReport));
    }
    void TearDown() override {
        // EntityEvents is reached through static calls, so listeners are cleared by hand here,
        // including the request counter that GiantShakeTest adds.
        EntityEvents::ClearListeners<CameraShakeAdditionalEffectEvent>();
        EntityEvents::ClearListeners<CameraShakeEvent>();
        EntityEvents::ClearListeners<WildWeave::ScaleEntityEvent>();
        UserScene::TearDown();
    }
    static void Shake(const CameraShakeEffectSettings& settings, Entity on = Entity::Null) {
        // Handlers take a shake without consuming it.
        EXPECT_FALSE(EntityEvents::Invoke(CameraShakeEvent(settings), on, Entity::Null));
    }
    std::shared_ptr<Engine::ManualClock> clock;
};

TEST_F(ShakeSceneTest, AdditionalEffectsHearTheCombinedIntensityEachFrameUntilTheShakesRunOut) {
    Engine::SceneObject* object = Engine::SceneObject::Create("Shake effects");
    auto* handler = object->AddComponent<CameraShakeAdditionalEffectHandler>();
    // With no shake running a frame reports nothing, not even a 0.
    Engine::FrameLoop::Step(0.1f);
    EXPECT_TRUE(Reports().empty());

    // One shake is raised on an entity and the next on none; the handler picks up both.
    Shake(Flat(0.25f, 0.3f), Entity::CreateEmpty());
    Shake(Flat(0.15f, 0.8f));
    for (int i = 0; i < 5; ++i) Engine::FrameLoop::Step(0.1f);
    // 0.8 while both run (timers 0, 0.1), then the weaker alone (0.2), then nothing.
    EXPECT_EQ(Reports(), (std::vector<float>{0.8f, 0.8f, 0.3f}));
    EXPECT_TRUE(handler->ActiveShakeEffects().Empty());

    // A disabled handler adds no reports, so the count stays at the three above.
    handler->SetEnabled(false);
    Shake(Flat(1, 1));
    Engine::FrameLoop::Step(0.1f);
    EXPECT_EQ(Reports().size(), 3u);
}

class DesktopShakeTest : public ShakeSceneTest {
protected:
    void SetUp() override {
        ShakeSceneTest::SetUp();
        cameraObject = Engine::SceneObject::Create("Flat Camera");
        cameraObject->transform().SetLocalPosition({0, 1.7f, 0});
        // A raised and turned pose, so a camera put back to the origin or to identity would fail
        // the checks.
        cameraObject->transform().SetLocalRotation(Quaternion::Euler(10, 30, 0));
        // Inactive while it is built, so the handler has its user before it is enabled.
        cameraObject->SetActive(false);
        camera = cameraObject->AddComponent<Engine::Camera>();
        // Registered before the handler's, so it runs while the camera is still displaced.
        camera->afterRender().Add(Engine::Delegate<void(Engine::Camera&)>::FromLambda(this, [this](Engine::Camera& c) {
            poseWhileRendering.push_back({c.transform().localPosition(), c.transform().localRotation()});
        }));
        handler = cameraObject->AddComponent<DesktopCameraShakeHandler>();
        handler->SetUserInfo(user);
        cameraObject->SetActive(true);
    }
    struct Pose {
        Vector3 position;
        Quaternion rotation;
    };
    Engine::SceneObject* cameraObject = nullptr;
    Engine::Camera* camera = nullptr;
    DesktopCameraShakeHandler* handler = nullptr;
    std::vector<Pose> poseWhileRendering;
};

TEST_F(DesktopShakeTest, TheCameraIsDisplacedOnlyWhileItRendersAndComesBackAfter) {
    const Vector3 start = cameraObject->transform().localPosition();
    const Quaternion startRotation = cameraObject->transform().localRotation();
    Shake(Flat(0.5f, 1.0f));
    // Four frames of 0.05 s use 0.2 s of the 0.5 s shake, so it runs in each of them; hence the
    // four reports and the timer of 0.2 below.
    for (int i = 0; i < 4; ++i) Engine::FrameLoop::Step(0.05f);
    ASSERT_EQ(poseWhileRendering.size(), 4u);
    bool moved = false;
    for (const Pose& pose : poseWhileRendering) {
        // Within the ranges: 4 cm along the camera's right and up, a bounded turn.
        EXPECT_LE((pose.position - start).magnitude(), 0.04f * std::sqrt(2.0f) * 1.01f);
        EXPECT_LE(Quaternion::Angle(pose.rotation, startRotation), 15.0f * 1.5f);
        // One displaced frame is enough, since the offset may come close to zero in another.
        moved = moved || (pose.position - start).magnitude() > 1e-4f;
    }
    EXPECT_TRUE(moved);
    // Outside the render the pose is the undisturbed one.
    EXPECT_EQ(cameraObject->transform().localPosition(), start);
    EXPECT_EQ(cameraObject->transform().localRotation(), startRotation);
    EXPECT_EQ(Reports().size(), 4u);
    EXPECT_NEAR(handler->PerlinTimer(), 0.2f, 1e-5f);
}

TEST_F(DesktopShakeTest, InVirtualRealityTheCameraNeverMovesButShakesStillRunOut) {
    Engine::XRManager::AddLoader("Headset Loader");
    Engine::XRManager::InitializeLoader();
    ASSERT_TRUE(user->IsVR());
    const Vector3 start = cameraObject->transform().localPosition();
    Shake(Flat(0.2f, 0.6f));
    // Ten frames cover 0.5 s, well past the 0.2 s shake, so five of them pass without a report.
    for (int i = 0; i < 10; ++i) Engine::FrameLoop::Step(0.05f);
    for (const Pose& pose : poseWhileRendering) EXPECT_EQ(pose.position, start);
    // Reported while the shake ran (timers 0 .. 0.2), then never again: the list does not grow or linger.
    EXPECT_EQ(Reports(), (std::vector<float>(5, 0.6f)));
    EXPECT_TRUE(handler->ActiveShakeEffects().Empty());
}

class GiantShakeTest : public ShakeSceneTest {
protected:
    void SetUp() override {
        ShakeSceneTest::SetUp();
        userEntity = Entity::CreateEmpty();
        EntityEvents::Implement<CameraShakeEvent>(Engine::Delegate<void(CameraShakeEvent&)>::From(&OnShakeRequest), 5);
        Engine::SceneObject* object = Engine::SceneObject::Create("Giant steps");
        // The entity, user and settings go in before activation, so the component is enabled with
        // all of them set.
        object->SetActive(false);
        giant = object->AddComponent<GiantCameraShakeHandler>();
        giant->SetEntity(userEntity);
        giant->SetUserInfo(user);
        giant->_cameraShakeEffectSettings = Flat(0.3f, 0.5f);
        object->SetActive(true);
        user->SetScale(2);
        Engine::FrameLoop::Step(0.02f);
    }
    // Walks along x at the speed for the time, in 0.02 s frames.
    void Walk(float speed, float seconds) {
        // Rounded, since truncation would lose a frame when the quotient lands just under a whole
        // number; 5 s makes 250 frames.
        const int frames = static_cast<int>(std::lround(seconds / 0.02f));
        for (int i = 0; i < frames; ++i) {
            root->transform().SetPosition(root->transform().position() + Vector3(speed * 0.02f, 0, 0));
            Engine::FrameLoop::Step(0.02f);
            if (ShakeRequests() > lastCount) {
                shakeTimes.push_back(static_cast<float>(Engine::Time::realtimeSinceStartupAsDouble()));
                lastCount = ShakeRequests();
            }
        }
    }
    Entity userEntity;
    GiantCameraShakeHandler* giant = nullptr;
    std::vector<float> shakeTimes;
    // Kept between walks, so a second Walk does not list earlier shakes again.
    int lastCount = 0;
};

TEST_F(GiantShakeTest, ALongStrideInOneFrameIsNotAStep) {
    // By the figures of the walking test below, a step takes 1 m of total, so 0.9 m falls short,
    // and the 2 s that follow can decay 1 m, which empties the total.
    root->transform().SetPosition({0.9f, 0, 0});
    for (int i = 0; i < 100; ++i) Engine::FrameLoop::Step(0.02f);
    EXPECT_EQ(ShakeRequests(), 0);
    EXPECT_EQ(giant->TotalDistanceMoved(), 0.0f);
}

TEST_F(GiantShakeTest, SteadyWalkingShakesEachTimeTheDecayedTotalPassesAStep) {
    // 1.5 m/s against 0.5 m/s of decay: 1 m of total per second, so about one step a second.
    Walk(1.5f, 5.0f);
    ASSERT_GE(shakeTimes.size(), 4u);
    // Five seconds at about one step a second give at most five, and the last may fall just after
    // the end.
    ASSERT_LE(shakeTimes.size(), 5u);
    for (std::size_t i = 1; i < shakeTimes.size(); ++i) EXPECT_NEAR(shakeTimes[i] - shakeTimes[i - 1], 1.0f, 0.06f);

    // Running fast, the cooldown still keeps shakes 0.25 s of real time apart.
    shakeTimes.clear();
    // This is 1.2 m a frame, more than a step each time, so without the cooldown shakes could
    // follow each other far faster.
    Walk(60.0f, 2.0f);
    ASSERT_GE(shakeTimes.size(), 2u);
    for (std::size_t i = 1; i < shakeTimes.size(); ++i) EXPECT_GE(shakeTimes[i] - shakeTimes[i - 1], 0.25f - 1e-4f);
}

TEST_F(GiantShakeTest, NoStepsBelowGiantScaleOrAfterARecentringRescale) {
    user->SetScale(1.9f);
    // Nine metres would be several steps for a giant, but at 1.9 none is expected.
    Walk(3.0f, 3.0f);
    EXPECT_EQ(ShakeRequests(), 0);

    // Grown again by the size spell: the rig is scaled and re-centred, then the scale event's After
    // band makes the new place the start.
    user->SetScale(2.0f);
    // The move is about 0.94 m, and one frame of decay takes off just 0.01 m, so if it counted as
    // walking the total would clearly not be 0.
    root->transform().SetPosition(root->transform().position() + Vector3(0.8f, 0, 0.5f));
    // Raised by hand on the entity given to the handler, because this fixture adds no size
    // handler.
    EntityEvents::Invoke(WildWeave::ScaleEntityEvent{2.0f}, userEntity, Entity::Null);
    Engine::FrameLoop::Step(0.02f);
    EXPECT_EQ(giant->TotalDistanceMoved(), 0.0f);
}

} // namespace

} // namespace CameraShakeTests
