// The explosive's countdown on the routine host, its damage, and an explosion's push and camera shake
// on the player's flat-screen camera.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/di/DiContainer.h"
#include "engine/math/AnimationCurve.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/damage/explosions/EntityPhysicsExtensions.h"
#include "game/damage/types/DamageResistanceComponent.h"
#include "game/damage/types/EntityDamageExtensions.h"
#include "game/damage/types/EntityPushedEvent.h"
#include "game/explosive/ExplosionCameraShakeEvent.h"
#include "game/explosive/ExplosiveCameraShakeHandler.h"
#include "game/explosive/ExplosiveTicker.h"
#include "game/user/CameraShakeEvent.h"
#include "game/user/DesktopCameraShakeHandler.h"
#include "game/user/testing/UserTestScene.h"
#include "packages/common/timing/CoroutineStarter.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEventInvokeBuilder.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/entities/proxies/EntityBehavior.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"

namespace ExplosiveTests {

using Engine::AnimationCurve;
using Engine::Vector3;
using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEventListenerDelegateExtensions;
using Verrin::Entities::Events::EntityEvents;
using namespace Verrin::WildWeave::Explosive;
using Verrin::WildWeave::User::CameraShakeEffectSettings;
using Verrin::WildWeave::User::CameraShakeEvent;
using ::WildWeave::DamageType;
using ::WildWeave::EntityDamagedEvent;
using ::WildWeave::EntityDamageExtensions;
using ::WildWeave::EntityPushedEvent;

namespace {

constexpr float Delta = 0.02f;

// What the ticker tells its owner, stamped with the game time.
struct Heard {
    std::vector<float> ticks;
    std::vector<float> remaining;
    std::vector<float> ratios;
    float startBefore = -1, startAfter = -1, endBefore = -1, endAfter = -1;
    std::vector<float> damage;
};

class ExplosiveTest : public Verrin::WildWeave::Tests::UserScene {
protected:
    void SetUp() override {
        UserScene::SetUp();
        clock = std::make_shared<Engine::ManualClock>();
        Engine::Time::SetClock(clock);
        Verrin::Common::CoroutineStarter::Initialize();
        LoadUser();
    }
    void TearDown() override {
        EntityEvents::ClearListeners<CameraShakeEvent>();
        EntityEvents::ClearListeners<EntityPushedEvent>();
        UserScene::TearDown();
    }

    // An explosive on an entity object, its notifications heard; `configure` edits it before it wakes.
    template <class F>
    ExplosiveTicker& MakeTicker(F configure, Vector3 at = Vector3::zero()) {
        Engine::SceneObject* object = EntityObject("Grenade");
        object->transform().SetPosition(at);
        auto* ticker = object->AddComponent<ExplosiveTicker>();
        configure(*ticker);
        ticker->Tick.Add(Engine::Action::FromLambda(this, [this] { heard.ticks.push_back(Engine::Time::time()); }));
        ticker->TickRemaining.Add(Engine::Delegate<void(float, float)>::FromLambda(this, [this](float left, float ratio) {
            heard.remaining.push_back(left);
            heard.ratios.push_back(ratio);
        }));
        ticker->TickStartBeforeDelay.Add(Engine::Action::FromLambda(this, [this] { heard.startBefore = Engine::Time::time(); }));
        ticker->TickStartAfterDelay.Add(Engine::Action::FromLambda(this, [this] { heard.startAfter = Engine::Time::time(); }));
        ticker->TickEndBeforeDelay.Add(Engine::Action::FromLambda(this, [this] { heard.endBefore = Engine::Time::time(); }));
        ticker->TickEndAfterDelay.Add(Engine::Action::FromLambda(this, [this] { heard.endAfter = Engine::Time::time(); }));
        object->SetActive(true);
        EntityEventListenerDelegateExtensions::SubscribeToBefore<EntityDamagedEvent>(
            ticker->ThisEntity(), Engine::Delegate<void(EntityDamagedEvent&)>::FromLambda(this, [this](EntityDamagedEvent& e) {
                heard.damage.push_back(e.InflictedDamage.Amount());
            }));
        return *ticker;
    }
    ExplosiveTicker& MakeTicker() {
        return MakeTicker([](ExplosiveTicker&) {});
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Engine::FrameLoop::Step(Delta);
    }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / Delta + 0.5f)); }

    std::shared_ptr<Engine::ManualClock> clock;
    Heard heard;
};

// With the defaults and a curve from 0 at the end to 1 at the start, ticks come about 1.5 s apart at
// first and about 0.1 s apart at the end; the entity then takes the self-destruct damage from itself.
TEST_F(ExplosiveTest, TicksShrinkAlongTheCurveThenTheEntityIsDestroyedByDamage) {
    ExplosiveTicker& ticker = MakeTicker();
    Frames(10);
    ticker.StartTicking();
    EXPECT_TRUE(ticker.HasQueuedTicking());
    EXPECT_FALSE(ticker.IsTicking());
    EXPECT_GE(heard.startBefore, 0.0f);
    EXPECT_LT(heard.startAfter, 0.0f) << "never earlier than the next frame";
    Frames(1);
    ASSERT_TRUE(ticker.IsTicking());
    EXPECT_FLOAT_EQ(ticker.TickingTimer(), 7.5f);
    Seconds(8.0f);

    EXPECT_TRUE(ticker.HasFinishedTicking());
    EXPECT_FALSE(ticker.IsTicking());
    ASSERT_GE(heard.ticks.size(), 10u);
    const float first = heard.ticks[1] - heard.ticks[0];
    const float last = heard.ticks.back() - heard.ticks[heard.ticks.size() - 2];
    // The interval shrinks while it runs: the first gap ends where the curve gives about 1.26 s.
    EXPECT_GT(first, 1.2f);
    EXPECT_LE(first, 1.5f);
    EXPECT_NEAR(last, 0.1f, 0.05f);
    for (std::size_t i = 2; i < heard.ticks.size(); ++i)
        EXPECT_LE(heard.ticks[i] - heard.ticks[i - 1], heard.ticks[i - 1] - heard.ticks[i - 2] + Delta) << i;
    // The remaining time every ticking frame, falling from the whole duration with its ratio.
    ASSERT_FALSE(heard.remaining.empty());
    EXPECT_NEAR(heard.remaining.front(), 7.5f - Delta, 1e-4f);
    EXPECT_NEAR(heard.ratios.front(), (7.5f - Delta) / 7.5f, 1e-4f);
    for (float ratio : heard.ratios) EXPECT_TRUE(ratio > 0.0f && ratio <= 1.0f);
    EXPECT_NEAR(heard.endBefore - heard.startAfter, 7.5f, Delta * 1.5f);
    EXPECT_EQ(heard.damage, std::vector<float>{ExplosiveTicker::SelfDestructDamage});
    EXPECT_GE(heard.endAfter, heard.endBefore + Delta * 0.5f) << "the end after the delay comes a frame later";

    // Once in its life: a finished ticker ignores further starts and damage.
    const float endAfter = heard.endAfter;
    ticker.StartTicking();
    EntityDamageExtensions::DirectDamage(Entity::Null, ticker.ThisEntity(), 1.0f, DamageType::Kinetic);
    Seconds(1.0f);
    EXPECT_FALSE(ticker.IsTicking());
    EXPECT_EQ(heard.endAfter, endAfter);
}

TEST_F(ExplosiveTest, DelaysSeparateTheNotificationsAndAStartWhileQueuedIsIgnored) {
    ExplosiveTicker& ticker = MakeTicker([](ExplosiveTicker& t) {
        t._tickingStartDelay = 0.5f;
        t._tickingFinishDelay = 0.3f;
        t._tickingDuration = 1.0f;
        t._selfDestructOnFinish = false;
    });
    Frames(1);
    ticker.StartTicking();
    const float asked = heard.startBefore;
    Seconds(0.2f);
    ticker.StartTicking();
    EXPECT_EQ(heard.startBefore, asked);
    Seconds(2.5f);
    EXPECT_NEAR(heard.startAfter - asked, 0.5f, Delta * 1.5f);
    EXPECT_NEAR(heard.endBefore - heard.startAfter, 1.0f, Delta * 1.5f);
    EXPECT_NEAR(heard.endAfter - heard.endBefore, 0.3f, Delta * 1.5f);
    EXPECT_TRUE(heard.damage.empty()) << "no self-destruction";
    EXPECT_FALSE(heard.ticks.empty());
}

// Damage starts the ticker when either flag is set and cuts damage / resistance of the duration off.
TEST_F(ExplosiveTest, DamageStartsTheTickerAndShortensItByTheResistance) {
    const struct {
        const char* name;
        bool startsFlag;
        bool withResistance;
        bool whileQueued; // the hit lands during the start delay
        float damage;
        float timerAfterHit; // the timer once ticking began (and the hit landed); -1: finished
    } cases[] = {
        {"half the resistance while ticking", true, true, false, 5.0f, 3.75f},
        {"the other flag starts it too", false, true, false, 5.0f, 3.75f},
        {"no resistance: started, not shortened", true, false, false, 5.0f, 7.5f},
        {"the whole resistance before ticking", true, true, true, 10.0f, -1.0f},
    };
    Engine::SceneObject* previous = nullptr;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The last case's ticker would still be heard.
        if (previous != nullptr) Engine::Object::DestroyImmediate(previous);
        heard = {};
        ExplosiveTicker& ticker = MakeTicker([&](ExplosiveTicker& t) {
            t._takingDamageStartsTicker = c.startsFlag;
            t._tickingTimerEffectedByDamage = !c.startsFlag;
            t._tickingStartDelay = 0.1f;
        });
        previous = &ticker.sceneObject();
        if (c.withResistance) ticker.ThisEntity().Add(::WildWeave::DamageResistanceComponent{10.0f});
        Frames(1);
        const Entity entity = ticker.ThisEntity();
        if (c.whileQueued) {
            ticker.StartTicking();
            EntityDamageExtensions::DirectDamage(Entity::Null, entity, c.damage, DamageType::Kinetic);
            Seconds(0.2f);
        } else {
            // A harmless hit starts it and cuts nothing off.
            EntityDamageExtensions::DirectDamage(Entity::Null, entity, 0.0f, DamageType::Kinetic);
            EXPECT_TRUE(ticker.HasQueuedTicking()) << "started by the hit";
            Seconds(0.2f);
            ASSERT_TRUE(ticker.IsTicking());
            const float before = ticker.TickingTimer();
            EntityDamageExtensions::DirectDamage(Entity::Null, entity, c.damage, DamageType::Kinetic);
            EXPECT_NEAR(before - ticker.TickingTimer(), 7.5f - c.timerAfterHit, 1e-4f);
            EXPECT_NEAR(before, 7.5f - 0.1f, Delta * 1.5f) << "ticking from the whole duration";
            continue;
        }
        Frames(2);
        EXPECT_TRUE(ticker.HasFinishedTicking()) << "a timer at or below 0 finishes in its first frame";
        EXPECT_TRUE(heard.ticks.empty());
        EXPECT_TRUE(heard.remaining.empty());
    }
}

// The delayed steps hold the ticker by handle: one destroyed while they wait is skipped.
TEST_F(ExplosiveTest, ATickerDestroyedDuringADelayIsSkipped) {
    ExplosiveTicker& starting = MakeTicker([](ExplosiveTicker& t) { t._tickingStartDelay = 0.2f; });
    ExplosiveTicker& ending = MakeTicker([](ExplosiveTicker& t) {
        t._tickingDuration = 0.1f;
        t._tickingFinishDelay = 0.2f;
    });
    Frames(1);
    starting.StartTicking();
    ending.StartTicking();
    Seconds(0.15f);
    ASSERT_TRUE(ending.HasFinishedTicking());
    Engine::Object::DestroyImmediate(&starting.sceneObject());
    Engine::Object::DestroyImmediate(&ending.sceneObject());
    heard = {};
    Seconds(0.5f);
    EXPECT_LT(heard.startAfter, 0.0f);
    EXPECT_LT(heard.endAfter, 0.0f);
}

TEST_F(ExplosiveTest, WithoutAFlagOrWhileDisabledDamageDoesNotStartIt) {
    ExplosiveTicker& plain = MakeTicker();
    ExplosiveTicker& disabled = MakeTicker([](ExplosiveTicker& t) { t._takingDamageStartsTicker = true; });
    disabled.SetEnabled(false);
    Frames(1);
    for (ExplosiveTicker* ticker : {&plain, &disabled})
        EntityDamageExtensions::DirectDamage(Entity::Null, ticker->ThisEntity(), 100.0f, DamageType::Kinetic);
    Frames(2);
    EXPECT_FALSE(plain.HasQueuedTicking());
    EXPECT_FALSE(disabled.HasQueuedTicking());
}

// A grenade as its owners make it: on its entity's self-destruct damage it pushes what is around and
// asks for a camera shake; the player's camera shakes by distance.
class Grenade final : public Engine::SceneComponent {
public:
    static constexpr float Radius = 3.0f;
    Entity entity;
    void Arm() {
        EntityEventListenerDelegateExtensions::SubscribeTo<EntityDamagedEvent>(
            entity, Engine::Delegate<void(EntityDamagedEvent&)>::FromLambda(this, [this](EntityDamagedEvent& e) {
                if (e.InflictedDamage.Amount() >= ExplosiveTicker::SelfDestructDamage) Explode();
            }));
    }
    void Explode() {
        const Vector3 origin = transform().position();
        ::WildWeave::EntityPhysicsExtensions::ExplosionForce(entity, origin, Radius, 10.0f, Engine::ForceMode::Impulse,
                                                             entity);
        entity.Event(ExplosionCameraShakeEvent{origin, 1.0f}).Invoke();
    }
};

TEST_F(ExplosiveTest, TheExplosionDamagesPushesAndShakesThePlayersCameraByDistance) {
    // The player's camera and the scene's shake handler: full strength within 2 m, none past 10 m.
    Engine::SceneObject* cameraObject = Engine::SceneObject::Create("Camera", &head->transform());
    cameraObject->SetActive(false);
    cameraObject->AddComponent<Engine::Camera>();
    auto* desktop = cameraObject->AddComponent<Verrin::WildWeave::User::DesktopCameraShakeHandler>();
    desktop->SetUserInfo(user);
    cameraObject->SetActive(true);
    Engine::SceneObject* shakeObject = Engine::SceneObject::Create("Explosion Shake");
    shakeObject->SetActive(false);
    auto* shake = shakeObject->AddComponent<ExplosiveCameraShakeHandler>();
    shake->_cameraShakeEffectSettings = CameraShakeEffectSettings(0.5f, AnimationCurve::Constant(0, 1, 1), 0.8f);
    shake->_distanceMultiplierRange =
        Verrin::Common::CurvedRange(2.0f, 10.0f, std::make_shared<AnimationCurve>(AnimationCurve::Linear(0, 1, 1, 0)));
    auto container = Engine::DI::DiContainer::Create();
    container->Bind<Verrin::Scene::User::IUserInfo>().FromInstance(user);
    container->Inject(*shake);
    shakeObject->SetActive(true);

    // A crate with a collider beside the grenade, 4 m in front of the player's head (at 1.6 m).
    Engine::SceneObject* crate = EntityObject("Crate");
    crate->transform().SetPosition({1.0f, 1.6f, 4.0f});
    crate->AddComponent<Engine::SphereCollider>()->SetRadius(0.3f);
    crate->SetActive(true);
    std::vector<Vector3> pushes;
    Entity crateEntity;
    ASSERT_TRUE(Verrin::Entities::TryGetEntity(*crate, crateEntity));
    EntityEventListenerDelegateExtensions::SubscribeTo<EntityPushedEvent>(
        crateEntity, Engine::Delegate<void(EntityPushedEvent&)>::FromLambda(this, [&](EntityPushedEvent& e) {
            pushes.push_back(e.Force);
        }));
    std::vector<float> shakes;
    EntityEvents::SubscribeTo<CameraShakeEvent>(Engine::Delegate<void(CameraShakeEvent&)>::FromLambda(
        this, [&](CameraShakeEvent& e) { shakes.push_back(e.CameraShakeEffectSettings.IntensityMultiplier); }));

    ExplosiveTicker& ticker = MakeTicker([](ExplosiveTicker& t) { t._tickingDuration = 1.0f; }, {0.0f, 1.6f, 4.0f});
    auto* grenade = ticker.sceneObject().AddComponent<Grenade>();
    grenade->entity = ticker.ThisEntity();
    grenade->Arm();
    Engine::Physics::SyncTransforms();
    ticker.StartTicking();
    Seconds(1.2f);

    EXPECT_EQ(heard.damage, std::vector<float>{ExplosiveTicker::SelfDestructDamage});
    ASSERT_EQ(pushes.size(), 1u);
    // From the crate's nearest point, 0.7 m from the blast: three m of reach, falling off linearly.
    EXPECT_NEAR(pushes[0].x, 10.0f * (1.0f - 0.7f / Grenade::Radius), 1e-3f) << "away from the blast";
    EXPECT_NEAR(pushes[0].y, 0.0f, 1e-4f);
    // 4 m within 2..10 m: a quarter of the way, three quarters of the strength.
    ASSERT_EQ(shakes.size(), 1u);
    EXPECT_NEAR(shakes[0], 0.8f * 0.75f, 1e-4f);
    EXPECT_EQ(desktop->ActiveShakeEffects().Count(), 1u) << "the player's camera shakes";

    // Past the range the curve gives 0: no shake at all.
    grenade->transform().SetPosition({0.0f, 1.6f, 12.0f});
    grenade->Explode();
    EXPECT_EQ(shakes.size(), 1u);
    // A stronger blast near the head is stronger in proportion.
    EntityEvents::Invoke(ExplosionCameraShakeEvent{{0.0f, 1.6f, 1.0f}, 2.0f});
    ASSERT_EQ(shakes.size(), 2u);
    EXPECT_NEAR(shakes[1], 0.8f * 2.0f, 1e-4f);
    // Disabled: no more shakes.
    shake->SetEnabled(false);
    EntityEvents::Invoke(ExplosionCameraShakeEvent{{0.0f, 1.6f, 1.0f}, 1.0f});
    EXPECT_EQ(shakes.size(), 2u);
}

} // namespace

} // namespace ExplosiveTests
