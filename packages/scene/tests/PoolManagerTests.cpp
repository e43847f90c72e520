/*
 * Spawns objects from templates through PoolManager, or through a PrefabPool built directly, and
 * checks what comes out, what is kept for reuse and what is destroyed. A new instance is made
 * under its parent, wired and injected before Awake, and told of its spawn if callbacks are asked
 * for. A despawn hides it under a shared inactive holder, from which the next spawn of the same
 * template takes it back. The components here write to one shared call record that Take() hands
 * over for comparison, so a test has to take earlier entries before it checks later ones. The
 * fixture binds a Service in the scene's context first, because spawning draws on that context.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PoolTestSupport.h"
#include "engine/core/Handle.h"
#include "engine/di/DiException.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Transform.h"
#include "packages/common/wiring/GetComponentAttribute.h"
#include "packages/common/scene-objects/IDespawnable.h"
#include "packages/common/wiring/IInjectable.h"
#include "packages/common/scene-objects/ISpawnable.h"
#include "packages/common/scene-objects/PoolManagerBinding.h"
#include "packages/common/wiring/WiredComponent.h"
#include "packages/scene/PrefabPool.h"

namespace PoolManagerTests {

using namespace Engine;
using namespace PoolTest;
using Verrin::Common::IDespawnable;
using Verrin::Common::ISpawnable;
using Verrin::Common::PoolManagerBinding;
using Verrin::Scene::PoolManager;
using Verrin::Scene::PrefabPool;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Records the pool's callbacks as "<label>.OnSpawned(true)" and "<label>.OnDespawned".
struct Callbacks : SceneComponent, ISpawnable, IDespawnable {
    // The defaults allow the component to be made without arguments; tests pass a label to tell
    // several of them apart in the shared record.
    explicit Callbacks(std::string label = "C", bool fails = false) : label(std::move(label)), fails(fails) {}
    std::string label;
    bool fails;
    void OnSpawned(bool firstSpawn) override {
        Calls().push_back(label + ".OnSpawned(" + (firstSpawn ? "true" : "false") + ")");
        // Throws after recording, so the list shows that the failing callback was reached, and its
        // place in the order.
        if (fails) throw InvalidOperationException(label + " failed");
    }
    void OnDespawned() override {
        Calls().push_back(label + ".OnDespawned");
        if (fails) throw InvalidOperationException(label + " failed");
    }
};

// Spawns another template from its spawn callback.
struct SpawnsAnother : SceneComponent, ISpawnable {
    // Set on the template's component and carried over to the instances made from it. It points at
    // another template's root, not at a spawned object.
    const SceneObject* other = nullptr;
    void OnSpawned(bool) override {
        Calls().push_back("SpawnsAnother.OnSpawned");
        // Runs to its end inside this callback, so the other instance's records come before those
        // of later components on this object.
        PoolManager::Spawn(other, nullptr, true);
    }
};

struct Hand : SceneComponent {
    explicit Hand(std::string label = {}) : label(std::move(label)) {}
    std::string label;
};
// Carries no data; its presence on a child is what the wiring looks for.
struct Part : SceneComponent {};

class Wired : public Verrin::Common::WiredComponent<Wired> {
public:
    static constexpr auto Wiring() {
        using namespace Verrin::Common;
        // One field is searched for upwards and the other downwards. A change of parent can thus
        // alter `hand`, while `part` moves along with the object.
        return WireFields(GetComponentInParentsAttribute(&Wired::hand), GetComponentInChildrenAttribute(&Wired::part));
    }
    Handle<Hand> hand;
    Handle<Part> part;
    // Written in Awake and not by the wiring, so it keeps the state found at creation even after a
    // later wiring fills the fields again.
    bool wiredAtAwake = false;
    void Awake() override { wiredAtAwake = hand && part; }
};

struct Service {
    // Tells the containers apart: "level" or "tower" shows which scene's binding was used.
    std::string name;
};
// Is not bound in any container here, so asking for it as a required member makes the injection
// fail.
struct Missing {};

class Injected : public SceneComponent, public Verrin::Common::IInjectable {
public:
    void InjectMembers(DI::Injector& in) override {
        // The service is required and a missing one throws. The binding is asked for as optional,
        // so a test has to check that pointer itself.
        in(service);
        in.Optional(binding);
    }
    std::shared_ptr<Service> service;
    std::shared_ptr<PoolManagerBinding> binding;
    bool injectedAtAwake = false;
    void Awake() override { injectedAtAwake = service != nullptr; }
};

class NeedsMissing : public SceneComponent, public Verrin::Common::IInjectable {
public:
    void InjectMembers(DI::Injector& in) override { in(missing); }
    std::shared_ptr<Missing> missing;
};

class PoolManagerTest : public PoolFixture {
protected:
    void SetUp() override {
        PoolFixture::SetUp();
        ComponentTypes::Register<Callbacks>();
        ComponentTypes::Register<SpawnsAnother>();
        ComponentTypes::Register<Hand>();
        ComponentTypes::Register<Part>();
        ComponentTypes::Register<Wired>();
        ComponentTypes::Register<Injected>();
        ComponentTypes::Register<NeedsMissing>();
        context = AddSceneContext();
        // Bound in the scene's own container, so an instance that receives "level" shows that its
        // child container reaches the bindings of the scene.
        context->Container().Bind<Service>().FromInstance(Service{"level"});
        parent = SceneObject::Create("parent");
        // Position and rotation both differ from the defaults, so an instance left at the origin
        // or unrotated would be noticed.
        parent->transform().SetPositionAndRotation({5, 0, 0}, Quaternion::Euler({0, 90, 0}));
    }

    static const SceneObject* Template(const std::string& name) { return &ObjectTemplate::Create(name)->root(); }
    // Asking for the holder creates it if there is none yet, so the checks that count its children
    // also work before anything has been pooled.
    static SceneObject& Holder() { return PrefabPool::GetOrCreateInactivePrefabParent(); }

    std::shared_ptr<DI::SceneContext> context;
    SceneObject* parent = nullptr;
};

} // namespace

TEST_F(PoolManagerTest, NewInstancesAreNumberedPerPoolAndPlacedAtTheParentsPose) {
    ObjectTemplate* bolt = ObjectTemplate::Create("Bolt");
    // Gives the template a placement of its own, which must not come through: the instances are
    // expected at (5, 0, 0), the parent's position, and not shifted by (1, 2, 3).
    bolt->root().transform().SetLocalPosition({1, 2, 3});
    const SceneObject* ember = Template("Ember");

    std::vector<std::string> names;
    for (int i = 0; i < 3; ++i) {
        SceneObject* made = PoolManager::Spawn(&bolt->root(), &parent->transform(), true);
        names.push_back(made->name());
        EXPECT_EQ(made->parent(), parent);
        EXPECT_TRUE(made->activeInHierarchy());
        EXPECT_EQ(made->transform().position(), Vector3(5, 0, 0));
        EXPECT_EQ(made->transform().rotation(), parent->transform().rotation());
    }
    // The second template has its own pool and so starts at 0 again, even after three bolts.
    names.push_back(PoolManager::Spawn(ember, &parent->transform(), true)->name());
    EXPECT_THAT(names, ElementsAre("Bolt(0)", "Bolt(1)", "Bolt(2)", "Ember(0)"));
}

TEST_F(PoolManagerTest, ADespawnedInstanceIsKeptHiddenAndHandedOutAgainLastInFirstOut) {
    const SceneObject* bolt = Template("Bolt");
    SceneObject* a = PoolManager::Spawn(bolt, &parent->transform(), true);
    SceneObject* b = PoolManager::Spawn(bolt, &parent->transform(), true);

    PoolManager::Despawn(a, true);
    PoolManager::Despawn(b, true);
    // Switched off, hidden from the hierarchy and moved under the holder: the loop checks these
    // for both instances, since reuse has to undo all three.
    for (SceneObject* idle : {a, b}) {
        EXPECT_FALSE(idle->activeSelf());
        EXPECT_TRUE(HasFlag(idle->hideFlags(), HideFlags::HideInHierarchy));
        EXPECT_EQ(idle->parent(), &Holder());
        EXPECT_EQ(idle->transform().position(), Vector3(5, 0, 0)); // world placement kept
    }
    EXPECT_EQ(Holder().name(), "_PrefabPoolParent");
    EXPECT_FALSE(Holder().activeSelf());
    EXPECT_TRUE(HasFlag(Holder().hideFlags(), HideFlags::HideInHierarchy));

    SceneObject* other = SceneObject::Create("other");
    other->transform().SetPosition({0, 7, 0});
    // b was returned after a, so it is handed out first. It keeps the name it was made with, while
    // parent, position and flags are renewed.
    EXPECT_EQ(PoolManager::Spawn(bolt, &other->transform(), true), b);
    EXPECT_EQ(PoolManager::Spawn(bolt, &other->transform(), true), a);
    EXPECT_EQ(b->name(), "Bolt(1)");
    EXPECT_EQ(b->parent(), other);
    EXPECT_TRUE(b->activeInHierarchy());
    EXPECT_FALSE(HasFlag(b->hideFlags(), HideFlags::HideInHierarchy));
    EXPECT_EQ(b->transform().position(), Vector3(0, 7, 0));
    // A third spawn makes a new instance again.
    EXPECT_EQ(PoolManager::Spawn(bolt, &other->transform(), true)->name(), "Bolt(2)");
}

TEST_F(PoolManagerTest, AReusedInstanceHasItsVelocitiesZeroedAndKeepsItsWorldScale) {
    ObjectTemplate* ball = ObjectTemplate::Create("Ball");
    ball->root().AddComponent<RigidBody>();
    SceneObject* inner = SceneObject::Create("inner", &ball->root().transform());
    inner->AddComponent<RigidBody>();
    // Switched off to make sure that bodies on inactive children are reset too; the search below
    // includes them by passing true.
    inner->SetActive(false);

    SceneObject* made = PoolManager::Spawn(&ball->root(), &parent->transform(), true);
    std::vector<RigidBody*> bodies;
    made->GetComponentsInChildren(bodies, true);
    ASSERT_EQ(bodies.size(), 2u);
    for (RigidBody* body : bodies) {
        // The velocities are set before the despawn and read after the reuse. The loop covers both
        // bodies, so zeroing just the root's would fail on the inner one.
        body->SetVelocity({1, 2, 3});
        body->SetAngularVelocity({0, 1, 0});
    }
    PoolManager::Despawn(made, true);

    SceneObject* scaled = SceneObject::Create("scaled");
    scaled->transform().SetLocalScale({2, 2, 2});
    // The only idle instance is reused here. The spawn at the end of the test therefore finds the
    // pool empty and has to make a new one, which takes on the parent's scale of 2.
    ASSERT_EQ(PoolManager::Spawn(&ball->root(), &scaled->transform(), true), made);
    for (RigidBody* body : bodies) {
        EXPECT_EQ(body->velocity(), Vector3::zero());
        EXPECT_EQ(body->angularVelocity(), Vector3::zero());
    }
    // Re-parented keeping its world placement, unlike a new instance made under the parent.
    EXPECT_EQ(made->transform().lossyScale(), Vector3::one());
    EXPECT_EQ(PoolManager::Spawn(&ball->root(), &scaled->transform(), true)->transform().lossyScale(), Vector3(2, 2, 2));
}

TEST_F(PoolManagerTest, APoolKeepsAtMostEightIdleInstances) {
    const SceneObject* bolt = Template("Bolt");
    std::vector<Handle<SceneObject>> made;
    // All nine are handed out before the first comes back, so nine separate instances exist and
    // the last return meets a full pool.
    for (int i = 0; i < 9; ++i) made.emplace_back(PoolManager::Spawn(bolt, &parent->transform(), false));
    for (auto& h : made) PoolManager::Despawn(h.Get(), false);

    EXPECT_EQ(PrefabPool::MAX_POOL_SIZE, 8);
    EXPECT_EQ(Holder().childCount(), 8u);
    // The ninth return finds eight idle instances and is marked for destruction. It still exists
    // until the frame ends, so the handle is checked for null only after EndFrame.
    EXPECT_TRUE(made[8]->IsDestroyPending());
    EndFrame();
    EXPECT_TRUE(made[8].IsNull());
    EXPECT_FALSE(made[7].IsNull());
}

TEST_F(PoolManagerTest, AnObjectAPoolDidNotHandOutIsRefusedByThePoolAndDestroyedByTheManager) {
    const SceneObject* bolt = Template("Bolt");
    // Built directly, so it is separate from the pool that the manager keeps for the same
    // template. An instance of one is a stranger to the other.
    PrefabPool pool(*bolt, PoolManager::Instantiator());
    SceneObject* foreign = SceneObject::Create("foreign", &parent->transform());
    SceneObject* fromManager = PoolManager::Spawn(bolt, &parent->transform(), true);

    EXPECT_FALSE(pool.Despawn(foreign, true));
    EXPECT_FALSE(pool.Despawn(fromManager, true)); // another pool's
    EXPECT_FALSE(pool.Despawn(nullptr, true));
    // A refused object is left exactly as it was, still active and under its parent.
    EXPECT_TRUE(foreign->activeSelf());
    EXPECT_EQ(foreign->parent(), parent);

    SceneObject* own = pool.Spawn(Vector3::zero(), Quaternion::identity(), nullptr, true);
    EXPECT_TRUE(pool.Despawn(own, true));
    // Accepting the second return would put the same object in the idle list twice, and two later
    // spawns would then share it.
    EXPECT_FALSE(pool.Despawn(own, true)); // idle now, not handed out
    EXPECT_FALSE(own->IsDestroyPending());

    // Taken before the despawn, because the destruction at the frame's end would leave the plain
    // pointer dangling.
    Handle<SceneObject> stray(foreign);
    PoolManager::Despawn(foreign, true);
    EndFrame();
    EXPECT_TRUE(stray.IsNull());
    PoolManager::Despawn(nullptr, true); // nothing to do
}

TEST_F(PoolManagerTest, WithoutASceneInjectionContextNothingIsSpawned) {
    Verrin::Scene::SceneContextRegistry::Clear();
    const SceneObject* bolt = Template("Bolt");
    // Counted before the attempts, so an object left at the scene root by a failed spawn would
    // show as a difference.
    const std::size_t roots = SceneManager::GetActiveScene()->rootCount();

    EXPECT_THROW(PoolManager::SpawnWithoutPool(bolt, &parent->transform()), InvalidOperationException);
    EXPECT_THROW(PoolManager::Spawn(bolt, &parent->transform(), true), InvalidOperationException);
    EXPECT_EQ(parent->childCount(), 0u);
    EXPECT_EQ(SceneManager::GetActiveScene()->rootCount(), roots);

    // The context is still absent here, yet the null template is what gets reported, so that check
    // comes before the one for the context.
    EXPECT_THROW(PoolManager::Spawn(nullptr, &parent->transform(), true), ArgumentNullException);
    EXPECT_THROW(PoolManager::SpawnWithoutPool(nullptr, nullptr), ArgumentNullException);
}

TEST_F(PoolManagerTest, SpawnAndDespawnCallbacksRunOnlyWhenAskedFor) {
    ObjectTemplate* bolt = ObjectTemplate::Create("Bolt");
    bolt->root().AddComponent<Callbacks>("root");
    SceneObject::Create("child", &bolt->root().transform())->AddComponent<Callbacks>("child");
    SceneObject* off = SceneObject::Create("off", &bolt->root().transform());
    off->AddComponent<Callbacks>("off");
    // The inactive child must not add a record to the lists below.
    off->SetActive(false);

    // Spawning and despawning without callbacks leaves the record empty and the first spawn
    // unused, so the next spawn of this instance still passes true.
    SceneObject* made = PoolManager::Spawn(&bolt->root(), &parent->transform(), false);
    PoolManager::Despawn(made, false);
    EXPECT_THAT(Take(), IsEmpty());

    // A spawn without callbacks does not use up the first spawn; inactive objects are not told.
    ASSERT_EQ(PoolManager::Spawn(&bolt->root(), &parent->transform(), true), made);
    // The root is told before its child, and the despawn keeps the same order.
    EXPECT_THAT(Take(), ElementsAre("root.OnSpawned(true)", "child.OnSpawned(true)"));
    PoolManager::Despawn(made, true);
    EXPECT_THAT(Take(), ElementsAre("root.OnDespawned", "child.OnDespawned"));
    PoolManager::Spawn(&bolt->root(), &parent->transform(), true);
    EXPECT_THAT(Take(), ElementsAre("root.OnSpawned(false)", "child.OnSpawned(false)"));
}

TEST_F(PoolManagerTest, AFailingCallbackIsLoggedAndTheOthersStillRun) {
    ObjectTemplate* bolt = ObjectTemplate::Create("Bolt");
    // The failing component is added first, so the second one runs only if the exception is caught
    // for each callback and not around the whole round.
    bolt->root().AddComponent<Callbacks>("first", true);
    bolt->root().AddComponent<Callbacks>("second");

    LogCapture log;
    SceneObject* made = PoolManager::Spawn(&bolt->root(), &parent->transform(), true);
    PoolManager::Despawn(made, true);
    EXPECT_THAT(Take(), ElementsAre("first.OnSpawned(true)", "second.OnSpawned(true)", "first.OnDespawned",
                                    "second.OnDespawned"));
    // One exception from the spawn and one from the despawn. Neither reaches the caller, and the
    // instance is pooled as usual.
    EXPECT_EQ(log.Count(LogType::Exception), 2u);
    EXPECT_EQ(made->parent(), &Holder()); // still pooled
}

TEST_F(PoolManagerTest, CallbacksMaySpawnOtherPooledInstances) {
    ObjectTemplate* spark = ObjectTemplate::Create("Spark");
    spark->root().AddComponent<Callbacks>("spark");
    ObjectTemplate* bolt = ObjectTemplate::Create("Bolt");
    bolt->root().AddComponent<SpawnsAnother>()->other = &spark->root();
    bolt->root().AddComponent<Callbacks>("bolt");

    PoolManager::Spawn(&bolt->root(), &parent->transform(), true);
    // The spark's record lies between the two of the bolt, because the nested spawn finishes
    // before the bolt's second component is called.
    EXPECT_THAT(Take(), ElementsAre("SpawnsAnother.OnSpawned", "spark.OnSpawned(true)", "bolt.OnSpawned(true)"));
}

TEST_F(PoolManagerTest, WiringRunsBeforeAwakeAtCreationAndAgainOnReuseWithCallbacks) {
    // The two parents carry hands with different labels, so the label found shows under which
    // parent the wiring last ran.
    parent->AddComponent<Hand>("left");
    SceneObject* right = SceneObject::Create("right");
    right->AddComponent<Hand>("right");
    ObjectTemplate* orb = ObjectTemplate::Create("Orb");
    orb->root().AddComponent<Wired>();
    SceneObject::Create("part", &orb->root().transform())->AddComponent<Part>();

    // No callbacks are asked for, yet the fields are filled in time for Awake, since wiring at
    // creation does not depend on that argument.
    SceneObject* made = PoolManager::Spawn(&orb->root(), &parent->transform(), false);
    auto* wired = made->GetComponent<Wired>();
    EXPECT_TRUE(wired->wiredAtAwake);
    EXPECT_EQ(wired->hand->label, "left");

    // Without callbacks a reused instance keeps what it found before.
    PoolManager::Despawn(made, false);
    PoolManager::Spawn(&orb->root(), &right->transform(), false);
    EXPECT_EQ(wired->hand->label, "left");

    // With callbacks it is wired again under its new parent, before it is switched on; its own
    // children are still found although the object was off while it was wired.
    PoolManager::Despawn(made, false);
    // This time callbacks are requested, and the same instance under the same parent as before now
    // finds "right" where it had kept "left".
    PoolManager::Spawn(&orb->root(), &right->transform(), true);
    EXPECT_EQ(wired->hand->label, "right");
    EXPECT_FALSE(wired->part.IsNull());
}

TEST_F(PoolManagerTest, InstancesAreInjectedBeforeAwakeFromAChildContainerWithThePoolsBinding) {
    ObjectTemplate* orb = ObjectTemplate::Create("Orb");
    orb->root().AddComponent<Injected>();
    SceneObject* off = SceneObject::Create("off", &orb->root().transform());
    // Injection has to reach components on inactive children as well, so the search below includes
    // them and expects two.
    off->AddComponent<Injected>();
    off->SetActive(false);

    SceneObject* pooled = PoolManager::Spawn(&orb->root(), &parent->transform(), false);
    // An instance made without a pool is injected in the same way but not numbered; it gets the
    // "(Clone)" suffix.
    SceneObject* plain = PoolManager::SpawnWithoutPool(&orb->root(), &parent->transform());
    EXPECT_EQ(plain->name(), "Orb(Clone)");
    EXPECT_EQ(plain->parent(), parent);
    for (SceneObject* made : {pooled, plain}) {
        std::vector<Injected*> injected;
        made->GetComponentsInChildren(injected, true);
        ASSERT_EQ(injected.size(), 2u);
        for (Injected* c : injected) {
            EXPECT_EQ(c->service->name, "level");
            EXPECT_NE(c->binding, nullptr);
        }
        // Checked for the active root only. The child is switched off, so nothing is claimed about
        // its Awake.
        EXPECT_TRUE(injected[0]->injectedAtAwake);
    }
    // The pool's binding lives in the child container alone; the scene's container must not gain
    // it from a spawn.
    EXPECT_FALSE(context->Container().HasBinding<PoolManagerBinding>());
}

TEST_F(PoolManagerTest, TheChildContainerFollowsTheSceneThatIsLoaded) {
    ObjectTemplate* orb = ObjectTemplate::Create("Orb");
    orb->root().AddComponent<Injected>();
    // Makes the manager use the first scene's container once, so that a container kept beyond the
    // scene change would still give "level" below.
    EXPECT_EQ(PoolManager::SpawnWithoutPool(&orb->root(), nullptr)->GetComponent<Injected>()->service->name, "level");

    SceneManager::RegisterScene("Tower", [](Scene&) {});
    ASSERT_TRUE(SceneManager::LoadScene("Tower"));
    auto tower = AddSceneContext();
    // The new scene has a context and a binding of its own, and the spawn that follows has to draw
    // on these.
    tower->Container().Bind<Service>().FromInstance(Service{"tower"});
    SceneObject* made = PoolManager::SpawnWithoutPool(&orb->root(), nullptr);
    EXPECT_EQ(made->GetComponent<Injected>()->service->name, "tower");
    EXPECT_EQ(made->scene(), SceneManager::GetActiveScene());
}

TEST_F(PoolManagerTest, AFailedInjectionLeavesNoHalfMadeObject) {
    ObjectTemplate* orb = ObjectTemplate::Create("Orb");
    orb->root().AddComponent<NeedsMissing>();
    EXPECT_THROW(PoolManager::Spawn(&orb->root(), &parent->transform(), true), DI::MissingBindingException);
    // Gives a destruction left pending by the failure time to finish, so the counts that follow
    // see what really remains under the parent and in the holder.
    EndFrame();
    EXPECT_EQ(parent->childCount(), 0u);
    EXPECT_EQ(Holder().childCount(), 0u);
}

TEST_F(PoolManagerTest, WithoutAParentTheInstanceIsPlacedAtTheSceneRootAtTheOrigin) {
    ObjectTemplate* bolt = ObjectTemplate::Create("Bolt");
    // An offset on the template that the instance must not keep, since a spawn without a parent is
    // expected at zero.
    bolt->root().transform().SetLocalPosition({1, 2, 3});
    SceneObject* made = PoolManager::Spawn(&bolt->root(), nullptr, true);
    EXPECT_EQ(made->parent(), nullptr);
    EXPECT_EQ(made->scene(), SceneManager::GetActiveScene());
    EXPECT_EQ(made->transform().position(), Vector3::zero());

    // Moves the instance before it is pooled. A despawn keeps the world position, so the reuse
    // itself has to bring it back to the origin.
    made->transform().SetPosition({4, 4, 4});
    PoolManager::Despawn(made, true);
    ASSERT_EQ(PoolManager::Spawn(&bolt->root(), nullptr, true), made);
    EXPECT_EQ(made->parent(), nullptr);
    EXPECT_EQ(made->transform().position(), Vector3::zero());
}

TEST_F(PoolManagerTest, WhileQuittingADespawnOnlyForgetsTheInstance) {
    ObjectTemplate* bolt = ObjectTemplate::Create("Bolt");
    bolt->root().AddComponent<Callbacks>("root");
    PrefabPool pool(bolt->root(), PoolManager::Instantiator());
    SceneObject* made = pool.Spawn(Vector3::zero(), Quaternion::identity(), &parent->transform(), true);
    // Discards the record of the spawn, so that an empty list after the despawn means that no
    // despawn callback ran.
    Take();

    Application::Quit();
    // The pool still reports success and drops the instance from its active list, but it does not
    // hide, move or notify it. The object stays active under its parent.
    EXPECT_TRUE(pool.Despawn(made, true));
    EXPECT_THAT(Take(), IsEmpty());
    EXPECT_TRUE(made->activeSelf());
    EXPECT_EQ(made->parent(), parent);
    EXPECT_THAT(pool.ActiveObjects(), IsEmpty());
}

} // namespace PoolManagerTests
