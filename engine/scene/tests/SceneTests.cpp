/*
 * Checks scene loading, component look-up, templates, booting and the creation hook through the
 * order of recorded calls. Fixtures register small scenes whose builders add labelled Recorders; a
 * test then loads, steps a frame or clones, and compares what Take() returns with the exact
 * sequence. Take() also empties the list, so a bare call to it discards setup noise before the
 * part under test. Loads asked for outside a frame take effect at once, while those asked for
 * inside FrameLoop::Step wait for its end.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "SceneTestSupport.h"
#include "engine/core/Handle.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/RuntimeInitialize.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace SceneTests {

using namespace Engine;
using namespace SceneTest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Writes the scene events into the same list as the component callbacks, so a test can see that
// "loaded A single" comes after a.Awake and a.OnEnable.
void OnLoaded(Scene& scene, LoadSceneMode mode) {
    Mark("loaded " + scene.name() + (mode == LoadSceneMode::Single ? " single" : " additive"));
}
void OnUnloaded(Scene& scene) { Mark("unloaded " + scene.name()); }

// The order of registration matters: build indices count from 0, so A is 0, B is 1 and C is 2, and
// the tests below rely on those numbers. C has no Recorder, so loading it adds only scene event
// lines.
class Scenes : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        SceneManager::RegisterScene("A", [](Scene& s) { s.CreateSceneObject("a")->AddComponent<Recorder>("a"); });
        SceneManager::RegisterScene("B", [](Scene& s) { s.CreateSceneObject("b")->AddComponent<Recorder>("b"); });
        SceneManager::RegisterScene("C", [](Scene& s) { s.CreateSceneObject("c"); });
        SceneManager::sceneLoaded().Add(Delegate<void(Scene&, LoadSceneMode)>::From(&OnLoaded));
        SceneManager::sceneUnloaded().Add(Delegate<void(Scene&)>::From(&OnUnloaded));
    }
};

TEST_F(Scenes, SingleLoadReplacesScenesButKeepsSurvivors) {
    ASSERT_TRUE(SceneManager::LoadScene("A"));
    SceneObject* keeper = SceneObject::Create("keeper");
    keeper->AddComponent<Recorder>("keeper");
    // Takes the keeper out of the active scene's fate: the single load of B below destroys a but
    // leaves the keeper without a single callback.
    keeper->SurviveSceneLoads();
    EXPECT_TRUE(keeper->survivesSceneLoads());
    EXPECT_THAT(Take(), ElementsAre("a.Awake", "a.OnEnable", "loaded A single", "keeper.Awake", "keeper.OnEnable"));

    ASSERT_TRUE(SceneManager::LoadScene("B"));
    // The old scene is torn down completely, its unloaded event included, before the first object
    // of the new scene wakes. The loaded event comes last, when the content of B is already awake.
    EXPECT_THAT(Take(), ElementsAre("a.OnDisable", "a.OnDestroy", "unloaded A", "b.Awake", "b.OnEnable", "loaded B single"));
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "B");
    // The place where survivors live is not counted, so B is the one scene here although the
    // keeper still exists.
    EXPECT_EQ(SceneManager::sceneCount(), 1u);
    EXPECT_EQ(SceneManager::GetSceneAt(0).buildIndex(), 1);
    EXPECT_EQ(SceneObject::Find("a"), nullptr);
    EXPECT_EQ(SceneObject::Find("keeper"), keeper);

    // An additive load leaves B loaded and active, so the count goes from 1 to 2 and the active
    // scene does not change.
    ASSERT_TRUE(SceneManager::LoadScene("C", LoadSceneMode::Additive));
    EXPECT_EQ(SceneManager::sceneCount(), 2u);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "B");
    ASSERT_TRUE(SceneManager::UnloadScene("C"));
    // C is already gone, so the second unload returns false and raises no event; the list below
    // holds a single "unloaded C".
    EXPECT_FALSE(SceneManager::UnloadScene("C"));
    EXPECT_THAT(Take(), ElementsAre("loaded C additive", "unloaded C"));

    // Back from the survivors into the active scene: it no longer survives.
    keeper->MoveToActiveScene();
    SceneManager::LoadScene("A");
    EXPECT_THAT(Take(), ::testing::Contains("keeper.OnDestroy"));
}

// Loader asks for B in the middle of Update. A stays active for the rest of the step, so a still
// gets its LateUpdate, and the swap follows. The objects of B wake in that same step but have no
// Start yet.
TEST_F(Scenes, LoadDuringAFrameHappensAtItsEnd) {
    struct Loader : SceneComponent {
        void Update() override {
            SceneManager::LoadScene("B");
            Mark(std::string("still in ") + SceneManager::GetActiveScene()->name());
        }
    };
    SceneManager::LoadScene("A");
    SceneObject::Find("a")->AddComponent<Loader>();
    Take();
    FrameLoop::Step(0.0f);
    EXPECT_THAT(Take(), ElementsAre("a.Start", "a.Update", "still in A", "a.LateUpdate", "a.OnDisable", "a.OnDestroy",
                                    "unloaded A", "b.Awake", "b.OnEnable", "loaded B single"));
}

// What a built handler makes (an injected service's display, say) moves into the scene being built,
// the scene new objects go to, and wakes with it.
void MoveAKeeperIntoTheBuiltScene(Scene&) {
    SceneObject* keeper = SceneObject::Find("keeper");
    // A null keeper or one that no longer survives is left alone, so the handler does nothing in
    // builds after the move.
    if (keeper == nullptr || !keeper->survivesSceneLoads()) return;
    keeper->MoveToActiveScene();
}

TEST_F(Scenes, AnObjectMovedInWhileTheSceneIsBuiltBelongsToItAndWakesWithIt) {
    SceneObject* keeper = SceneObject::Create("keeper");
    keeper->SurviveSceneLoads();
    // Adding the Recorder while the object is inactive delays its waking until SetActive(true);
    // Take() then drops those lines.
    keeper->SetActive(false);
    keeper->AddComponent<Recorder>("keeper");
    keeper->SetActive(true);
    Take();
    // The delegate is kept in a variable because Remove needs the same value that Add received.
    const auto built = Delegate<void(Scene&)>::From(&MoveAKeeperIntoTheBuiltScene);
    SceneManager::sceneBuilt().Add(built);
    ASSERT_TRUE(SceneManager::LoadScene("C"));
    SceneManager::sceneBuilt().Remove(built);
    // Moving into the scene being built ends survival, and by the time LoadScene returns that
    // scene is the active one. The next single load therefore destroys the keeper along with C.
    EXPECT_FALSE(keeper->survivesSceneLoads());
    EXPECT_EQ(keeper->scene(), SceneManager::GetActiveScene());
    ASSERT_TRUE(SceneManager::LoadScene("A"));
    EXPECT_THAT(Take(), ::testing::Contains("keeper.OnDestroy"));
}

// A failed load must leave no trace but the error: A stays active and no callback or event is
// recorded. The second half covers objects that are not roots. Asking a child to survive gives a
// warning, while moving it explicitly to the survivor scene throws.
TEST_F(Scenes, UnknownSceneIsAnErrorAndNothingChanges) {
    LogCapture log;
    SceneManager::LoadScene("A");
    Take();
    EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
    EXPECT_TRUE(log.Contains(LogType::Error, "Nowhere"));
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "A");
    EXPECT_THAT(Take(), IsEmpty());
    SceneObject* child = SceneObject::Create("child", &SceneObject::Find("a")->transform());
    child->SurviveSceneLoads(); // only roots survive
    EXPECT_EQ(log.Count(LogType::Warning), 1u);
    EXPECT_THROW(SceneManager::MoveSceneObjectToScene(*child, SceneManager::survivorScene()), ArgumentException);
}

TEST_F(Scenes, ReloadByBuildIndexMakesTheActiveSceneAfresh) {
    EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 3);
    ASSERT_TRUE(SceneManager::LoadScene(1)); // "B", the second registration
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "B");
    SceneObject* before = SceneObject::Find("b");
    // The handle reads as null once its object is destroyed, which lets the test check the old
    // object after the reload without touching the raw pointer.
    Handle<SceneObject> old(before);
    Take();

    // Asked for during a frame (a component holding a button), the reload happens at its end.
    struct Reloader : SceneComponent {
        // The scene is reloaded while this component is running in it. That works because the load
        // waits for the end of the step, after LateUpdate.
        void Update() override { SceneManager::LoadScene(SceneManager::GetActiveScene()->buildIndex()); }
    };
    before->AddComponent<Reloader>();
    FrameLoop::Step(0.0f);
    EXPECT_THAT(Take(), ElementsAre("b.Start", "b.Update", "b.LateUpdate", "b.OnDisable", "b.OnDestroy", "unloaded B",
                                    "b.Awake", "b.OnEnable", "loaded B single"));
    EXPECT_EQ(old.Get(), nullptr) << "the old content is gone";
    ASSERT_NE(SceneObject::Find("b"), nullptr);
    // Reloader was added by the test and not by the builder of B, so it must be missing from the
    // new b. This also means the next frame would not reload again.
    EXPECT_EQ(SceneObject::Find("b")->GetComponent<Reloader>(), nullptr) << "the content is the builder's, made anew";
    EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), 1);

    // Indices no registration has: an error, and the loaded scene stays.
    LogCapture log;
    // Three scenes are registered, so 0 to 2 are valid. The values try one below the range, the
    // first one past its end (3) and one far outside.
    for (int bad : {-1, 3, 1000}) {
        EXPECT_FALSE(SceneManager::LoadScene(bad)) << bad;
        EXPECT_TRUE(log.Contains(LogType::Error, "build index " + std::to_string(bad))) << bad;
    }
    // A scene made at run time has no build index to reload by.
    Scene& made = SceneManager::CreateScene("Made");
    ASSERT_TRUE(SceneManager::SetActiveScene(made));
    EXPECT_FALSE(SceneManager::LoadScene(SceneManager::GetActiveScene()->buildIndex()));
    // B and Made are both still loaded: the refused load removed neither. The empty list below
    // also shows that CreateScene and SetActiveScene raise no loaded event.
    EXPECT_EQ(SceneManager::sceneCount(), 2u);
    EXPECT_THAT(Take(), IsEmpty());
}

// Not derived from any component class, so a look-up by this type has to cast across from the
// component to an unrelated base.
struct IUsable {
    virtual ~IUsable() = default;
    virtual int use() const = 0;
};
struct Lever : SceneComponent, IUsable {
    int value = 1;
    int use() const override { return value; }
};
struct Knob : Behaviour, IUsable {
    int use() const override { return 7; }
};

// The tree is root (l2) with children mid and leafB (k), and leafA (l1) under mid. Switching mid
// off makes leafA inactive in the hierarchy too, although its own flag is untouched, so l1 shows
// up only in look-ups that ask for inactive objects.
TEST_F(Scenes, LookUpsByInterfaceInHierarchyAndLoadedScenes) {
    SceneObject* root = SceneObject::Create("root");
    SceneObject* mid = SceneObject::Create("mid", &root->transform());
    SceneObject* leafA = SceneObject::Create("leafA", &mid->transform());
    SceneObject* leafB = SceneObject::Create("leafB", &root->transform());
    auto* l1 = leafA->AddComponent<Lever>();
    auto* k = leafB->AddComponent<Knob>();
    auto* l2 = root->AddComponent<Lever>();
    mid->SetActive(false);

    EXPECT_EQ(root->GetComponent<IUsable>(), l2);
    EXPECT_EQ(leafB->GetComponent<IUsable>(), k);
    // Depth first in child order; inactive subtrees skipped unless asked for.
    std::vector<IUsable*> found;
    root->GetComponentsInChildren(found);
    EXPECT_THAT(found, ElementsAre(l2, k));
    // The vector is reused without clearing: the call replaces its contents, otherwise the two
    // earlier results would still be in front.
    root->GetComponentsInChildren(found, true);
    EXPECT_THAT(found, ElementsAre(l2, l1, k));
    EXPECT_EQ(mid->GetComponentInChildren<IUsable>(), nullptr);
    EXPECT_EQ(mid->GetComponentInChildren<IUsable>(true), l1);
    // The search starts at leafA itself. Since leafA is inactive, its own l1 is passed over, as is
    // mid, and the first active match is l2 on root. With true the search stops at l1 straight
    // away.
    EXPECT_EQ(leafA->GetComponentInParent<Lever>(), l2);
    EXPECT_EQ(leafA->GetComponentInParent<Lever>(true), l1);
    EXPECT_EQ(k->GetComponentInParent<Knob>(), k);

    SceneManager::CreateScene("Extra").CreateSceneObject("far")->AddComponent<Lever>()->value = 3;
    // Active matches are l2, k and the lever in Extra, which makes 3 over both loaded scenes; l1
    // under the inactive mid makes 4.
    EXPECT_EQ(SceneManager::FindObjectsOfType<IUsable>().size(), 3u);
    EXPECT_EQ(SceneManager::FindObjectsOfType<IUsable>(true).size(), 4u);
    EXPECT_EQ(FindObjectOfType<Lever>(), l2);
    EXPECT_EQ(SceneObject::Find("leafA"), nullptr);
    EXPECT_EQ(SceneObject::Find("leafA", true), leafA);
}

struct IShared {
    virtual ~IShared() = default;
    virtual int id() const = 0;
};
// Virtual inheritance gives Diamond a single IShared, so converting to it is unambiguous and one
// id() override serves both sides.
struct ILeft : virtual IShared {};
struct IRight : virtual IShared {};
// Implemented by no component here, so asking for it checks that a negative answer stays negative
// when repeated.
struct INobody {
    virtual ~INobody() = default;
};
// The interfaces sit behind the component at different offsets, one of them through a virtual base.
struct Diamond : SceneComponent, ILeft, IRight {
    int id() const override { return 9; }
};
struct Plain : SceneComponent {};
// Every N makes a distinct component type, which is how the test gets 40 types out of one
// definition.
template <int N>
struct Numbered : SceneComponent, IUsable {
    int use() const override { return N; }
};

// The comma fold runs from left to right, so made[n] holds Numbered<n>, and made.back() is the
// object pushed just before. Plain is added first, so the look-up must pass over a component that
// does not match.
template <int... N>
std::vector<SceneObject*> MakeNumbered(std::integer_sequence<int, N...>) {
    std::vector<SceneObject*> made;
    ((made.push_back(SceneObject::Create("n" + std::to_string(N))), made.back()->AddComponent<Plain>(),
      made.back()->AddComponent<Numbered<N>>()),
     ...);
    return made;
}

// Look-ups by interface answer what dynamic_cast answers, the first time and every time after, for
// more component types than the look-up remembers at once.
TEST_F(Scenes, LookUpsByInterfaceAnswerAsDynamicCastEveryTime) {
    SceneObject* o = SceneObject::Create("o");
    auto* plain = o->AddComponent<Plain>();
    auto* lever = o->AddComponent<Lever>();
    auto* diamond = o->AddComponent<Diamond>();
    SceneObject* bare = SceneObject::Create("bare");
    bare->AddComponent<Plain>();
    const std::vector<SceneObject*> numbered = MakeNumbered(std::make_integer_sequence<int, 40>());
    // The first pass asks about each type for the first time. Later passes repeat the questions
    // after 40 other types have been through the look-up, so a wrongly remembered answer or offset
    // would show.
    for (int pass = 0; pass < 3; ++pass) {
        SCOPED_TRACE(pass);
        EXPECT_EQ(o->GetComponent<Plain>(), plain);
        EXPECT_EQ(o->GetComponent<IUsable>(), static_cast<IUsable*>(lever));
        EXPECT_EQ(o->GetComponent<const IUsable>()->use(), 1);
        // Comparing with static_cast checks the address as well as the match: ILeft, IRight and
        // IShared lie at their own places inside the Diamond, so returning the component's address
        // unchanged would fail.
        EXPECT_EQ(o->GetComponent<ILeft>(), static_cast<ILeft*>(diamond));
        EXPECT_EQ(o->GetComponent<IRight>(), static_cast<IRight*>(diamond));
        EXPECT_EQ(o->GetComponent<IShared>(), static_cast<IShared*>(diamond));
        EXPECT_EQ(o->GetComponent<IShared>()->id(), 9);
        EXPECT_EQ(o->GetComponent<INobody>(), nullptr);
        EXPECT_EQ(bare->GetComponent<IUsable>(), nullptr);
        EXPECT_EQ(bare->GetComponent<IShared>(), nullptr);
        for (std::size_t n = 0; n < numbered.size(); ++n) {
            IUsable* usable = numbered[n]->GetComponent<IUsable>();
            ASSERT_NE(usable, nullptr) << n;
            EXPECT_EQ(usable->use(), static_cast<int>(n));
            // Numbered was added last and so has the highest index; dynamic_cast on that component
            // gives the reference answer.
            EXPECT_EQ(usable, dynamic_cast<IUsable*>(&numbered[n]->GetComponentAtIndex(numbered[n]->componentCount() - 1)));
        }
    }
}

// Templates ----------------------------------------------------------------------------------------

struct Lamp : Recorder {
    // The label is fixed, so originals and clones both write "lamp" lines, and the tests tell them
    // apart by when they are recorded.
    Lamp() : Recorder("lamp") {}
    int brightness = 1;
};
// Never passed to ComponentTypes::Register, so cloning cannot copy it and falls back to a default
// one.
struct Unregistered : SceneComponent {
    int setting = 0;
};

class Templates : public EngineFixture {
protected:
    // Builds Torch with a Lamp at brightness 5, one unit up, and a child flame with a layer, a tag
    // and a setting of 9. These values differ from the defaults, so a clone that failed to copy
    // them would be noticed.
    ObjectTemplate* MakeTemplate() {
        ComponentTypes::Register<Lamp>();
        ObjectTemplate* t = ObjectTemplate::Create("Torch");
        t->root().AddComponent<Lamp>()->brightness = 5;
        t->root().transform().SetLocalPosition({0, 1, 0});
        SceneObject* flame = SceneObject::Create("flame", &t->root().transform());
        flame->AddComponent<Unregistered>()->setting = 9;
        flame->SetLayer(4);
        flame->SetTag("Fire");
        return t;
    }
};

TEST_F(Templates, TemplateNeverWakesAndClonesCopyTheirComponents) {
    LogCapture log;
    ObjectTemplate* t = MakeTemplate();
    Frames(1);
    EXPECT_THAT(Take(), IsEmpty()); // template content is outside every scene

    Transform& parent = SceneObject::Create("holder")->transform();
    // The template root sits at local (0, 1, 0), so under a parent at (10, 0, 0) the clone must
    // end up at world (10, 1, 0).
    parent.SetPosition({10, 0, 0});
    SceneObject* clone = Instantiate(*t, &parent);
    EXPECT_THAT(Take(), ElementsAre("lamp.Awake", "lamp.OnEnable"));
    EXPECT_EQ(clone->name(), "Torch(Clone)");
    EXPECT_EQ(clone->transform().parent(), &parent);
    EXPECT_EQ(clone->GetComponent<Lamp>()->brightness, 5);
    EXPECT_NE(clone->GetComponent<Lamp>(), t->root().GetComponent<Lamp>());
    Transform* flame = clone->transform().Find("flame");
    ASSERT_NE(flame, nullptr);
    EXPECT_EQ(flame->sceneObject().layer(), 4);
    EXPECT_TRUE(flame->sceneObject().CompareTag("Fire"));
    // No copy registered: a default one, with a warning once per type.
    EXPECT_EQ(flame->GetComponent<Unregistered>()->setting, 0);
    // A second clone meets the same unregistered type again, yet the count of warnings stays at 1.
    Instantiate(*t);
    EXPECT_EQ(log.Count(LogType::Warning), 1u);
    // Local pose kept under the parent.
    EXPECT_NEAR(clone->transform().position().x, 10.0f, 1e-5f);
    EXPECT_NEAR(clone->transform().position().y, 1.0f, 1e-5f);

    SceneObject* placed = Instantiate(*t, Vector3{0, 0, 5}, Quaternion::Euler(0, 90, 0), &parent);
    EXPECT_NEAR(placed->transform().position().z, 5.0f, 1e-5f);
    // A yaw of 90 degrees turns forward from +z to +x, which shows that the given rotation was
    // applied.
    EXPECT_NEAR(placed->transform().forward().x, 1.0f, 1e-5f);

    // Lets the clones have a frame and drops their lines, so the empty list after DestroyImmediate
    // speaks for the template alone. Its Lamp never woke, so it gets no OnDestroy.
    Frames(1);
    Take();
    Handle<ObjectTemplate> ht(t);
    Handle<SceneObject> templateRoot(&t->root());
    Object::DestroyImmediate(t);
    EXPECT_TRUE(ht.IsNull());
    EXPECT_TRUE(templateRoot.IsNull());
    EXPECT_THAT(Take(), IsEmpty());
    EXPECT_NE(clone->GetComponent<Lamp>(), nullptr); // clones are independent
}

TEST_F(Templates, InstantiatingALiveObjectOrOneOfItsComponents) {
    ComponentTypes::Register<Lamp>();
    SceneObject* original = SceneObject::Create("orig");
    original->transform().SetPosition({1, 2, 3});
    original->AddComponent<Lamp>()->brightness = 8;
    Lamp* disabled = original->AddComponent<Lamp>();
    disabled->SetEnabled(false);
    Take();

    SceneObject* copy = Instantiate(*original);
    EXPECT_EQ(copy->name(), "orig(Clone)");
    EXPECT_NEAR(copy->transform().position().z, 3.0f, 1e-5f); // world pose kept without a parent
    std::vector<Lamp*> lamps;
    copy->GetComponents(lamps);
    ASSERT_EQ(lamps.size(), 2u);
    EXPECT_TRUE(lamps[0]->enabled());
    EXPECT_FALSE(lamps[1]->enabled());
    // The second lamp is copied as disabled: it still gets Awake, since its object is active, but
    // no OnEnable.
    EXPECT_THAT(Take(), ElementsAre("lamp.Awake", "lamp.OnEnable", "lamp.Awake"));

    // Cloning a component clones its whole object and returns the counterpart on the copy, here
    // the first Lamp with brightness 8.
    Lamp* twin = Instantiate(*original->GetComponent<Lamp>());
    ASSERT_NE(twin, nullptr);
    EXPECT_EQ(twin->brightness, 8);
    EXPECT_NE(&twin->sceneObject(), original);

    original->SetActive(false);
    SceneObject* sleepingCopy = Instantiate(*original);
    EXPECT_FALSE(sleepingCopy->activeSelf());
}

// Load-time hooks and booting -----------------------------------------------------------------------

void Subsystems() { Mark("SubsystemRegistration"); }
void Assemblies() { Mark("AfterAssembliesLoaded"); }
void Splash() { Mark("BeforeSplashScreen"); }
// Records the scene count to prove the timing: 0 means no scene existed yet. AfterScene reads the
// active scene's name, so it can only run once one is loaded.
void BeforeScene() { Mark("BeforeSceneLoad " + std::to_string(SceneManager::sceneCount())); }
void AfterScene() { Mark("AfterSceneLoad " + SceneManager::GetActiveScene()->name()); }
void Late() { Mark("late"); }

// Registers no scenes of its own, so each test decides what Boot can find.
class Boot : public EngineFixture {};

// Hooks are registered in a scrambled order to show that the load time decides when they run. The
// enum's numbers do not give the order either: AfterSceneLoad is 0 but runs last.
TEST_F(Boot, HooksRunOnceEachInLoadTimeOrderAroundTheFirstScene) {
    LogCapture log;
    SceneManager::RegisterScene("Main", [](Scene& s) { s.CreateSceneObject("m")->AddComponent<Recorder>("m"); });
    RuntimeInitialize::Register(LoadType::AfterSceneLoad, "after", &AfterScene);
    RuntimeInitialize::Register(LoadType::BeforeSplashScreen, "splash", &Splash);
    RuntimeInitialize::Register(LoadType::SubsystemRegistration, "subsystems", &Subsystems);
    RuntimeInitialize::Register(LoadType::BeforeSceneLoad, "before", &BeforeScene);
    RuntimeInitialize::Register(LoadType::AfterAssembliesLoaded, "assemblies", &Assemblies);
    RuntimeInitialize::Register(LoadType::AfterAssembliesLoaded, "assemblies", &Assemblies); // ignored
    EXPECT_EQ(static_cast<int>(LoadType::AfterSceneLoad), 0);

    Application::Boot("Main");
    EXPECT_THAT(Take(), ElementsAre("SubsystemRegistration", "AfterAssembliesLoaded", "BeforeSplashScreen",
                                    "BeforeSceneLoad 0", "m.Awake", "m.OnEnable", "AfterSceneLoad Main"));
    // Each load time runs once; a hook registered after its time never runs.
    RuntimeInitialize::Run(LoadType::AfterSceneLoad);
    RuntimeInitialize::Register(LoadType::BeforeSceneLoad, "late", &Late);
    FrameLoop::Step(0.0f);
    EXPECT_THAT(Take(), ElementsAre("m.Start", "m.Update", "m.LateUpdate"));
    EXPECT_EQ(log.Count(LogType::Warning), 2u);
    EXPECT_THROW(Application::Boot("Main"), InvalidOperationException);
}

TEST_F(Boot, UnknownFirstSceneIsRefused) {
    EXPECT_THROW(Application::Boot("Missing"), ArgumentException);
    EXPECT_FALSE(Application::isBooted());
}

// Setting pause to the value it already has sends nothing, so two calls give one r.Pause. The
// inactive object gets none of these messages.
TEST_F(Boot, FocusPauseAndQuitReachEnabledComponentsOnce) {
    struct Quitter : SceneComponent {
        void Update() override { Application::Quit(); }
    };
    SceneObject* o = SceneObject::Create("o");
    o->AddComponent<Recorder>("r");
    SceneObject* off = SceneObject::Create("off");
    off->AddComponent<Recorder>("off");
    off->SetActive(false);
    Take();
    Application::SetPause(true);
    Application::SetPause(true);
    Application::SetFocus(false);
    Application::SetPause(false);
    EXPECT_THAT(Take(), ElementsAre("r.Pause", "r.Blur", "r.Resume"));

    o->AddComponent<Quitter>();
    // Quit is called from Update, but the frame is finished first: r.LateUpdate comes before
    // r.Quit.
    FrameLoop::Step(0.0f);
    EXPECT_TRUE(Application::isQuitting());
    EXPECT_THAT(Take(), ElementsAre("r.Start", "r.Update", "r.LateUpdate", "r.Quit"));
    // Quitting again sends no second r.Quit. Shutdown then destroys the objects; off was disabled
    // long before, so it gets OnDestroy without OnDisable.
    Application::Quit();
    Application::Shutdown();
    EXPECT_THAT(Take(), ElementsAre("r.OnDisable", "r.OnDestroy", "off.OnDestroy"));
}

} // namespace

namespace {
// Records the creation hook next to the lifecycle callbacks.
class CreatedRecorder : public SceneTest::Recorder {
public:
    using Recorder::Recorder;
    // Cloning a registered type copies its fields; the labels "Root" and "Child" on the clone's
    // lines below come from this copy.
    CreatedRecorder(const CreatedRecorder&) = default;
    bool parentKnownAtCreation = false;

protected:
    void OnComponentCreated() override {
        Note("Created");
        // Assigned on every creation, so a clone replaces the value copied from its template. The
        // template root has no parent and holds false; its clone under Holder must turn that into
        // true.
        parentKnownAtCreation = sceneObject().parent() != nullptr;
    }
};
} // namespace

TEST_F(Scenes, CreationHookRunsBeforeAwakeForAddedAndClonedComponents) {
    Engine::ComponentTypes::Register<CreatedRecorder>();
    Engine::SceneObject* holder = Engine::SceneObject::Create("Holder");
    holder->AddComponent<CreatedRecorder>("A");
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.Created", "A.Awake", "A.OnEnable"}));

    Engine::ObjectTemplate* templ = Engine::ObjectTemplate::Create("T");
    templ->root().AddComponent<CreatedRecorder>("Root");
    Engine::SceneObject::Create("Child", &templ->root().transform())->AddComponent<CreatedRecorder>("Child");
    EXPECT_EQ(Take(), (std::vector<std::string>{"Root.Created", "Child.Created"})) << "template content never wakes";

    Engine::SceneObject* clone = Engine::Instantiate(*templ, &holder->transform(), false);
    const auto calls = Take();
    // Stops the test before the indexing below could run past the end of a short list.
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ(calls[0], "Root.Created");
    EXPECT_EQ(calls[1], "Child.Created");
    // Both hooks of the cloned tree run before its first Awake, so a component that wakes can
    // count on its whole tree having been through the hook.
    EXPECT_EQ(calls[2], "Root.Awake");
    EXPECT_TRUE(clone->GetComponent<CreatedRecorder>()->parentKnownAtCreation);
}

} // namespace SceneTests
