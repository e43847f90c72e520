/*
 * Checks when components wake, start, run, are disabled and are destroyed, and in which order this
 * happens across objects. Most components here derive from Recorder and write "label.callback"
 * entries to a shared log. A test empties it with Take() after its setup and then compares the
 * complete list, so a missing, extra or misplaced callback fails. The destruction tests also hold
 * handles, which must turn null once their target is gone. Failures inside callbacks are read back
 * through a LogCapture.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "SceneTestSupport.h"
#include "engine/core/Handle.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace LifecycleTests {

using namespace Engine;
using namespace SceneTest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Lower execution orders run first, so this one precedes the other recorders whatever the order of
// creation.
struct Proxy : Recorder {
    static constexpr int ExecutionOrder = -100000;
    Proxy() : Recorder("Proxy") {}
};
// Declares no order of its own and is expected between Proxy and Late.
struct Plain : Recorder {
    Plain() : Recorder("Plain") {}
};
struct Late : Recorder {
    static constexpr int ExecutionOrder = 100;
    Late() : Recorder("Late") {}
};

// Adds a Recorder to its own object during its first Update.
struct Spawner : Recorder {
    Spawner() : Recorder("Spawner") {}
    bool spawned = false;
    void Update() override {
        Recorder::Update();
        // Without the flag, each frame would add another child.
        if (!spawned) {
            spawned = true;
            sceneObject().AddComponent<Recorder>("Child");
        }
    }
};

// Overrides nothing but Update and logs nothing itself, so the list holds only its neighbour's
// callbacks.
struct Thrower : SceneComponent {
    void Update() override { throw InvalidOperationException("boom"); }
};

class Lifecycle : public EngineFixture {};

// Types for the callbacks a type overrides.
struct NoCallbacks : SceneComponent {};
struct OnlyUpdate : SceneComponent {
    void Update() override {}
};
// A private override is still reached through a virtual call. Leaving it out of the mask would
// make the passes skip a callback that exists.
struct HiddenLateUpdate : SceneComponent {
private:
    void LateUpdate() override {}
};
// Overrides nothing itself; the override it inherits from OnlyUpdate must count as its own.
struct FromItsBase : OnlyUpdate {};
struct OverloadedUpdate : SceneComponent {
    // Hides the base Update() without overriding it. The mask is still expected to report Update,
    // so an overload of the same name leans towards being called rather than skipped.
    void Update(int) {}
};
struct Contacts : SceneComponent {
    void OnCollisionStay(const Collision&) override {}
    void OnTriggerExit(Collider&) override {}
};

// Starts are recorded; no frame callback is overridden.
struct StartOnly : SceneComponent {
    // Must be set before Start runs. AddsStartOnly sets it right after AddComponent, which is
    // early enough because Start waits for the next frame.
    std::vector<std::string>* log = nullptr;
    void Start() override { log->push_back("Start"); }
};
// Adds a StartOnly to its object during its first Update, then logs each Update.
struct AddsStartOnly : SceneComponent {
    std::vector<std::string> log;
    void Update() override {
        log.push_back("Update");
        // The size is 1 only in the first Update, after its own entry, so exactly one StartOnly is
        // added. It writes to this component's list, which has to outlive it.
        if (log.size() == 1) sceneObject().AddComponent<StartOnly>()->log = &log;
    }
};

TEST_F(Lifecycle, ATypeSaysWhichFrameAndContactCallbacksItOverrides) {
    namespace C = SceneCallbacks;
    const uint16_t none = 0;
    const struct {
        const ComponentTypeInfo& type;
        uint16_t expected;
    } cases[] = {
        {ComponentType<NoCallbacks>::Info(), none},
        {ComponentType<OnlyUpdate>::Info(), C::Update},
        {ComponentType<HiddenLateUpdate>::Info(), C::LateUpdate}, // not readable: taken as overridden
        {ComponentType<FromItsBase>::Info(), C::Update},
        {ComponentType<OverloadedUpdate>::Info(), C::Update},
        {ComponentType<Contacts>::Info(), static_cast<uint16_t>(C::CollisionStay | C::TriggerExit)},
        {ComponentType<Transform>::Info(), C::All}, // not a scene component
    };
    // The type name is printed on failure, since the masks alone would not tell which case went
    // wrong.
    for (const auto& c : cases) EXPECT_EQ(c.type.callbacks, c.expected) << c.type.name;
}

// A component with no frame callback of its own is skipped by the passes, but still starts before the
// frame after it was enabled.
TEST_F(Lifecycle, AComponentWithoutFrameCallbacksStillStartsInTheNextFrame) {
    AddsStartOnly* adder = nullptr;
    // The builder runs inside LoadScene, so `adder` is set once that returns. It captures a local
    // by reference, so the scene may only be loaded while this test body is running.
    SceneManager::RegisterScene("S", [&](Scene& scene) { adder = scene.CreateSceneObject("a")->AddComponent<AddsStartOnly>(); });
    ASSERT_TRUE(SceneManager::LoadScene("S"));
    Frames(1);
    EXPECT_THAT(adder->log, ElementsAre("Update"));
    Frames(1);
    // The component was added in the Update of frame one, after that frame's starts, so its Start
    // comes ahead of the second Update.
    EXPECT_THAT(adder->log, ElementsAre("Update", "Start", "Update"));
    Frames(1);
    // No second "Start": it runs once in a component's life.
    EXPECT_THAT(adder->log, ElementsAre("Update", "Start", "Update", "Update"));
}

TEST_F(Lifecycle, CallbacksRunInExecutionOrderAcrossTypes) {
    SceneManager::RegisterScene("S", [](Scene& scene) {
        // Created in the reverse of their execution order, on separate objects.
        scene.CreateSceneObject("c")->AddComponent<Late>();
        scene.CreateSceneObject("b")->AddComponent<Plain>();
        scene.CreateSceneObject("a")->AddComponent<Proxy>();
    });
    ASSERT_TRUE(SceneManager::LoadScene("S"));
    // Nothing wakes while the scene is built; then Awake and OnEnable per component, by order.
    EXPECT_THAT(Take(), ElementsAre("Proxy.Awake", "Proxy.OnEnable", "Plain.Awake", "Plain.OnEnable", "Late.Awake",
                                    "Late.OnEnable"));

    // One physics step's worth of time, so FixedUpdate appears once. Each pass goes through all
    // components before the next pass begins, and starts come ahead of the first physics step.
    FrameLoop::Step(0.02f);
    EXPECT_THAT(Take(), ElementsAre("Proxy.Start", "Plain.Start", "Late.Start",                    //
                                    "Proxy.FixedUpdate", "Plain.FixedUpdate", "Late.FixedUpdate",  //
                                    "Proxy.Update", "Plain.Update", "Late.Update",                 //
                                    "Proxy.LateUpdate", "Plain.LateUpdate", "Late.LateUpdate"));

    Application::SetFocus(false);
    // Runs OnDisable and OnDestroy before it returns, so both are in the log without another
    // frame.
    Object::DestroyImmediate(SceneObject::Find("b"));
    EXPECT_THAT(Take(), ElementsAre("Proxy.Blur", "Plain.Blur", "Late.Blur", "Plain.OnDisable", "Plain.OnDestroy"));
}

// The extreme orders game code uses: the earliest installers, injectors, early recorders, the last word.
template <int Order>
struct Ordered : Recorder {
    // The order also serves as the label, which lets the expected entries be built from the list
    // of orders.
    static constexpr int ExecutionOrder = Order;
    Ordered() : Recorder(std::to_string(Order)) {}
};

TEST_F(Lifecycle, ExtremeExecutionOrdersHoldForEveryCallbackKind) {
    SceneManager::RegisterScene("S", [](Scene& scene) {
        scene.CreateSceneObject("e")->AddComponent<Ordered<999999999>>();
        scene.CreateSceneObject("d")->AddComponent<Ordered<0>>();
        scene.CreateSceneObject("c")->AddComponent<Ordered<-1000>>();
        scene.CreateSceneObject("b")->AddComponent<Ordered<-9999999>>();
        scene.CreateSceneObject("a")->AddComponent<Ordered<-1999999999>>();
    });
    ASSERT_TRUE(SceneManager::LoadScene("S"));
    // The outermost two lie 2,999,999,998 apart, more than a 32-bit int can hold (2,147,483,647).
    // Sorting by subtracting one order from the other would overflow here; the orders have to be
    // compared directly.
    const std::vector<std::string> order = {"-1999999999", "-9999999", "-1000", "0", "999999999"};
    // Builds the list callback by callback, each for all orders: {"Start", "Update"} gives five
    // starts and then five updates.
    auto each = [&](std::initializer_list<const char*> callbacks) {
        std::vector<std::string> out;
        for (const char* callback : callbacks)
            for (const std::string& o : order) out.push_back(o + "." + callback);
        return out;
    };
    // Waking is the exception to that pattern: each component gets Awake and OnEnable back to back
    // before the next one wakes.
    std::vector<std::string> wake;
    for (const std::string& o : order) {
        wake.push_back(o + ".Awake");
        wake.push_back(o + ".OnEnable");
    }
    EXPECT_EQ(Take(), wake);
    FrameLoop::Step(0.02f);
    EXPECT_EQ(Take(), each({"Start", "FixedUpdate", "Update", "LateUpdate"}));
    Application::SetFocus(false);
    Application::SetPause(true);
    Application::SetPause(false);
    Application::SetFocus(true);
    EXPECT_EQ(Take(), each({"Blur", "Pause", "Resume", "Focus"}));
    Application::Quit();
    EXPECT_EQ(Take(), each({"Quit"}));
}

TEST_F(Lifecycle, TiesRunInOrderOfCreation) {
    SceneObject* o = SceneObject::Create("o");
    o->AddComponent<Recorder>("first");
    // Sits on another object between the two on "o", so running object by object would put "third"
    // ahead of "second" and fail.
    SceneObject::Create("p")->AddComponent<Recorder>("second");
    o->AddComponent<Recorder>("third");
    Take();
    FrameLoop::Step(0.0f);
    EXPECT_THAT(Take(), ElementsAre("first.Start", "second.Start", "third.Start", "first.Update", "second.Update",
                                    "third.Update", "first.LateUpdate", "second.LateUpdate", "third.LateUpdate"));
}

TEST_F(Lifecycle, ComponentAddedDuringUpdateStartsNextFrame) {
    SceneObject::Create("o")->AddComponent<Spawner>();
    Take();
    // A zero delta gathers no physics time, which keeps FixedUpdate out of the list.
    Frames(1, 0.0f);
    // Awake and OnEnable run at once inside AddComponent; the rest waits for the next frame.
    EXPECT_THAT(Take(), ElementsAre("Spawner.Start", "Spawner.Update", "Child.Awake", "Child.OnEnable",
                                    "Spawner.LateUpdate"));
    // The child now starts ahead of every Update, but in the passes it stays behind the spawner,
    // which was created earlier.
    Frames(1, 0.0f);
    EXPECT_THAT(Take(), ElementsAre("Child.Start", "Spawner.Update", "Child.Update", "Spawner.LateUpdate",
                                    "Child.LateUpdate"));
}

TEST_F(Lifecycle, InactiveParentKeepsChildComponentsAsleep) {
    SceneObject* parent = SceneObject::Create("parent");
    // Done before the child exists, so that its component is added under an inactive parent and
    // even Awake is held back.
    parent->SetActive(false);
    SceneObject* child = SceneObject::Create("child", &parent->transform());
    auto* r = child->AddComponent<Recorder>("c");
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_FALSE(r->isActiveAndEnabled());
    Frames(2);
    EXPECT_THAT(Take(), IsEmpty());

    parent->SetActive(true);
    EXPECT_THAT(Take(), ElementsAre("c.Awake", "c.OnEnable"));
    EXPECT_TRUE(r->isActiveAndEnabled());

    // Same state again fires nothing.
    parent->SetActive(true);
    child->SetActive(true);
    r->SetEnabled(true);
    EXPECT_THAT(Take(), IsEmpty());

    // Only the state in the hierarchy changes. The component gets OnDisable while its own enabled
    // flag stays true, as checked at the end.
    parent->SetActive(false);
    EXPECT_THAT(Take(), ElementsAre("c.OnDisable"));
    parent->SetActive(false);
    EXPECT_THAT(Take(), IsEmpty());
    EXPECT_TRUE(r->enabled());
}

TEST_F(Lifecycle, DisabledComponentWakesButIsNotEnabledAndStartsWhenEnabled) {
    SceneObject* o = SceneObject::Create("o");
    // Deactivated first so that the component can be disabled before it wakes; on an active object
    // AddComponent would run Awake and OnEnable at once.
    o->SetActive(false);
    auto* r = o->AddComponent<Recorder>("r");
    r->SetEnabled(false);
    o->SetActive(true);
    // Awake depends on the object being active, OnEnable on the component being enabled too, so
    // only the first has run.
    EXPECT_THAT(Take(), ElementsAre("r.Awake"));
    Frames(1);
    EXPECT_THAT(Take(), IsEmpty());
    r->SetEnabled(true);
    // OnEnable runs inside SetEnabled, while Start waits for the next frame.
    EXPECT_THAT(Take(), ElementsAre("r.OnEnable"));
    Frames(1);
    EXPECT_THAT(Take(), ElementsAre("r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"));
    // Start runs once, also across a disable and enable.
    r->SetEnabled(false);
    r->SetEnabled(true);
    Frames(1, 0.0f);
    EXPECT_THAT(Take(), ElementsAre("r.OnDisable", "r.OnEnable", "r.Update", "r.LateUpdate"));
}

TEST_F(Lifecycle, ExceptionInCallbackIsLoggedAndOthersStillRun) {
    LogCapture log;
    SceneObject* o = SceneObject::Create("o");
    o->AddComponent<Thrower>();
    o->AddComponent<Recorder>("after");
    Take();
    Frames(1, 0.0f);
    EXPECT_THAT(Take(), ElementsAre("after.Start", "after.Update", "after.LateUpdate"));
    // One failing Update in one frame gives one entry, with the exception's text as message and
    // the name of the object as context.
    ASSERT_EQ(log.Count(LogType::Exception), 1u);
    EXPECT_EQ(log.Entries()[0].message, "boom");
    EXPECT_EQ(log.Entries()[0].contextName, "o");
}

TEST_F(Lifecycle, ComponentsCannotBeMadeOutsideAScene) {
    // Constructing a component directly throws; it has to come from AddComponent.
    EXPECT_THROW(Recorder{}, InvalidOperationException);
    SceneObject* o = SceneObject::Create("o");
    // Each object already has its one Transform, so a second is refused.
    EXPECT_THROW(o->AddComponent<Transform>(), InvalidOperationException);
}

// Destruction -------------------------------------------------------------------------------------------

class Destruction : public EngineFixture {};

TEST_F(Destruction, DeferredDestroyKeepsObjectUntilEndOfFrameThenHandlesReadNull) {
    SceneObject* parent = SceneObject::Create("parent");
    SceneObject* child = SceneObject::Create("child", &parent->transform());
    Handle<SceneObject> hp(parent), hc(child);
    Handle<Recorder> rp(parent->AddComponent<Recorder>("p"));
    Handle<Recorder> rc(child->AddComponent<Recorder>("c"));
    Handle<Transform> tc(&child->transform());
    Frames(1, 0.0f);
    Take();

    Object::Destroy(parent);
    // Destroy only marks the object, so handles to it, to its child and to their components stay
    // valid until the end of the frame.
    EXPECT_TRUE(hp && hc && rp && rc);
    EXPECT_TRUE(parent->IsDestroyPending());
    Frames(1, 0.0f);
    // It still got this frame's callbacks, then went at the end of the frame: all disables, then all
    // destroys, parent first.
    EXPECT_THAT(Take(), ElementsAre("p.Update", "c.Update", "p.LateUpdate", "c.LateUpdate", "p.OnDisable",
                                    "c.OnDisable", "p.OnDestroy", "c.OnDestroy"));
    EXPECT_TRUE(hp.IsNull());
    EXPECT_TRUE(hc.IsNull());
    EXPECT_TRUE(rp.IsNull());
    EXPECT_TRUE(rc.IsNull());
    EXPECT_TRUE(tc.IsNull());
    // Tells a handle whose target is gone from one that was never set; both read as null.
    EXPECT_TRUE(hp.WasAssigned());
    // Using a handle to a destroyed component throws instead of reaching released memory.
    EXPECT_THROW(rp->Update(), NullReferenceException);
    EXPECT_EQ(SceneManager::GetActiveScene()->rootCount(), 0u);
    Frames(1);
    EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(Destruction, DestroyingAComponentLeavesItsObject) {
    SceneObject* o = SceneObject::Create("o");
    auto* a = o->AddComponent<Recorder>("a");
    o->AddComponent<Recorder>("b");
    Handle<Recorder> ha(a);
    Take();
    Object::DestroyImmediate(a);
    EXPECT_THAT(Take(), ElementsAre("a.OnDisable", "a.OnDestroy"));
    EXPECT_TRUE(ha.IsNull());
    EXPECT_EQ(o->componentCount(), 2u); // transform and b
    // The lookup for the same type now finds the remaining recorder.
    EXPECT_EQ(o->GetComponent<Recorder>()->label, "b");
}

TEST_F(Destruction, TransformCannotBeDestroyedAlone) {
    LogCapture log;
    SceneObject* o = SceneObject::Create("o");
    Handle<Transform> t(&o->transform());
    Object::DestroyImmediate(&o->transform());
    Object::Destroy(&o->transform());
    // Gives the deferred request its chance to act: the transform must still be there after the
    // end of the frame. Both calls log an error, hence two.
    Frames(1);
    EXPECT_TRUE(t);
    EXPECT_EQ(log.Count(LogType::Error), 2u);
}

// Destroys the objects named in `victims` during its Update.
struct Destroyer : Recorder {
    Destroyer() : Recorder("Destroyer") {}
    std::vector<Handle<SceneObject>> victims;
    bool immediate = true;
    // The base call logs the Update before any victim goes. If the component's own object is in
    // the list, the loop still reads `victims` after destroying it, so it relies on the object
    // being released only when the callback has ended.
    void Update() override {
        Recorder::Update();
        for (auto& v : victims)
            if (immediate)
                Object::DestroyImmediate(v.Get());
            else
                Object::Destroy(v.Get());
    }
};

TEST_F(Destruction, DestroyDuringIterationSkipsTheVictimsSafely) {
    // Created before the victim, so its Update comes first in the pass and the victim's has yet to
    // come when it is destroyed.
    SceneObject* killer = SceneObject::Create("killer");
    auto* d = killer->AddComponent<Destroyer>();
    SceneObject* victim = SceneObject::Create("victim");
    victim->AddComponent<Recorder>("v");
    SceneObject* self = killer;
    d->victims = {Handle<SceneObject>(victim), Handle<SceneObject>(self)};
    Take();
    Frames(1, 0.0f);
    // The killer destroys the victim and then itself, at once, in the middle of the Update pass.
    EXPECT_THAT(Take(), ElementsAre("Destroyer.Start", "v.Start", "Destroyer.Update", "v.OnDisable", "v.OnDestroy",
                                    "Destroyer.OnDisable", "Destroyer.OnDestroy"));
    EXPECT_EQ(SceneManager::GetActiveScene()->rootCount(), 0u);
    Frames(2);
    EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(Destruction, DestroyingAChildTellsTheParentAndDelayedDestroyWaitsForScaledTime) {
    struct Watcher : SceneComponent {
        int childrenChanged = 0;
        void OnTransformChildrenChanged() override { ++childrenChanged; }
    };
    SceneObject* parent = SceneObject::Create("parent");
    auto* w = parent->AddComponent<Watcher>();
    SceneObject* child = SceneObject::Create("child", &parent->transform());
    Handle<SceneObject> hc(child);
    // The frames below bring scaled time to 0.2, 0.4 and 0.6, so the child outlives the first two
    // and goes in the third.
    Object::Destroy(child, 0.5f);
    Frames(2, 0.2f);
    EXPECT_TRUE(hc);
    Frames(1, 0.2f);
    EXPECT_TRUE(hc.IsNull());
    EXPECT_EQ(parent->childCount(), 0u);
    // The watcher was there before the child was created, so a count of 1 allows a single notice
    // over the child's whole life.
    EXPECT_EQ(w->childrenChanged, 1);
}

} // namespace

namespace {
// Frees its own object from inside a callback and then fails.
struct SelfDestroyer : SceneComponent {
    explicit SelfDestroyer(std::string when_) : when(std::move(when_)) {}
    // Names the one callback that is to fail; the others return without effect.
    std::string when;
    void Start() override { Fail("Start"); }
    void Update() override { Fail("Update"); }
    void OnDisable() override { Fail("OnDisable"); }
    void Fail(const char* callback) {
        // DestroyImmediate calls OnDisable while Start or Update is still running. The name check
        // lets that nested call return at once, so the object is not destroyed a second time.
        if (when != callback) return;
        Object::DestroyImmediate(&sceneObject());
        // Throws a plain int, so the failure must also be caught when it is not derived from
        // std::exception.
        throw 1;
    }
};
} // namespace

// The object is released when the callback has ended, so the exception is logged with it.
TEST_F(Lifecycle, ACallbackThatFreesItsOwnObjectAndThrowsIsLoggedWithItAndTheFrameGoesOn) {
    for (const char* when : {"Start", "Update"}) {
        LogCapture log;
        Handle<SceneObject> doomed = SceneObject::Create(std::string("doomed ") + when);
        doomed->AddComponent<SelfDestroyer>(when);
        SceneObject::Create("after")->AddComponent<Recorder>("after");
        Take();
        FrameLoop::Step(0.02f);
        EXPECT_TRUE(doomed.IsNull()) << when;
        ASSERT_EQ(log.Count(LogType::Exception), 1u) << when;
        const std::vector<LogEntry> entries = log.Entries();
        // Looks the entry up by type, so the check does not depend on where in the log it stands.
        const auto exception = std::find_if(entries.begin(), entries.end(),
                                            [](const LogEntry& e) { return e.type == LogType::Exception; });
        EXPECT_EQ(exception->contextName, std::string("doomed ") + when) << when;
        // Not a full list, because the "after" object of the first round is still alive in the
        // second and logs too.
        EXPECT_THAT(Take(), testing::Contains("after.Update")) << when;
    }
}

} // namespace LifecycleTests
