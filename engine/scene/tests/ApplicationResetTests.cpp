// A reset between the cases of one process: the scene content goes first, then every module's state rank by
// rank, and each is made afresh on its next use.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "SceneTestSupport.h"
#include "engine/base/Delegate.h"
#include "engine/core/EngineState.h"
#include "engine/core/Ref.h"
#include "engine/scene/ApplicationFocus.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneObject.h"

namespace ApplicationResetTests {

using namespace Engine;
using namespace SceneTest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

namespace {

// Kept outside EngineState, so what the module destructors write during a reset can still be read
// after it.
std::vector<std::string>& Released() {
    static std::vector<std::string> released;
    return released;
}

// A module's state; notes its release, and whether the scene object it names was already gone by then.
template <int N>
struct ModuleState {
    std::string name;
    Handle<SceneObject> named;
    ~ModuleState() {
        // A state that was never named leaves no note. The fresh ones a test makes after the
        // reset, just to see that they are empty, therefore add nothing when they are released in
        // turn.
        if (name.empty()) return;
        // The suffix appears only if the scene content outlived this state; the expected lists
        // hold bare names, so a wrong order fails the comparison.
        Released().push_back(name + (IsAlive(named) ? " (object alive)" : ""));
    }
};

// N only makes the types distinct, so that one test can hold several states at once. It plays no
// part in the order of release, which follows the rank.
template <int N>
ModuleState<N>& Module(TeardownRank rank) {
    return EngineState::Get<ModuleState<N>>(rank);
}

void Heard(bool focused) { Calls().push_back(focused ? "service.Focus" : "service.Blur"); }

// A listener list that outlives every reset, as type information does.
std::vector<const SceneComponent*>& ProcessListeners() {
    static std::vector<const SceneComponent*> listeners;
    return listeners;
}

// Subscribes while enabled, as a component listening to a per-type event does.
class Subscriber : public Recorder {
public:
    using Recorder::Recorder;
    void OnEnable() override {
        Recorder::OnEnable();
        ProcessListeners().push_back(this);
    }
    void OnDisable() override {
        Recorder::OnDisable();
        // Runs on disable, so a component destroyed without its OnDisable would leave a dangling
        // pointer in a list that no reset clears.
        std::erase(ProcessListeners(), this);
    }
};

// Notes the call before throwing, so a test sees both that the callback ran and that its exception
// was dealt with.
class ThrowsOnDestroy : public Recorder {
public:
    using Recorder::Recorder;
    void OnDestroy() override {
        Recorder::OnDestroy();
        throw std::runtime_error("destroy failed");
    }
};

class ResetsInUpdate : public SceneComponent {
public:
    void Update() override { Application::Reset(); }
};

class ApplicationResetTest : public EngineFixture {
protected:
    // The list lives as long as the process. Clearing it after the base set-up drops whatever an
    // earlier case, or that set-up itself, has noted.
    void SetUp() override {
        EngineFixture::SetUp();
        Released().clear();
    }
};

// The states are made as services, live list, physics, runtime but released as live list, runtime,
// physics, services, which shows that rank decides and not the order of creation.
TEST_F(ApplicationResetTest, ReleasesEveryRankInOrderAfterTheSceneContentAndMakesItAfresh) {
    SceneObject* object = SceneObject::Create("o");
    // A generic lambda, because each Module instantiation returns a different type.
    const auto make = [&](auto& state, const char* name) {
        state.name = name;
        state.named = Handle<SceneObject>(object);
    };
    make(Module<0>(TeardownRank::Services), "services");
    make(Module<1>(TeardownRank::LiveObjects), "live list");
    make(Module<2>(TeardownRank::Physics), "physics");
    make(Module<3>(TeardownRank::Runtime), "runtime");

    Application::Reset();

    EXPECT_THAT(Released(), ElementsAre("live list", "runtime", "physics", "services"));
    // Asking again builds a new default state, so an empty name tells it apart from the one named
    // above.
    EXPECT_TRUE(Module<1>(TeardownRank::LiveObjects).name.empty());
    EXPECT_TRUE(Module<0>(TeardownRank::Services).name.empty());
}

// Dirties three separate pieces of engine state (a focus listener, the time scale and the quitting
// flag) and expects the defaults back after the reset.
TEST_F(ApplicationResetTest, TheEngineModulesStartAfreshAfterAReset) {
    ApplicationFocus::focusChanged().Add(Delegate<void(bool)>::From(&Heard));
    Time::SetTimeScale(0.5f);
    Application::Quit();

    Application::Reset();

    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(Application::isQuitting());
    // A listener that had survived the reset would note service.Blur here.
    Application::SetFocus(false);
    EXPECT_THAT(Take(), IsEmpty());
}

// Covers four kinds of content: an ordinary object, one that survives scene loads, a disabled
// component and a template. The first three must hear OnDestroy, and only the enabled ones
// OnDisable before it.
TEST_F(ApplicationResetTest, TheContentEndsWithItsCallbacksSoWhatItSubscribedLetsGo) {
    SceneObject::Create("a")->AddComponent<Subscriber>("a");
    SceneObject* kept = SceneObject::Create("kept");
    kept->AddComponent<Subscriber>("kept");
    kept->SurviveSceneLoads();
    SceneObject* sleeping = SceneObject::Create("sleeping");
    // Disabled only after it was added, so it gets OnDestroy at the reset but no second OnDisable.
    sleeping->AddComponent<Subscriber>("sleeping")->SetEnabled(false);
    ObjectTemplate* made = ObjectTemplate::Create("template");
    made->root().AddComponent<Subscriber>("template");
    const Handle<ObjectTemplate> templateAlive(made);
    Frames(1);
    // Just "a" and "kept" are subscribed: "sleeping" was disabled and the template content was
    // never enabled.
    ASSERT_EQ(ProcessListeners().size(), 2u);
    Take();

    Application::Reset();

    // The reset does not touch this list itself; it is empty because each subscriber's OnDisable
    // took its own entry out.
    EXPECT_THAT(ProcessListeners(), IsEmpty());
    EXPECT_FALSE(IsAlive(templateAlive));
    // Template content never woke, so it is not called back; the rest ends as at a scene unload.
    EXPECT_THAT(Take(), UnorderedElementsAre("a.OnDisable", "a.OnDestroy", "kept.OnDisable", "kept.OnDestroy",
                                             "sleeping.OnDestroy"));
}

// The exception must stop neither the callbacks of the second object nor the release of the module
// states that follows the scene content.
TEST_F(ApplicationResetTest, ACallbackThatThrowsIsLoggedAndTheResetGoesOn) {
    SceneObject::Create("first")->AddComponent<ThrowsOnDestroy>("first");
    SceneObject::Create("second")->AddComponent<Subscriber>("second");
    Module<0>(TeardownRank::Services).name = "services";
    Frames(1);
    Take();

    LogCapture log;
    Application::Reset();

    EXPECT_TRUE(log.Contains(LogType::Exception, "destroy failed"));
    EXPECT_THAT(ProcessListeners(), IsEmpty());
    EXPECT_THAT(Take(), UnorderedElementsAre("first.OnDisable", "first.OnDestroy", "second.OnDisable",
                                             "second.OnDestroy"));
    // Only one module was named in this test, so one entry proves that the rank-by-rank release
    // was reached after the exception.
    EXPECT_THAT(Released(), ElementsAre("services"));
    EXPECT_EQ(SceneManager::GetActiveScene(), nullptr);
}

// The refusal is an exception thrown out of Update. It is logged rather than passed on to the code
// that runs the frame, so the test looks for it in the log.
TEST_F(ApplicationResetTest, AResetFromInsideAFrameIsRefusedAndTheSceneStays) {
    SceneObject* object = SceneObject::Create("o");
    object->AddComponent<ResetsInUpdate>();
    // Checked through a handle, because a reset that did go through would leave the raw pointer
    // dangling.
    const Handle<SceneObject> alive(object);

    LogCapture log;
    Frames(1);

    EXPECT_TRUE(log.Contains(LogType::Exception, "cannot be called from inside a frame"));
    EXPECT_TRUE(IsAlive(alive));
}

} // namespace

} // namespace ApplicationResetTests
