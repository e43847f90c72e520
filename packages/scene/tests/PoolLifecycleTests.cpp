// Pool sizes, warming, delayed despawns, nested callbacks, set-up of new instances and restoring.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PoolTestSupport.h"
#include "engine/core/EngineState.h"
#include "engine/core/Handle.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Transform.h"
#include "packages/common/scene-objects/IDespawnable.h"
#include "packages/common/scene-objects/ISpawnable.h"
#include "packages/common/timing/DelayedInvoke.h"
#include "packages/common/timing/LoadTimeHooks.h"
#include "packages/common/timing/VerrinTime.h"
#include "packages/scene/IPoolableInitialization.h"
#include "packages/scene/PrefabPool.h"
#include "packages/scene/RestoreHierarchy.h"

namespace PoolLifecycleTests {

using namespace Engine;
using namespace PoolTest;
using Verrin::Scene::PoolManager;
using Verrin::Scene::PrefabPool;
using ::testing::ElementsAre;

namespace {

// Writes down what the pool claims about the spawn, so the order of "first" and "again" shows when
// the first spawn was used up.
struct Spawned : SceneComponent, Verrin::Common::ISpawnable {
    void OnSpawned(bool firstSpawn) override { Calls().push_back(firstSpawn ? "first" : "again"); }
};

struct Initialized : SceneComponent, Verrin::Scene::IPoolableInitialization {
    // Counts calls on the instance itself, so a second set-up on reuse would show as 2.
    int count = 0;
    void Initialize() override { ++count; }
};

// From its despawn callback: despawns a sibling instance and spawns a fresh one of another template.
struct Nests : SceneComponent, Verrin::Common::ISpawnable, Verrin::Common::IDespawnable {
    // An unset sibling and an unset `other` make the despawn callback record and do nothing more.
    // That ends the nesting: the sibling despawned from here has neither set.
    Handle<SceneObject> sibling;
    const SceneObject* other = nullptr;
    Handle<SceneObject> made;
    void OnSpawned(bool) override { Calls().push_back(sceneObject().name() + ".spawned"); }
    void OnDespawned() override {
        Calls().push_back(sceneObject().name() + ".despawned");
        // The nested despawn asks for callbacks too, so the sibling's record is written before the
        // spawn on the next line adds its own.
        if (SceneObject* s = sibling.Get()) PoolManager::Despawn(s, true);
        if (other != nullptr) made = PoolManager::Spawn(other, true);
    }
};

class PoolLifecycleTest : public PoolFixture {
protected:
    void SetUp() override {
        PoolFixture::SetUp();
        ComponentTypes::Register<Spawned>();
        ComponentTypes::Register<Initialized>();
        ComponentTypes::Register<Nests>();
        // The timers run on the routine host the game's load-time hooks set up.
        Verrin::Common::RegisterLoadTimeHooks();
        Application::Boot("Level");
        // Spawning needs an injection context for the scene and throws without one.
        AddSceneContext();
    }
    void TearDown() override {
        // The pause is static and would outlast a test that left it on, stopping the scaled timers
        // of the next one.
        Verrin::Common::VerrinTime::SetPause(false);
        PoolFixture::TearDown();
    }
    static SceneObject* Template(const std::string& name) { return &ObjectTemplate::Create(name)->root(); }
    // One EndFrame advances 0.02 s, so five of them make 0.1 s.
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) EndFrame();
    }
};

TEST_F(PoolLifecycleTest, PrewarmNamesItsInstancesAndSetsTheLimitASmallerOneShrinksThePool) {
    SceneObject* prefab = Template("Spark");
    // Twenty is above the default limit of eight, so full preloading is possible only if the call
    // raises the limit as well.
    PrefabPool* pool = PoolManager::Prewarm(prefab, 20);
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->MaxPoolSize(), 20);
    EXPECT_EQ(pool->PooledCount(), 20);
    std::vector<std::string> names;
    // Idle instances hang under one holder shared by the pools. Nothing else has been pooled yet,
    // so its children are exactly this pool's twenty, in the order they were made.
    Transform& holder = PrefabPool::GetOrCreateInactivePrefabParent().transform();
    for (std::size_t i = 0; i < holder.childCount(); ++i) names.push_back(holder.GetChild(i).sceneObject().name());
    ASSERT_EQ(names.size(), 20u);
    EXPECT_EQ(names.front(), "Spark(0)");
    EXPECT_EQ(names.back(), "Spark(19)");

    // The same pool is returned, now with the smaller limit, and 15 of its 20 idle instances are
    // given up at once in the count.
    EXPECT_EQ(PoolManager::Prewarm(prefab, 5), pool);
    EXPECT_EQ(pool->MaxPoolSize(), 5);
    EXPECT_EQ(pool->PooledCount(), 5);
    // The surplus objects leave the scene at the end of the frame, so the holder's children are
    // counted only after it.
    EndFrame();
    EXPECT_EQ(PrefabPool::GetOrCreateInactivePrefabParent().transform().childCount(), 5u);

    // No size given keeps 8; a preload above the limit raises it.
    SceneObject* other = Template("Other");
    EXPECT_EQ(PoolManager::GetOrCreatePool(other, -1, -1)->MaxPoolSize(), PrefabPool::MAX_POOL_SIZE);
    // The limit asked for is 4 and the preload 6; the pool ends up with 6, so that it can keep
    // what it preloads.
    EXPECT_EQ(PoolManager::GetOrCreatePool(Template("Third"), 4, 6)->MaxPoolSize(), 6);
    // A null template gives no pool here and does not throw, unlike a spawn from a null template.
    EXPECT_EQ(PoolManager::GetOrCreatePool(nullptr, 4, 4), nullptr);
}

TEST_F(PoolLifecycleTest, NewInstancesAreSetUpOnceAndOnlyCallbackSpawnsUseUpTheFirstSpawn) {
    SceneObject* prefab = Template("Prop");
    prefab->AddComponent<Initialized>();
    prefab->AddComponent<Spawned>();
    PrefabPool* pool = PoolManager::GetOrCreatePool(prefab, -1, -1);

    // Set-up belongs to the creation and runs even though this spawn asks for no callbacks. The
    // spawn callback stays silent, so the next spawn of the same instance still reports "first".
    SceneObject* a = pool->Spawn(false);
    EXPECT_EQ(a->GetComponent<Initialized>()->count, 1);
    EXPECT_TRUE(pool->Despawn(a, false));
    EXPECT_EQ(pool->Spawn(true), a);
    EXPECT_TRUE(pool->Despawn(a, true));
    EXPECT_EQ(pool->Spawn(true), a);
    // Three spawns of one instance have left the count at 1, since reuse does not set it up again.
    EXPECT_EQ(a->GetComponent<Initialized>()->count, 1);
    EXPECT_THAT(Take(), ElementsAre("first", "again"));
}

TEST_F(PoolLifecycleTest, ADelayedDespawnIsReplacedByANewDelayAndCancelledByADirectDespawn) {
    SceneObject* prefab = Template("Bolt");
    PrefabPool* pool = PoolManager::GetOrCreatePool(prefab, -1, -1);
    Handle<SceneObject> a = pool->Spawn(false);

    // Alone, this delay would end after three frames. At 0.1 s the instance is still active, which
    // shows that the 0.2 s timer took its place. After 11 frames (0.22 s) that one has fired.
    EXPECT_TRUE(pool->DespawnWithDelayScaled(a.Get(), 0.05f, false));
    EXPECT_TRUE(pool->DespawnWithDelayScaled(a.Get(), 0.2f, false)); // replaces, not added
    Frames(5);                                                       // 0.1 s
    EXPECT_TRUE(a->activeSelf());
    Frames(6);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_TRUE(pool->ActiveObjects().empty());

    // A direct despawn drops the pending timer, so the next use of the instance is not cut short.
    EXPECT_EQ(pool->Spawn(false), a.Get());
    EXPECT_TRUE(pool->DespawnWithDelayScaled(a.Get(), 0.05f, false));
    // Returns the instance while its 0.05 s timer is pending. The next spawn hands out the same
    // instance, and a timer left running would switch it off within the ten frames that follow.
    EXPECT_TRUE(pool->Despawn(a.Get(), false));
    EXPECT_EQ(pool->Spawn(false), a.Get());
    Frames(10);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(pool->ActiveObjects().size(), 1u);

    // Only handed-out instances take a timer.
    SceneObject* stranger = SceneObject::Create("stranger");
    // The pool refuses the request and reports false, because it keeps timers only for instances
    // on its own active list.
    EXPECT_FALSE(pool->DespawnWithDelayScaled(stranger, 0.1f, false));
}

TEST_F(PoolLifecycleTest, TheScaledDelayWaitsOutAPauseTheIgnorePauseDelayDoesNot) {
    SceneObject* prefab = Template("Tick");
    PrefabPool* pool = PoolManager::GetOrCreatePool(prefab, -1, -1);
    Handle<SceneObject> scaled = pool->Spawn(false);
    Handle<SceneObject> unscaled = pool->Spawn(false);
    EndFrame();
    Verrin::Common::VerrinTime::SetPause(true);
    // Both timers start during the pause with the same 0.1 s. In the ten paused frames (0.2 s)
    // only the one that ignores the pause runs out; the other still has its full delay left when
    // the pause ends.
    pool->DespawnWithDelayScaled(scaled.Get(), 0.1f, false);
    pool->DespawnWithDelayUnscaledIgnorePause(unscaled.Get(), 0.1f, false);
    Frames(10);
    EXPECT_TRUE(scaled->activeSelf());
    EXPECT_FALSE(unscaled->activeSelf());
    Verrin::Common::VerrinTime::SetPause(false);
    Frames(10);
    EXPECT_FALSE(scaled->activeSelf());
}

TEST_F(PoolLifecycleTest, ForgettingPoolsWithPendingTimersLeavesNoTimerBehindAndRestartsNumbering) {
    SceneObject* prefab = Template("Ember");
    Handle<SceneObject> a = PoolManager::Spawn(prefab, false);
    // Leaves a timer pending in the pool that the next line forgets.
    PoolManager::DespawnWithDelayScaled(a.Get(), 0.05f, false);
    PoolManager::ClearCache();
    Frames(10); // the forgotten pool's timer must not fire
    // Forgetting the pools does not touch instances already handed out, so the object stays active
    // and is simply no longer tracked.
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(PoolManager::Spawn(prefab, false)->name(), "Ember(0)");
}

// A free function, because Action::From is given its address; it shares the call record with the
// components above.
void MarkFired() { Calls().push_back("fired"); }

// Timer ids start again in a new run, so a pool of the last run that still named its timer would cancel
// the new run's timer of the same id when it goes.
TEST_F(PoolLifecycleTest, ThePoolsOfAReleasedRunCancelNoTimerOfTheNext) {
    Handle<SceneObject> a = PoolManager::Spawn(Template("Ember"), false);
    PoolManager::DespawnWithDelayScaled(a.Get(), 0.05f, false);
    // Ends the first run with a despawn timer still pending. The clock, scene and hooks have to be
    // set up again before the second run can boot.
    EngineState::Teardown();

    Time::SetClock(std::make_shared<ManualClock>());
    SceneManager::RegisterScene("Level", [](Scene&) {});
    Verrin::Common::RegisterLoadTimeHooks();
    Application::Boot("Level");
    // This is the timer at risk: the first one the test starts in the new run, as the despawn
    // timer was in the old one.
    Verrin::Common::DelayedInvoke::DelayScaled(Action::From(&MarkFired), 0.05f);
    // Clears the cache while the new timer is pending, which is when a pool left from the old run
    // would cancel it.
    PoolManager::ClearCache();
    Frames(10);
    EXPECT_THAT(Take(), ElementsAre("fired"));
}

TEST_F(PoolLifecycleTest, AnObjectNoPoolHandedOutIsDestroyedAfterTheDelay) {
    Handle<SceneObject> loose = SceneObject::Create("loose");
    // The manager accepts an object that no pool knows and destroys it when the delay ends, where
    // a pool itself would refuse the timer.
    PoolManager::DespawnWithDelayScaled(loose.Get(), 0.1f, true);
    EndFrame();
    EXPECT_FALSE(loose.IsNull());
    Frames(10);
    EXPECT_TRUE(loose.IsNull());
}

TEST_F(PoolLifecycleTest, DespawnCallbacksMaySpawnAndDespawnOtherInstances) {
    SceneObject* prefab = Template("Outer");
    prefab->AddComponent<Nests>();
    SceneObject* inner = Template("Inner");
    inner->AddComponent<Nests>();
    PrefabPool* pool = PoolManager::GetOrCreatePool(prefab, -1, -1);

    SceneObject* a = pool->Spawn(true);
    SceneObject* b = pool->Spawn(true);
    a->GetComponent<Nests>()->sibling = b;
    a->GetComponent<Nests>()->other = inner;
    // Drops the two spawn records, so the next check sees just what the despawn causes.
    Take();

    EXPECT_TRUE(pool->Despawn(a, true));
    // The callback of a runs while a is still being despawned: it returns b, then spawns from the
    // other template, and only afterwards is a put away.
    EXPECT_THAT(Take(), ElementsAre("Outer(0).despawned", "Outer(1).despawned", "Inner(0).spawned"));
    // The nested call removes b from the active list during the despawn of a. Both must be gone
    // from it, without one left behind or removed twice.
    EXPECT_TRUE(pool->ActiveObjects().empty());
    EXPECT_EQ(pool->PooledCount(), 2);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    SceneObject* made = a->GetComponent<Nests>()->made.Get();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->activeInHierarchy());
    // Last pooled first: b went back inside a's callback, before a.
    EXPECT_EQ(pool->Spawn(false), a);
    EXPECT_EQ(pool->Spawn(false), b);
}

TEST_F(PoolLifecycleTest, OldestFirstOperations) {
    PrefabPool* pool = PoolManager::GetOrCreatePool(Template("Label"), -1, -1);
    SceneObject* a = pool->Spawn(false);
    SceneObject* b = pool->Spawn(false);
    SceneObject* c = pool->Spawn(false);
    // Oldest means handed out first, so the answer moves from a to b to c as the instances in
    // front go.
    EXPECT_EQ(pool->GetOldest(), a);
    pool->DespawnOldest();
    EXPECT_EQ(pool->GetOldest(), b);
    // Destroys an instance the pool still counts as handed out. RemoveNullObjects then drops the
    // dead entry, so that c becomes the oldest.
    Object::DestroyImmediate(b);
    pool->RemoveNullObjects();
    EXPECT_EQ(pool->GetOldest(), c);
    pool->DespawnAll();
    EXPECT_EQ(pool->GetOldest(), nullptr);
    // The two are a and c; b was destroyed and never returned to the pool.
    EXPECT_EQ(pool->PooledCount(), 2);
}

TEST_F(PoolLifecycleTest, RestoreHierarchyPutsChildrenAndBodiesBackButLetsThePoolPlaceItsObject) {
    SceneObject* prefab = Template("Crate");
    prefab->AddComponent<Verrin::Scene::RestoreHierarchy>();
    SceneObject* lid = SceneObject::Create("Lid", &prefab->transform());
    lid->transform().SetLocalPosition({0, 1, 0});
    lid->AddComponent<RigidBody>();

    SceneObject* crate = PoolManager::Spawn(prefab, {1, 0, 0}, Quaternion::identity(), nullptr, true);
    // The lid is fetched while it is still a child. The references stay valid through the changes
    // below, because the lid is moved and switched off but not destroyed.
    Transform& lidT = crate->transform().GetChild(0);
    RigidBody* body = lidT.sceneObject().GetComponent<RigidBody>();
    // Taken right out of the crate, so restoring has to find the lid by what it remembered and not
    // by searching the crate's children.
    lidT.SetParent(nullptr, true);
    lidT.SetLocalPosition({9, 9, 9});
    body->SetIsKinematic(true);
    body->SetMass(7.0f);
    lidT.sceneObject().SetActive(false);

    PoolManager::Despawn(crate, true);
    EXPECT_EQ(lidT.parent(), &crate->transform());
    EXPECT_EQ(lidT.localPosition(), Vector3(0, 1, 0));
    EXPECT_TRUE(lidT.sceneObject().activeSelf());
    EXPECT_FALSE(body->isKinematic());
    // The template's body was left at its default mass, so 1 is the value to return to after the 7
    // set above.
    EXPECT_FLOAT_EQ(body->mass(), 1.0f);

    // The same crate comes back at the new position. Were its own placement restored like the
    // lid's, it would stand at x = 1 again.
    EXPECT_EQ(PoolManager::Spawn(prefab, {4, 0, 0}, Quaternion::identity(), nullptr, true), crate);
    EXPECT_EQ(crate->transform().position(), Vector3(4, 0, 0));
}

} // namespace

} // namespace PoolLifecycleTests
