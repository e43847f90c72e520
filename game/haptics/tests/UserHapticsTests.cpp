// The player's haptic reactions to projectiles, explosions, damage and scene loads.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/concepts/components/EnemyProjectileComponent.h"
#include "game/concepts/events/ExplosionEvent.h"
#include "game/damage/types/EntityDamagedEvent.h"
#include "game/flow/LoadSceneManager.h"
#include "game/flow/testing/LoadSceneManagerTesting.h"
#include "game/haptics/EnemyProjectileProximityHeadHaptics.h"
#include "game/haptics/ExplosiveHaptics.h"
#include "game/haptics/ResetHapticsBeforeSceneLoad.h"
#include "game/haptics/UserDamagedHaptics.h"
#include "packages/common/timing/LoadTimeHooks.h"
#include "packages/entities/LoadTimeHooks.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/proxies/EntityBehavior.h"
#include "packages/input/haptics/HapticActionSO.h"
#include "packages/input/haptics/NonThreadedHapticsExecutor.h"
#include "packages/scene/user/UserInfo.h"

namespace UserHapticsTests {

using namespace Engine;
using namespace WildWeave;
using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;
using Verrin::Input::HapticActionSO;
using Verrin::Input::InputSource;
using Verrin::Scene::User::UserInfo;

namespace {

// An executor whose passes the test runs, recording what each pass drives and resets.
class RecordingExecutor final : public Verrin::Input::NonThreadedHapticsExecutor {
public:
    int UpdateFrequency() const override { return 320; }
    // Only records the request and does not call the base class, so a reset in these tests leaves
    // queued amplitudes untouched.
    void ResetHaptics(InputSource source) override { resets.push_back(source); }
    void Pass(float deltaTime) {
        // Emptied before the pass, so a source missing from `driven` was not driven by the latest
        // pass.
        driven.clear();
        RunPass(deltaTime);
    }

    std::map<InputSource, float> driven;
    std::vector<InputSource> resets;

protected:
    void ExecuteInternal(InputSource source, float amplitude) override { driven[source] = amplitude; }
};

// Boots a small scene with a rig of one head and two hands, and a recording executor whose passes
// the test starts itself. Components get their dependencies by direct assignment here, not through
// an injector.
class UserHapticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application::Reset();
        Physics::Reset();
        Log::SetEchoToStderr(false);
        // A manual clock keeps real time out of the cooldown and frame-rate tests; time moves by
        // the steps the tests take.
        Time::SetClock(std::make_shared<ManualClock>());
        // Registered before the boot below, which loads the scene by this name.
        SceneManager::RegisterScene("Level", [](Scene&) {});
        Verrin::Common::RegisterLoadTimeHooks();
        Verrin::Entities::RegisterLoadTimeHooks();
        Application::Boot("Level");

        SceneObject* root = SceneObject::Create("Rig");
        head = SceneObject::Create("Head", &root->transform());
        // The head sits at height 1.5. Test positions use the same height and move along one axis,
        // so that coordinate is the distance to the head.
        head->transform().SetLocalPosition({0, 1.5f, 0});
        user = std::make_shared<UserInfo>();
        user->SetRootTransform(&root->transform());
        auto hand = [&](InputSource source) {
            SceneObject* o = SceneObject::Create("Hand", &root->transform());
            Transform& t = o->transform();
            return std::make_unique<UserInfo::UserHand>(*user, source, *o, t, t, t, t, nullptr);
        };
        user->SetReferences(std::make_unique<UserInfo::UserHead>(*user, *head, nullptr), hand(InputSource::LeftHand),
                            hand(InputSource::RightHand));
        executor = std::make_shared<RecordingExecutor>();
    }
    void TearDown() override {
        Application::Reset();
        Physics::Reset();
    }

    // A projectile entity at `distance` metres in front of the head.
    static SceneObject* Projectile(float distance) {
        SceneObject* o = SceneObject::Create("Projectile");
        o->transform().SetPosition({0, 1.5f, distance});
        // EnemyProjectileComponent is what marks the entity as a projectile; the object's name
        // plays no part.
        o->AddComponent<Verrin::Entities::EntityBehavior>()->Entity().Add<EnemyProjectileComponent>();
        return o;
    }

    template <class T>
    static T* Inactive(const char* name) {
        // The object is switched off before the component is added, so OnEnable waits until the
        // test has filled in the fields and activates the object. UserDamagedHaptics, for one,
        // reads its user entity only at that moment.
        SceneObject* o = SceneObject::Create(name);
        o->SetActive(false);
        return o->AddComponent<T>();
    }

    EnemyProjectileProximityHeadHaptics* Proximity() {
        auto* proximity = Inactive<EnemyProjectileProximityHeadHaptics>("Proximity");
        // With these ranges the buzz runs from 0.1 at 3 metres up to 1.0 at 0.5 metres and nearer.
        // The tests below derive their expected amplitudes from them.
        proximity->_distanceRange = {0.5f, 3.0f};
        proximity->_hapticFrequencyRange = {0.1f, 1.0f};
        proximity->_userInfo = user;
        proximity->_hapticsExecutor = executor;
        proximity->sceneObject().SetActive(true);
        return proximity;
    }

    SceneObject* head = nullptr;
    std::shared_ptr<UserInfo> user;
    std::shared_ptr<RecordingExecutor> executor;
};

} // namespace

TEST_F(UserHapticsTest, ProximityAmplitudeRunsAlongTheRangesFromFarToNear) {
    // Stays inactive: TryGetAmplitude depends on the two ranges alone, so neither a user nor an
    // executor is needed.
    auto& proximityValues = *Inactive<EnemyProjectileProximityHeadHaptics>("Values");
    proximityValues._distanceRange = {0.5f, 3.0f};
    proximityValues._hapticFrequencyRange = {0.1f, 1.0f};
    struct Case {
        float distance;
        bool inRange;
        float amplitude;
    };
    // 1.75 lies halfway between 3.0 and 0.5, giving 0.1 + 0.5 × 0.9 = 0.55. At 2.99 the share is
    // 0.01 / 2.5 = 0.004, giving 0.1036. Nearer than 0.5 the amplitude stays at 1.0, and the far
    // end, 3.0, is already out of range.
    for (const Case c : {Case{1.75f, true, 0.55f}, Case{0.3f, true, 1.0f}, Case{0.5f, true, 1.0f}, Case{2.99f, true, 0.1036f},
                         Case{3.0f, false, 0}, Case{8.0f, false, 0}}) {
        float amplitude = -1.0f;
        EXPECT_EQ(proximityValues.TryGetAmplitude(c.distance, amplitude), c.inRange) << c.distance;
        if (c.inRange) {
            EXPECT_NEAR(amplitude, c.amplitude, 1e-4f) << c.distance;
        }
    }
    proximityValues._distanceRange = {2.0f, 2.0f}; // no span: the far amplitude inside it
    float amplitude = -1.0f;
    // Distance 1.0 is inside the far end of 2.0, so the call succeeds although near and far
    // coincide and there is no span to divide by.
    ASSERT_TRUE(proximityValues.TryGetAmplitude(1.0f, amplitude));
    EXPECT_FLOAT_EQ(amplitude, 0.1f);
}

TEST_F(UserHapticsTest, TheProximityBuzzHasTheSameStrengthAtEveryFrameRate) {
    SceneObject* projectile = Projectile(1.75f);
    Proximity();
    for (const int framesPerSecond : {30, 120}) {
        executor->resets.clear();
        const float frame = 1.0f / static_cast<float>(framesPerSecond);
        const float pass = 1.0f / 320.0f;
        float executorTime = 0.0f;
        std::vector<float> heads;
        // Half a second of frames at either rate: 15 at 30 fps and 60 at 120 fps.
        for (int i = 0; i < framesPerSecond / 2; ++i) {
            FrameLoop::Step(frame);
            // The executor's own rate, independent of the frames.
            for (executorTime += frame; executorTime >= pass; executorTime -= pass) {
                executor->Pass(pass);
                // A pass that does not drive the head is noted as 0, so a gap in the buzz fails
                // the check below instead of going unseen. At 30 fps about 10.7 passes fall in a
                // frame and at 120 fps about 2.7; the remainder carries over in `executorTime`.
                heads.push_back(executor->driven.count(InputSource::Head) ? executor->driven[InputSource::Head] : 0.0f);
            }
        }
        // Without any recorded pass the loop below would succeed without checking anything.
        ASSERT_FALSE(heads.empty());
        for (float amplitude : heads) ASSERT_NEAR(amplitude, 0.55f, 1e-5f) << framesPerSecond << " fps";
        // A reset during the buzz would mean that it had stopped and started again between frames.
        EXPECT_TRUE(executor->resets.empty()) << framesPerSecond << " fps";
    }

    // Out of range: the buzz stops and the head is reset once.
    projectile->transform().SetPosition({0, 1.5f, 5.0f});
    FrameLoop::Step(0.02f);
    executor->Pass(0.003f);
    // The second pass shows that the reset is not repeated while the head stays idle.
    executor->Pass(0.003f);
    EXPECT_FALSE(executor->driven.count(InputSource::Head));
    EXPECT_EQ(executor->resets, std::vector<InputSource>{InputSource::Head});
}

TEST_F(UserHapticsTest, TheNearestOfSeveralProjectilesCountsAndDisablingStopsTheBuzz) {
    // Alone, this one would give 0.1 + 0.2 × 0.9 = 0.28. The expected 1.0 can only come from the
    // projectile at 0.3, so neither creation order nor averaging decides.
    Projectile(2.5f);
    Projectile(0.3f);
    SceneObject::Create("Not a projectile")->AddComponent<Verrin::Entities::EntityBehavior>()->Entity();
    EnemyProjectileProximityHeadHaptics* proximity = Proximity();
    FrameLoop::Step(0.02f);
    executor->Pass(0.003f);
    EXPECT_FLOAT_EQ(executor->driven[InputSource::Head], 1.0f);

    proximity->SetEnabled(false);
    // No frame is stepped after disabling, so the buzz must end through the disable itself and not
    // through a later update.
    executor->Pass(0.003f);
    EXPECT_FALSE(executor->driven.count(InputSource::Head));
}

TEST_F(UserHapticsTest, ExplosionsKickTheHandsByDistanceAndTheHeadAtItsFrequency) {
    HapticActionSO hands("hands");
    HapticActionSO headAction("head");
    auto* explosive = Inactive<ExplosiveHaptics>("Explosive");
    explosive->_hapticActionExplosionHands = &hands;
    explosive->_hapticActionExplosionHead = &headAction;
    explosive->_userInfo = user;
    explosive->sceneObject().SetActive(true);

    struct Case {
        float distance;
        bool felt;
        float hands;
    };
    // Radius 4 with the default multiplier 1 gives a reach of 4. At distance 1 the hands get 1 −
    // 1/4 = 0.75; at 4, the inclusive edge, they still execute but with 0; at 4.5 nothing does.
    for (const Case c : {Case{1.0f, true, 0.75f}, Case{4.0f, true, 0.0f}, Case{4.5f, false, 0}}) {
        // Stops what the previous case started, so that IsExecuting tells only about the explosion
        // below.
        for (InputSource s : {InputSource::LeftHand, InputSource::RightHand}) hands.Stop(s);
        headAction.Stop(InputSource::Head);
        EntityEvents::Invoke(ExplosionEvent{{c.distance, 1.5f, 0}, 4.0f, 1.0f});
        for (InputSource s : {InputSource::LeftHand, InputSource::RightHand}) {
            EXPECT_EQ(hands.IsExecuting(s), c.felt) << c.distance;
            if (c.felt) {
                EXPECT_NEAR(hands.GetAmplitudeMultiplier(s), c.hands, 1e-6f) << c.distance;
            }
        }
        EXPECT_EQ(headAction.IsExecuting(InputSource::Head), c.felt) << c.distance;
        if (c.felt) {
            // The default head value does not fall off with distance, and the action reports it
            // unclamped.
            EXPECT_FLOAT_EQ(headAction.GetAmplitudeMultiplier(InputSource::Head), 11.0f);
        }
    }

    // Disabled, it no longer listens.
    explosive->SetEnabled(false);
    // Stopped first, so a running kick could come only from the next explosion, which at 1 metre
    // is well within reach.
    hands.Stop(InputSource::LeftHand);
    EntityEvents::Invoke(ExplosionEvent{{0, 1.5f, 1}, 4.0f, 1.0f});
    EXPECT_FALSE(hands.IsExecuting(InputSource::LeftHand));
}

TEST_F(UserHapticsTest, DamageKicksTheHandsAndTheHeadOncePerCooldown) {
    HapticActionSO hands("hands");
    HapticActionSO headAction("head");
    auto entities = std::make_shared<Verrin::Entities::UserEntities>();
    // The user entity must exist before the component is activated, because enabling subscribes to
    // whatever entity is set then.
    entities->User = Entity::CreateEmpty();
    auto* damaged = Inactive<UserDamagedHaptics>("Damaged");
    damaged->_hapticActionExplosionHands = &hands;
    damaged->_hapticActionExplosionHead = &headAction;
    damaged->_headHapticCooldown = 1.0f;
    damaged->_userEntities = entities;
    FrameLoop::Step(0.1f); // well within the cooldown's span of the start: the first hit still reaches the head
    damaged->sceneObject().SetActive(true);

    const EntityDamagedEvent hit{DamageType::Kinetic, 5.0f};
    EntityEvents::Invoke(hit, entities->User, Entity::Null);
    EXPECT_TRUE(hands.IsExecuting(InputSource::LeftHand));
    // Damage 5 times the default hand multiplier 0.1.
    EXPECT_FLOAT_EQ(hands.GetAmplitudeMultiplier(InputSource::LeftHand), 0.5f);
    EXPECT_FLOAT_EQ(hands.GetAmplitudeMultiplier(InputSource::RightHand), 0.5f);
    EXPECT_TRUE(headAction.IsExecuting(InputSource::Head));
    EXPECT_FLOAT_EQ(headAction.GetAmplitudeMultiplier(InputSource::Head), 0.05f);

    headAction.Stop(InputSource::Head);
    // Only 0.2 of the 1 second cooldown has passed at the next hit.
    FrameLoop::Step(0.2f);
    EntityEvents::Invoke(hit, entities->User, Entity::Null);
    EXPECT_FALSE(headAction.IsExecuting(InputSource::Head)); // within the cooldown
    // These steps bring the time since the first kick to 1.1 seconds. Only 0.9 have passed since
    // the blocked hit, so this also shows that a blocked hit does not restart the cooldown.
    FrameLoop::Step(0.3f);
    FrameLoop::Step(0.3f);
    FrameLoop::Step(0.3f);
    EntityEvents::Invoke(hit, entities->User, Entity::Null);
    EXPECT_TRUE(headAction.IsExecuting(InputSource::Head));

    // Damage to anyone else is not the player's.
    hands.Stop(InputSource::LeftHand);
    EntityEvents::Invoke(hit, Entity::CreateEmpty(), Entity::Null);
    EXPECT_FALSE(hands.IsExecuting(InputSource::LeftHand));
    damaged->SetEnabled(false);
    EntityEvents::Invoke(hit, entities->User, Entity::Null);
    EXPECT_FALSE(hands.IsExecuting(InputSource::LeftHand));
}

TEST_F(UserHapticsTest, ASceneLoadResetsEverySourceOfTheExecutor) {
    auto* reset = Inactive<ResetHapticsBeforeSceneLoad>("Reset");
    reset->_hapticsExecutor = executor;
    reset->sceneObject().SetActive(true);
    // Queued before the load and longer than the single short pass below, so it is still pending
    // once the scene has changed.
    executor->QueueExecuteDuration(InputSource::Head, 1.0f, 0.5f);
    SceneManager::RegisterScene("Tower", [](Scene&) {});
    Verrin::WildWeave::LoadSceneManager& loader = Verrin::WildWeave::Testing::MakeLoadSceneManager();
    loader.LoadScene("Tower");
    // One request for Any covers the sources together; there is no separate reset for head and
    // hands.
    EXPECT_EQ(executor->resets, std::vector<InputSource>{InputSource::Any});
    // What is still queued keeps counting.
    executor->Pass(0.003f);
    EXPECT_FLOAT_EQ(executor->driven[InputSource::Head], 0.5f);
    // The component went with the old scene and no longer listens.
    executor->resets.clear();
    // A second load would add another entry here if the destroyed component were still subscribed.
    loader.LoadScene("Level");
    EXPECT_TRUE(executor->resets.empty());
}

} // namespace UserHapticsTests
