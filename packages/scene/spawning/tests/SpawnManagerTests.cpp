// The spawn queue served one request per frame, its effects, respawn watching and the small helpers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/di/SceneContext.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "packages/common/timing/LoadTimeHooks.h"
#include "packages/scene/PoolManager.h"
#include "packages/scene/SceneContextRegistry.h"
#include "packages/scene/spawning/DisableMouseEvents.h"
#include "packages/scene/spawning/Extensions.h"
#include "packages/scene/spawning/IRespawnable.h"
#include "packages/scene/spawning/SpawnManager.h"
#include "packages/scene/user/UserInfo.h"

namespace SpawnManagerTests {

using namespace Engine;
using Verrin::Scene::SpawnContainer;
using Verrin::Scene::SpawnEffect;
using Verrin::Scene::SpawnManager;
using SpawnType = SpawnManager::SpawnType;

namespace {

// At fifty steps to a simulated second, a delay of 0.5 s takes 25 steps. The step counts in the
// tests below are chosen with a margin around such figures.
constexpr float Frame = 0.02f;

// Records the objects its OnSpawn sees.
struct RecordingEffect final : SpawnEffect {
    // Names are kept rather than pointers, so the record can still be read after an object has
    // been destroyed.
    std::vector<std::string> seen;
    SpawnEffect& OnSpawn(SceneObject& gameObject) override {
        seen.push_back(gameObject.name());
        return *this;
    }
};

struct Respawnable final : SceneComponent, Verrin::Scene::IRespawnable {
    bool can = true;
    bool CanRespawn() const override { return can; }
};

class SpawnManagerTest : public ::testing::Test {
protected:
    // Application, physics, pools and scene contexts are static state shared by the whole test
    // program, so they are emptied here as well as in TearDown. Boot loads "Level" by name, so the
    // scene has to be registered before it.
    void SetUp() override {
        Application::Reset();
        Physics::Reset();
        Log::SetEchoToStderr(false);
        Time::SetClock(std::make_shared<ManualClock>());
        Verrin::Scene::PoolManager::ClearCache();
        Verrin::Scene::SceneContextRegistry::Clear();
        SceneManager::RegisterScene("Level", [](Scene&) {});
        Verrin::Common::RegisterLoadTimeHooks();
        Application::Boot("Level");
        // The context belongs to the active scene, which is there to be looked up only after Boot.
        // Spawning in a scene without a registered context throws, so tests that create instances
        // depend on this line.
        Verrin::Scene::SceneContextRegistry::Register(*SceneManager::GetActiveScene(),
                                                      std::make_shared<DI::SceneContext>(nullptr));
    }
    void TearDown() override {
        Verrin::Scene::PoolManager::ClearCache();
        Verrin::Scene::SceneContextRegistry::Clear();
        Application::Reset();
        Physics::Reset();
    }

    static SceneObject* Template(const std::string& name, Vector3 scale = Vector3::one()) {
        // The returned pointer is the template's own root. Scaling it here scales what instances
        // are made from, and the tests pass it on as the prefab.
        SceneObject& root = ObjectTemplate::Create(name)->root();
        root.transform().SetLocalScale(scale);
        return &root;
    }
    // Active root objects whose name holds `part`.
    static std::vector<SceneObject*> ActiveRoots(const std::string& part) {
        std::vector<SceneObject*> roots, found;
        // Just the roots of the active scene are searched, so an instance placed under a parent is
        // not found. An empty `part` matches any name, because find("") returns position 0.
        SceneManager::GetActiveScene()->GetRootSceneObjects(roots);
        for (SceneObject* root : roots)
            if (root->activeSelf() && root->name().find(part) != std::string::npos) found.push_back(root);
        return found;
    }
    // One frame with the manager's tick in it, as the container ticks it.
    void Frame_(int count = 1) {
        for (int i = 0; i < count; ++i) {
            // The tick comes before the step, so a delay started in a tick already has this
            // frame's 0.02 s counted towards it.
            manager.Tick();
            FrameLoop::Step(Frame);
        }
    }

    // gtest builds a new fixture for each test, so the turn order starts from the beginning with
    // empty queues, and a test can count ticks from one.
    SpawnManager manager;
};

} // namespace

TEST_F(SpawnManagerTest, TurnsRunFromDestroyThroughSpawnAndRoundAgain) {
    std::vector<SpawnType> turns;
    for (int i = 0; i < 6; ++i) {
        // Nothing is queued here, which shows that the turn moves on even when a list is empty.
        // CurrentSpawnType, read after the tick, names the turn that tick has just taken.
        manager.Tick();
        turns.push_back(manager.CurrentSpawnType());
    }
    EXPECT_EQ(turns, (std::vector<SpawnType>{SpawnType::Destroy, SpawnType::Enable, SpawnType::Disable,
                                             SpawnType::Respawn, SpawnType::Spawn, SpawnType::Destroy}));
}

TEST_F(SpawnManagerTest, QueuedCreationsAppearOneEveryFifthFrameInCursorOrder) {
    // Queue position doubles as the x coordinate, A at 0 up to D at 3, so the position of a new
    // instance tells which request made it.
    const char* names[] = {"A", "B", "C", "D"};
    for (int i = 0; i < 4; ++i)
        manager.CreateOutOfVision(Template(names[i]), {static_cast<float>(i), 0, 0}, Quaternion::identity(), 3.0f, nullptr);

    std::vector<std::pair<int, float>> appeared; // frame, x of the new instance
    std::vector<Handle<SceneObject>> known;
    for (int frame = 1; frame <= 20; ++frame) {
        manager.Tick();
        for (SceneObject* root : ActiveRoots("")) {
            // Roots whose names start with an underscore are helper objects for this count and are
            // passed over. The size test comes first, so the first character is read only from
            // names of two or more characters.
            if (root->name().size() > 1 && root->name()[0] == '_') continue;
            bool seen = false;
            // Compares live objects through handles. A handle whose object has been destroyed
            // gives null and so cannot match a root by mistake.
            for (const auto& k : known) seen = seen || k.Get() == root;
            if (seen) continue;
            known.emplace_back(root);
            appeared.emplace_back(frame, root->transform().position().x);
        }
        // Stepping after the search ties a new instance to the tick that made it: the spawn turn
        // in tick 5 is recorded as frame 5.
        FrameLoop::Step(Frame);
    }
    // The delay plays no part; with A, B, C, D queued the cursor serves B, D, C, A.
    EXPECT_EQ(appeared, (std::vector<std::pair<int, float>>{{5, 1.0f}, {10, 3.0f}, {15, 2.0f}, {20, 0.0f}}));
    // Four spawn turns in twenty ticks serve exactly the four requests, so the queue has to be
    // empty by now.
    EXPECT_EQ(manager.QueuedCount(SpawnType::Spawn), 0u);
}

TEST_F(SpawnManagerTest, RequestsWhoseObjectWasDestroyedMeanwhileAreDropped) {
    auto effect = std::make_shared<RecordingEffect>();
    SceneObject* gone = SceneObject::Create("gone");
    SceneObject* kept = SceneObject::Create("kept");
    kept->SetActive(false);
    ObjectTemplate* goneTemplate = ObjectTemplate::Create("goneTemplate");
    // All four requests are queued while their objects still exist. They share one effect with the
    // live request below, so a dropped request that still ran its effects would add a name to the
    // same record.
    for (const auto& c : {manager.CreateOutOfVision(&goneTemplate->root(), {}, Quaternion::identity(), 0, nullptr),
                          manager.DestroyOutOfVision(gone, 0), manager.EnableOutOfVision(gone),
                          manager.DisableOutOfVision(gone, 0)})
        c->SpawnEffects.push_back(effect);
    manager.EnableOutOfVision(kept)->SpawnEffects.push_back(effect);
    // Destroying at once, before the first tick, means that the requests meet a dead object or
    // template when their turn comes.
    Object::DestroyImmediate(gone);
    Object::DestroyImmediate(goneTemplate);

    Frame_(10); // two rounds: every list had its turn twice
    for (SpawnType type : {SpawnType::Spawn, SpawnType::Destroy, SpawnType::Enable, SpawnType::Disable})
        EXPECT_EQ(manager.QueuedCount(type), 0u);
    // Only the live request ran its effects.
    EXPECT_EQ(effect->seen, std::vector<std::string>{"kept"});
    EXPECT_TRUE(kept->activeSelf());
    EXPECT_EQ(manager.QueuedCount(SpawnType::Enable), 0u);
}

TEST_F(SpawnManagerTest, QueuedDestroyDespawnsAfterItsDelayAndEffectsRunFirst) {
    // A handle is used because the test asks about the object after its destruction, when a plain
    // pointer would dangle.
    Handle<SceneObject> target = SceneObject::Create("target");
    auto effect = std::make_shared<RecordingEffect>();
    manager.DestroyOutOfVision(target.Get(), 0.5f)->SpawnEffects.push_back(effect);
    Frame_(1); // Destroy's turn
    EXPECT_EQ(effect->seen, std::vector<std::string>{"target"});
    // The request has been served and its effect has run, but only 0.02 s of the 0.5 s delay has
    // passed. The delay therefore counts from the turn and holds back the despawn, not the
    // effects.
    EXPECT_TRUE(target);
    // Thirty more steps are 0.6 s, past the 25 steps that the delay needs.
    Frame_(30);
    EXPECT_FALSE(target);
}

TEST_F(SpawnManagerTest, AnImmediateCreationWithScaleInGrowsFromTinyToItsSpawnedScale) {
    SceneObject* prefab = Template("Crate", {2, 2, 2});
    // The prefab's scale of 2 differs from 1, so the end of the growth shows whether the effect
    // aims at the spawned scale or at a plain unit scale. The container already holds its instance
    // when the call returns.
    auto container = manager.CreateImmediately(prefab, {1, 2, 3}, Quaternion::identity(), 0, nullptr);
    SceneObject* instance = container->GameObject.Get();
    ASSERT_NE(instance, nullptr);
    EXPECT_NE(instance, prefab);
    EXPECT_EQ(instance->transform().position(), Vector3(1, 2, 3));
    container->Effect_ScaleIn(0.5f);
    EXPECT_TRUE(container->SpawnEffects.empty()); // applied at once, not kept
    // The shrink is there before any frame has run, so the instance is not shown at full size
    // first.
    EXPECT_FLOAT_EQ(instance->transform().localScale().x, SpawnEffect::Scale::TinyScale);
    FrameLoop::Step(Frame);
    // With the step before it, at most 0.12 s of the 0.5 s has passed, so the scale must lie
    // strictly between tiny and 2.
    FrameLoop::Step(0.1f);
    const float growing = instance->transform().localScale().x;
    EXPECT_GT(growing, SpawnEffect::Scale::TinyScale);
    EXPECT_LT(growing, 2.0f);
    // Another 0.6 s brings the total to 0.72 s, beyond the effect's length. The scale must then be
    // exactly 2, without a remainder from the last step.
    for (int i = 0; i < 30; ++i) FrameLoop::Step(Frame);
    EXPECT_EQ(instance->transform().localScale(), Vector3(2, 2, 2));
}

TEST_F(SpawnManagerTest, ADisableWithScaleOutHidesWhenShrunkAndRestoresFullScale) {
    SceneObject* target = SceneObject::Create("target");
    target->transform().SetLocalScale({3, 3, 3});
    // Delay and shrink both last 0.4 s, or 20 steps. After 11 steps (0.22 s) the object is still
    // active and smaller than 3. After 26 steps (0.52 s) it is off.
    manager.DisableImmediately(target, 0.4f)->Effect_ScaleOut(0.4f);
    FrameLoop::Step(Frame);
    for (int i = 0; i < 10; ++i) FrameLoop::Step(Frame);
    EXPECT_TRUE(target->activeSelf());
    EXPECT_LT(target->transform().localScale().x, 3.0f);
    for (int i = 0; i < 15; ++i) FrameLoop::Step(Frame);
    EXPECT_FALSE(target->activeSelf());
    // Full scale has to come back once the object is hidden, or the next enable would show it at
    // its shrunken size.
    EXPECT_EQ(target->transform().localScale(), Vector3(3, 3, 3));

    // Enabling, queued, brings it back on Enable's turn.
    manager.EnableOutOfVision(target);
    // These are the manager's first ticks in this test, since the steps above ran without it. Tick
    // 1 is Destroy's turn and tick 2 is Enable's.
    Frame_(2);
    EXPECT_TRUE(target->activeSelf());

    // A queued disable of an object destroyed before the delay ends touches nothing.
    Handle<SceneObject> brief = SceneObject::Create("brief");
    manager.DisableOutOfVision(brief.Get(), 0.2f);
    // These are ticks 3 to 5 of the manager, so the disable is taken up in the first of them.
    // About 0.06 s of its 0.2 s delay has passed when the object is destroyed on the next line.
    Frame_(3); // Disable's turn is the third
    Object::DestroyImmediate(brief.Get());
    // Runs 0.4 s further, past the end of the delay, so that a late disable has its chance to
    // reach the dead object.
    Frame_(20);
    EXPECT_FALSE(brief);
}

TEST_F(SpawnManagerTest, RegisteredObjectsPushedFarAreRespawnedWithZeroVelocity) {
    // Without gravity the ball does not fall during the steps, so a change of position comes from
    // the push, the set velocity or the respawn.
    Physics::SetGravity(Vector3::zero());
    struct Case {
        float push;
        bool canRespawn;
        bool putBack;
    };
    // The first two cases bracket the distance limit: 1.5 is far enough and 0.5 is not. The third
    // is as far out as the first, but its component refuses the respawn.
    for (const Case c : {Case{1.5f, true, true}, Case{0.5f, true, false}, Case{1.5f, false, false}}) {
        // A new manager for each case starts the turn order again; with the fixture's manager the
        // fourth tick would be Respawn's turn in the first case only.
        SpawnManager local;
        SceneObject* ball = SceneObject::Create("ball");
        ball->transform().SetPosition({0, 1, 0});
        ball->transform().SetRotation(Quaternion::Euler(0, 45, 0));
        ball->AddComponent<SphereCollider>()->SetRadius(0.1f);
        auto* body = ball->AddComponent<RigidBody>();
        ball->AddComponent<Respawnable>()->can = c.canRespawn;
        // Registered after the pose is set, because the pose held at this moment is the one the
        // ball is returned to.
        local.RegisterForRespawn(ball);

        ball->transform().SetPosition({c.push, 1, 0});
        ball->transform().SetRotation(Quaternion::identity());
        // The velocity runs along z and the push along x, so the drift of 0.04 in one step leaves
        // x untouched for the check in the other branch.
        body->SetVelocity({0, 0, 2});
        body->SetAngularVelocity({0, 3, 0});
        FrameLoop::Step(Frame);
        for (int i = 0; i < 4; ++i) local.Tick(); // the fourth tick is Respawn's turn
        if (c.putBack) {
            EXPECT_EQ(ball->transform().position(), Vector3(0, 1, 0));
            EXPECT_EQ(ball->transform().rotation(), Quaternion::Euler(0, 45, 0));
            EXPECT_EQ(body->velocity(), Vector3::zero());
            EXPECT_EQ(body->angularVelocity(), Vector3::zero());
            // The body itself was moved, not only its transform: a step leaves it where it was put.
            for (int i = 0; i < 3; ++i) FrameLoop::Step(Frame);
            EXPECT_LT(Vector3::Distance(ball->transform().position(), Vector3(0, 1, 0)), 1e-4f);
        } else {
            EXPECT_GT(ball->transform().position().x, c.push - 0.01f) << c.push << " " << c.canRespawn;
        }
        EXPECT_EQ(local.QueuedCount(SpawnType::Respawn), 1u); // entries stay
        Object::DestroyImmediate(ball);
        // Five ticks are a full round, so the Respawn turn comes once and meets the destroyed
        // ball.
        for (int i = 0; i < 5; ++i) local.Tick(); // a destroyed entry is passed over and kept
        EXPECT_EQ(local.QueuedCount(SpawnType::Respawn), 1u);
    }
}

TEST_F(SpawnManagerTest, SpawnAndDestroyMakesAPlainInstanceThatEndsAfterItsLifetime) {
    SceneObject* prefab = Template("Spark");
    Handle<SceneObject> spark = manager.SpawnAndDestroy(prefab, {4, 5, 6}, 0.3f);
    ASSERT_TRUE(spark);
    EXPECT_EQ(spark->transform().position(), Vector3(4, 5, 6));
    EXPECT_EQ(spark->transform().rotation(), Quaternion::identity());
    // The manager is not ticked in this test, so the lifetime runs on frame steps alone: 0.3 s is
    // 15 steps and 20 are taken.
    for (int i = 0; i < 20; ++i) FrameLoop::Step(Frame);
    EXPECT_FALSE(spark);
}

TEST_F(SpawnManagerTest, ParticlesEffectSpawnsAtTheObjectAndIsHandedBack) {
    SceneObject* particles = Template("Puff");
    SceneObject* target = SceneObject::Create("target");
    target->transform().SetPosition({7, 0, 0});
    // The effect is added to a request that has already been carried out, so it applies at once
    // and the puff can be looked for without a frame in between.
    manager.EnableImmediately(target)->Effect_Particles(particles, 0.1f);
    std::vector<SceneObject*> puffs = ActiveRoots("Puff");
    ASSERT_EQ(puffs.size(), 1u);
    EXPECT_EQ(puffs[0]->transform().position(), Vector3(7, 0, 0));
    for (int i = 0; i < 10; ++i) FrameLoop::Step(Frame);
    // The raw pointer is still read after the 0.1 s have run out because the puff is switched off
    // and kept, not destroyed.
    EXPECT_FALSE(puffs[0]->activeInHierarchy());
}

TEST_F(SpawnManagerTest, DisableMouseEventsClearsTheCamerasEventMask) {
    SceneObject* withCamera = SceneObject::Create("camera");
    Camera* camera = withCamera->AddComponent<Camera>();
    // The camera is added first, since the mask is expected to be zero as soon as this component
    // has been added.
    withCamera->AddComponent<Verrin::Scene::DisableMouseEvents>();
    EXPECT_EQ(camera->eventMask(), 0);
    SceneObject::Create("plain")->AddComponent<Verrin::Scene::DisableMouseEvents>(); // no camera: nothing
}

TEST_F(SpawnManagerTest, GetTransformPicksTheRigPartBySource) {
    using Verrin::Input::InputSource;
    using Verrin::Scene::Extensions;
    using Verrin::Scene::User::UserInfo;
    UserInfo user;
    EXPECT_EQ(Extensions::GetTransform(user, InputSource::Head), nullptr); // not loaded

    SceneObject* root = SceneObject::Create("Rig");
    // The rig root stays at the origin, so the local positions given to its parts are also the
    // world positions compared below.
    SceneObject* head = SceneObject::Create("Head", &root->transform());
    head->transform().SetLocalPosition({0, 1.6f, 0});
    SceneObject* hands[2] = {SceneObject::Create("Left", &root->transform()), SceneObject::Create("Right", &root->transform())};
    hands[0]->transform().SetLocalPosition({-1, 1, 0});
    hands[1]->transform().SetLocalPosition({1, 1, 0});
    user.SetRootTransform(&root->transform());
    // Passes the hand's own transform for all four transform arguments, so the expected position
    // is the same whichever of them the lookup uses.
    auto hand = [&](int i) {
        Transform& t = hands[i]->transform();
        return std::make_unique<UserInfo::UserHand>(user, i == 0 ? InputSource::LeftHand : InputSource::RightHand,
                                                    *hands[i], t, t, t, t, nullptr);
    };
    user.SetReferences(std::make_unique<UserInfo::UserHead>(user, *head, head->AddComponent<Camera>()), hand(0), hand(1));

    EXPECT_EQ(Extensions::GetTransform(user, InputSource::LeftHand)->position(), Vector3(-1, 1, 0));
    EXPECT_EQ(Extensions::GetTransform(user, InputSource::RightHand)->position(), Vector3(1, 1, 0));
    EXPECT_EQ(Extensions::GetTransform(user, InputSource::Head)->position(), Vector3(0, 1.6f, 0));
    // Compared by address: Any gives the user's own transform itself, while None gives null even
    // for a loaded user.
    EXPECT_EQ(Extensions::GetTransform(user, InputSource::Any), &user.Transform());
    EXPECT_EQ(Extensions::GetTransform(user, InputSource::None), nullptr);
}

} // namespace SpawnManagerTests
