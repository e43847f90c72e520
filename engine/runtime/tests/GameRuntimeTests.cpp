/*
 * Runs the engine through boot, frames, scene loads, shutdown and reset, and checks the runtime by
 * the order of the strings that components, routines and lambdas push to the shared list Calls().
 * The usual path is to register installers and scenes, call Boot, drop the boot's entries with
 * Take() and then compare what the next step adds. Project installers have to be registered before
 * Boot, because the project context is made there. Entries begin with the name of the object or
 * probe that wrote them, so an expected list also shows which container was at work.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "RuntimeTestSupport.h"
#include "engine/base/Exceptions.h"
#include "engine/core/Handle.h"
#include "engine/di/NonOwning.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneObject.h"

namespace GameRuntimeTests {

using namespace Engine;
using namespace Engine::DI;
using namespace RuntimeTest;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace {

// The text names the installer that supplied it. A Door that logs "level/project" got its greeting
// from the scene's installer and its owner from the project's.
struct Greeting {
    std::string text;
};

// Records at Awake what injection gave it.
class Door : public SceneComponent, public IInjectableComponent {
public:
    void InjectMembers(Injector& in) override {
        in(greeting);
        // Only the owner is asked for as optional: with no string bound under that id it stays
        // empty, and Awake logs "-" for it.
        in.Optional(owner, "owner");
    }
    void Awake() override {
        // An object "door" with the greeting "main" and no owner logs "door.Awake main/-". The
        // word "none" marks a door that woke without a greeting.
        Calls().push_back(sceneObject().name() + ".Awake " + (greeting ? greeting->text : "none") + "/" + (owner.empty() ? "-" : owner));
    }
    void OnDestroy() override { Calls().push_back(sceneObject().name() + ".OnDestroy"); }

    std::shared_ptr<Greeting> greeting;
    std::string owner;
};

// Resumes once per frame, after the per-frame script step.
Routine Resuming() {
    for (;;) {
        // The yield stands before the push, so starting the routine logs nothing; each "routine"
        // entry stands for one resume.
        co_yield nullptr;
        Calls().push_back("routine");
    }
}

class Failing : public ITickable {
public:
    void Tick() override { throw std::runtime_error("tick failed"); }
};

class GameRuntimeTest : public RuntimeFixture {};

} // namespace

// A script, the project's probe, a routine and the physics callback all write to one list, so a
// kernel step that moved by a single place would fail the comparison.
TEST_F(GameRuntimeTest, TheProjectKernelIsInitialisedAtBootAndDrivenAfterEachScriptStep) {
    GameRuntime::AddProjectInstaller(ProbeInstaller("project"));
    SceneManager::RegisterScene("Main", [](Scene& s) { s.CreateSceneObject("script")->AddComponent<Script>(); });
    ASSERT_FALSE(GameRuntime::isRunning());

    Application::Boot("Main");
    ASSERT_TRUE(GameRuntime::isRunning());
    ASSERT_NE(GameRuntime::Project(), nullptr);
    // The static instance and the runtime's pointer have to name the same context, not two that
    // were filled alike.
    EXPECT_EQ(&ProjectContext::Instance(), GameRuntime::Project());
    EXPECT_TRUE(GameRuntime::Project()->GetKernel().IsInitialized());
    EXPECT_THAT(TakeMatching({"project."}), ElementsAre("project.Initialize"));

    SceneObject::Create("routines")->AddComponent<SceneComponent>()->StartRoutine(Resuming());
    // The simulation is replaced by a log entry, which makes its place visible: in each physics
    // step it comes after the script's FixedUpdate and the kernel's FixedTick.
    FrameLoop::SetPhysicsSimulation(Delegate<void(float)>::FromLambda(nullptr, [](float) { Calls().push_back("simulate"); }));
    FrameLoop::Step(0.0f); // the script's Start
    Take();

    struct Frame {
        float delta;
        int physicsSteps;
        std::vector<std::string> calls;
    };
    // A delta of zero gives no physics step. A delta of 0.04 s gives two, so FixedUpdate,
    // FixedTick and simulate appear twice, before the frame's single Update. The last row is zero
    // again and shows that no physics step is carried over.
    const Frame frames[] = {
        {0.0f, 0, {"script.Update", "project.Tick", "routine", "script.LateUpdate", "project.LateTick"}},
        {0.04f, 2, {"script.FixedUpdate", "project.FixedTick", "simulate", "script.FixedUpdate", "project.FixedTick", "simulate",
                    "script.Update", "project.Tick", "routine", "script.LateUpdate", "project.LateTick"}},
        {0.0f, 0, {"script.Update", "project.Tick", "routine", "script.LateUpdate", "project.LateTick"}},
    };
    for (const Frame& f : frames) {
        FrameLoop::Step(f.delta);
        EXPECT_EQ(FrameLoop::physicsStepsThisFrame(), f.physicsSteps);
        EXPECT_THAT(Take(), ElementsAreArray(f.calls)) << "frame of " << f.delta << " s";
    }
}

// The owner is bound in the project and the greeting in the scene, so one Door needs both
// containers: the scene's own, and its parent for what the scene does not bind.
TEST_F(GameRuntimeTest, SceneInstallersServeTheirSceneWhoseObjectsAreInjectedBeforeAwake) {
    GameRuntime::AddProjectInstaller(Installing([](DiContainer& c) { c.Bind<std::string>().WithId("owner").FromInstance(std::string("project")); }));
    GameRuntime::AddSceneInstaller("Level", Installing([](DiContainer& c) {
        c.Bind<Greeting>().FromInstance(Greeting{"level"});
        // Bound in the scene's container, the probe is driven by that scene's kernel, and its
        // "level." entries tell when that kernel starts and ticks.
        c.BindInterfacesAndSelfTo<Probe>().AsSingle().WithArguments(std::string("level"));
    }));
    GameRuntime::AddSceneInstaller("Other", ProbeInstaller("other"));
    SceneManager::RegisterScene("Level", [](Scene& s) {
        s.CreateSceneObject("door")->AddComponent<Door>();
        SceneObject* off = s.CreateSceneObject("off");
        // Switched off before the child is made under it, so "hidden" does not wake and no
        // "hidden." entry is expected after boot. Its injection is checked through its greeting
        // pointer instead.
        off->SetActive(false);
        SceneObject::Create("hidden", &off->transform())->AddComponent<Door>();
    });
    SceneManager::RegisterScene("Other", [](Scene&) {});

    Application::Boot("Level");
    // Injected before Awake; the scene kernel starts once the objects are awake.
    EXPECT_THAT(TakeMatching({"door.", "hidden.", "level."}), ElementsAre("door.Awake level/project", "level.Initialize"));

    Scene& level = *SceneManager::GetActiveScene();
    DiContainer* container = GameRuntime::SceneContainer(level);
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->Parent(), GameRuntime::ProjectContainer());
    EXPECT_EQ(GameRuntime::ActiveSceneContainer(), container);
    EXPECT_EQ(container->Resolve<Greeting>()->text, "level");
    // Lookups go from child to parent and not back: what a scene binds must not show up in the
    // project container.
    EXPECT_FALSE(GameRuntime::ProjectContainer()->HasBinding<Greeting>());
    Door* hidden = SceneObject::Find("off", true)->GetChild(0).GetComponent<Door>();
    ASSERT_NE(hidden->greeting, nullptr); // inactive objects are injected too
    EXPECT_EQ(hidden->greeting->text, "level");

    // Another scene's installers only reach that scene; kernels tick project first, then in load order.
    ASSERT_TRUE(SceneManager::LoadScene("Other", LoadSceneMode::Additive));
    Scene& other = *SceneManager::GetSceneByName("Other");
    EXPECT_FALSE(GameRuntime::SceneContainer(other)->HasBinding<Greeting>());
    // An additive load leaves the active scene as it was, so the lookup by active scene must not
    // move to the newest context.
    EXPECT_EQ(GameRuntime::ActiveSceneContainer(), container); // the active scene is still Level
    Take();
    FrameLoop::Step(0.0f);
    EXPECT_THAT(TakeMatching({"level.Tick", "other.Tick"}), ElementsAre("level.Tick", "other.Tick"));
}

TEST_F(GameRuntimeTest, ExtraBindingsFromTheLoaderGoToTheNextLoadOfThatSceneOnly) {
    GameRuntime::AddSceneInstaller("Level", Installing([](DiContainer& c) {
        // The early extra bindings are there when the installers run.
        const bool hasOwner = c.HasBinding<std::string>("owner");
        // The text records whether the owner was already bound when this installer ran. That tells
        // the load with extra bindings from the one without, and shows that the early ones came
        // first.
        c.Bind<Greeting>().FromInstance(Greeting{hasOwner ? "with owner" : "without owner"});
    }));
    SceneManager::RegisterScene("Start", [](Scene&) {});
    SceneManager::RegisterScene("Level", [](Scene& s) { s.CreateSceneObject("door")->AddComponent<Door>(); });
    Application::Boot("Start");
    Take();

    // Becomes true only if the late bindings run after the scene's installer, which is what binds
    // the Greeting.
    bool lateSawInstallers = false;
    ASSERT_TRUE(GameRuntime::LoadScene(
        "Level", LoadSceneMode::Single, [](DiContainer& c) { c.Bind<std::string>().WithId("owner").FromInstance(std::string("loader")); },
        [&](DiContainer& c) { lateSawInstallers = c.HasBinding<Greeting>(); }));
    EXPECT_TRUE(lateSawInstallers);
    ASSERT_TRUE(GameRuntime::LoadScene("Level"));
    // The second load names the same scene without extras. The first door is destroyed before the
    // second one wakes, and the second logs "without owner/-" because the extra bindings were used
    // up by the first load.
    EXPECT_THAT(Take(), ElementsAre("door.Awake with owner/loader", "door.OnDestroy", "door.Awake without owner/-"));

    LogCapture log;
    // For an unregistered scene the call returns false, and the name asked for appears in an error
    // entry.
    EXPECT_FALSE(GameRuntime::LoadScene("Nowhere", LoadSceneMode::Single, [](DiContainer&) {}));
    EXPECT_TRUE(log.Contains(LogType::Error, "Nowhere"));
}

namespace {
// An installer component of a scene: injected from the scene container, then installed.
class GreetingInstaller : public SceneComponent, public Installer {
public:
    void InjectMembers(Injector& in) override { in(owner, "owner"); }
    // The text is put together from the injected owner, so it comes out as "from component of
    // project" only when InjectMembers ran before InstallBindings.
    void InstallBindings() override { Container().Bind<Greeting>().FromInstance(Greeting{"from component of " + owner}); }
    std::string owner;
};
} // namespace

TEST_F(GameRuntimeTest, ASceneContextAboutToInstallTakesTheScenesInstallerComponents) {
    GameRuntime::AddProjectInstaller(Installing([](DiContainer& c) { c.Bind<std::string>().WithId("owner").FromInstance(std::string("project")); }));
    GameRuntime::AddSceneInstaller("Level", Installing([](DiContainer&) { Calls().push_back("registered installer"); }));
    SceneManager::RegisterScene("Level", [](Scene& s) {
        s.CreateSceneObject("installers")->AddComponent<GreetingInstaller>();
        s.CreateSceneObject("door")->AddComponent<Door>();
    });
    const auto onInstalling = Delegate<void(Scene&, SceneContext&)>::FromLambda(this, [](Scene& scene, SceneContext& context) {
        // Counts one installer here, the registered one. The callback below counts two, because it
        // runs after this listener has added the scene's component.
        Calls().push_back("installing " + scene.name() + " with " + std::to_string(context.Installers().size()));
        context.AddPreInstallCallback([](SceneContext& c) { Calls().push_back("pre-install of " + std::to_string(c.Installers().size())); });
        std::vector<SceneObject*> roots;
        scene.GetRootSceneObjects(roots);
        // The component belongs to its scene object, so the context gets it through NonOwning and
        // must not delete it.
        for (SceneObject* root : roots)
            if (auto* installer = root->GetComponent<GreetingInstaller>()) context.AddInstaller(NonOwning(*installer));
        // Thrown after the installer and the callback were added, so the expected list also shows
        // that a failing listener does not undo what it has already done.
        throw std::runtime_error("a failing listener"); // logged; the install goes on
    });
    GameRuntime::sceneContextInstalling().Add(onInstalling);
    // Subscriptions outlast the test, so a destructor removes this one on whichever way the test
    // ends. Left in place, the listener would also be called for the scene loads of later tests.
    struct Unsubscribe {
        Delegate<void(Scene&, SceneContext&)> d;
        ~Unsubscribe() { GameRuntime::sceneContextInstalling().Remove(d); }
    } unsubscribe{onInstalling};

    LogCapture log;
    Application::Boot("Level");
    EXPECT_THAT(TakeMatching({"installing", "pre-install", "registered", "door."}),
                ElementsAre("installing Level with 1", "pre-install of 2", "registered installer", "door.Awake from component of project/project"));
    EXPECT_TRUE(log.Contains(LogType::Exception, "a failing listener"));
}

// Installers and post-install hooks of a scene's context find it while it installs; a context whose
// install failed is not found afterwards.
TEST_F(GameRuntimeTest, AContextIsFoundWhileItInstallsAndNotAfterAFailedInstall) {
    std::vector<std::string> seen;
    GameRuntime::AddSceneInstaller("Level", Installing([&](DiContainer& c) {
        const Scene* scene = SceneManager::GetSceneByName("Level");
        // Compared by address: the lookup has to give the very container that is being installed,
        // not just any container.
        seen.push_back(scene != nullptr && GameRuntime::SceneContainer(*scene) == &c ? "installer finds it" : "installer does not");
    }));
    GameRuntime::AddSceneInstaller("Broken", Installing([](DiContainer&) { throw std::runtime_error("broken installer"); }));
    const SceneContext::HookId hook = SceneContext::AddPostInstallHook([&](DiContainer& c) {
        const Scene* scene = SceneManager::GetActiveScene();
        const auto context = scene != nullptr ? GameRuntime::FindSceneContext(*scene) : nullptr;
        seen.push_back(context && &context->Container() == &c ? "hook finds it" : "hook does not");
    });
    // The hook is registered for scene contexts in general, not for one of them, and writes to the
    // local `seen` by reference. It therefore has to go before `seen` does, also when an ASSERT
    // leaves the test early.
    struct Unhook {
        SceneContext::HookId id;
        ~Unhook() { SceneContext::RemovePostInstallHook(id); }
    } unhook{hook};
    SceneManager::RegisterScene("Level", [](Scene&) {});
    SceneManager::RegisterScene("Broken", [](Scene&) {});

    LogCapture log;
    Application::Boot("Level");
    EXPECT_THAT(seen, ElementsAre("installer finds it", "hook finds it"));
    // The load succeeds although the installer throws: a failed install costs the scene its
    // context, not its place as the active scene.
    ASSERT_TRUE(SceneManager::LoadScene("Broken"));
    EXPECT_TRUE(log.Contains(LogType::Exception, "broken installer"));
    EXPECT_EQ(GameRuntime::FindSceneContext(*SceneManager::GetActiveScene()), nullptr);
    // The single-mode load has unloaded Level, so there is no other scene whose context could be
    // returned in place of the missing one.
    EXPECT_EQ(GameRuntime::ActiveSceneContainer(), nullptr);
}

TEST_F(GameRuntimeTest, UnloadingASceneDisposesItsContextAfterItsObjects) {
    GameRuntime::AddSceneInstaller("Level", ProbeInstaller("level"));
    SceneManager::RegisterScene("Level", [](Scene& s) { s.CreateSceneObject("door")->AddComponent<Door>(); });
    bool oldContextGone = false;
    // The builder runs in the middle of LoadScene, so it can sample a moment the test could not
    // see from outside: whether Level's context is gone before Other gets its content.
    SceneManager::RegisterScene("Other", [&](Scene&) { oldContextGone = GameRuntime::ActiveSceneContainer() == nullptr; });

    std::vector<std::string> notices;
    int32_t levelHandle = 0;
    const auto onCreated = Delegate<void(Scene&, SceneContext&)>::FromLambda(&notices, [&](Scene& s, SceneContext& c) {
        // The suffix makes the later comparison stricter: the plain "created Level" appears only
        // if the context can be looked up from inside the notice.
        notices.push_back("created " + s.name() + (GameRuntime::FindSceneContext(s).get() == &c ? "" : " (not found)"));
    });
    const auto onDisposed = Delegate<void(int32_t, SceneContext&)>::FromLambda(&notices, [&](int32_t handle, SceneContext& c) {
        // Here the suffix would tell that the notice came before the kernel was disposed, and "?"
        // that it carried another scene's handle.
        notices.push_back(std::string("disposed ") + (handle == levelHandle ? "Level" : "?") + (c.GetKernel().IsDisposed() ? "" : " (not yet)"));
    });
    GameRuntime::sceneContextCreated().Add(onCreated);
    GameRuntime::sceneContextDisposed().Add(onDisposed);
    // The lists outlive the engine's resets.
    struct Unsubscribe {
        // Both delegates write to locals by reference. This object is declared after those locals,
        // so it is destroyed before them and the lists keep no delegate that refers to a dead
        // variable.
        std::function<void()> run;
        ~Unsubscribe() { run(); }
    } unsubscribe{[&] {
        GameRuntime::sceneContextCreated().Remove(onCreated);
        GameRuntime::sceneContextDisposed().Remove(onDisposed);
    }};

    Application::Boot("Level");
    Scene& level = *SceneManager::GetActiveScene();
    // Known only once the scene exists. This is early enough, since the disposed notice that reads
    // it comes with the next load.
    levelHandle = level.handle();
    // Held weakly, so the test does not keep the container alive itself; expired() then shows that
    // nothing else does after the unload.
    std::weak_ptr<DiContainer> container = GameRuntime::FindSceneContext(level)->ContainerPtr();
    Take();

    ASSERT_TRUE(SceneManager::LoadScene("Other"));
    EXPECT_THAT(TakeMatching({"door.", "level."}), ElementsAre("door.OnDestroy", "level.Dispose"));
    EXPECT_TRUE(oldContextGone); // before the next scene builds
    EXPECT_TRUE(container.expired());
    // Other has no installers of its own and still gets a context under the project container.
    EXPECT_EQ(GameRuntime::SceneContainer(*SceneManager::GetActiveScene())->Parent(), GameRuntime::ProjectContainer());
    EXPECT_THAT(notices, ElementsAre("created Level", "disposed Level", "created Other"));

    // Its kernel is no longer driven.
    FrameLoop::Step(0.0f);
    EXPECT_THAT(TakeMatching({"level."}), IsEmpty());
}

// A project installer's factory may put components on the project's object: they belong to the project
// context, are injected from its container before they wake and outlive every scene load. No scene is
// made for them before the first one.
TEST_F(GameRuntimeTest, WhatAProjectFactoryPutsOnTheProjectObjectIsInjectedBeforeItWakesAndOutlivesScenes) {
    // The factory adds the doors, not the installer it returns. It runs at boot while the project
    // object is still inactive, so the doors can wait for a Greeting that is bound only later.
    GameRuntime::AddProjectInstaller([] {
        SceneObject& project = GameRuntime::ProjectObject();
        project.AddComponent<Door>();
        // A child as well, because the injection has to cover what stands under the project object
        // and not just the object itself.
        SceneObject::Create("porch", &project.transform())->AddComponent<Door>();
        return std::make_shared<LambdaInstaller>([](DiContainer& c) {
            c.Bind<Greeting>().FromInstance(Greeting{"project"});
            c.BindInterfacesAndSelfTo<Probe>().AsSingle().WithArguments(std::string("project"));
        });
    });
    SceneManager::RegisterScene("Main", [](Scene&) {});
    SceneManager::RegisterScene("Other", [](Scene&) {});
    std::vector<std::string> unloaded;
    const auto onUnloaded = Delegate<void(Scene&)>::FromLambda(&unloaded, [&](Scene& s) { unloaded.push_back(s.name()); });
    SceneManager::sceneUnloaded().Add(onUnloaded);

    Application::Boot("Main");
    EXPECT_THAT(TakeMatching({"ProjectContext.", "porch.", "project."}),
                ElementsAre("ProjectContext.Awake project/-", "porch.Awake project/-", "project.Initialize"));
    EXPECT_THAT(unloaded, IsEmpty());
    EXPECT_EQ(SceneManager::sceneCount(), 1u);
    SceneObject& project = GameRuntime::ProjectObject();
    EXPECT_EQ(project.scene(), &SceneManager::survivorScene());
    // A handle gives null once its object is destroyed, so the check after the scene load does not
    // depend on a pointer that may have gone stale.
    const Handle<SceneObject> porch(&project.GetChild(0));

    ASSERT_TRUE(SceneManager::LoadScene("Other"));
    EXPECT_THAT(unloaded, ElementsAre("Main"));
    ASSERT_NE(porch.Get(), nullptr);
    EXPECT_EQ(&GameRuntime::ProjectObject(), &project);
    // Door logs both its waking and its destruction, so an empty result means that the load caused
    // neither.
    EXPECT_THAT(TakeMatching({"ProjectContext.", "porch."}), IsEmpty());
    SceneManager::sceneUnloaded().Remove(onUnloaded);
}

TEST_F(GameRuntimeTest, AnExceptionInAContractIsLoggedAndTheFrameGoesOn) {
    GameRuntime::AddProjectInstaller(Installing([](DiContainer& c) {
        // Bound ahead of the probe, so a kernel that stopped at the first exception would lose the
        // "project.Tick" entries.
        c.BindInterfacesTo<Failing>().AsSingle();
        c.BindInterfacesAndSelfTo<Probe>().AsSingle().WithArguments(std::string("project"));
    }));
    SceneManager::RegisterScene("Main", [](Scene& s) { s.CreateSceneObject("script")->AddComponent<Script>(); });
    Application::Boot("Main");
    FrameLoop::Step(0.0f);
    Take();

    LogCapture log;
    FrameLoop::Step(0.0f);
    FrameLoop::Step(0.0f);
    EXPECT_THAT(TakeMatching({"project.", "script."}), ElementsAre("script.Update", "project.Tick", "script.LateUpdate", "project.LateTick",
                                                                    "script.Update", "project.Tick", "script.LateUpdate", "project.LateTick"));
    // Two frames, two entries: the failing contract is called again in the next frame instead of
    // being dropped after its first exception.
    ASSERT_EQ(log.Count(LogType::Exception), 2u);
    const LogEntry entry = log.Entries().front();
    EXPECT_EQ(entry.message, "tick failed");
    // The message stays the exception's own text; which call failed, by contract method and type,
    // has to be read from the stack text.
    EXPECT_THAT(entry.stackTrace, ::testing::HasSubstr("Tick of"));
    EXPECT_THAT(entry.stackTrace, ::testing::HasSubstr("Failing"));
}

TEST_F(GameRuntimeTest, ShutdownDisposesTheScenesThenTheProject) {
    GameRuntime::AddProjectInstaller(ProbeInstaller("project"));
    GameRuntime::AddSceneInstaller("A", ProbeInstaller("a"));
    GameRuntime::AddSceneInstaller("B", ProbeInstaller("b"));
    SceneManager::RegisterScene("A", [](Scene& s) { s.CreateSceneObject("door")->AddComponent<Door>(); });
    SceneManager::RegisterScene("B", [](Scene&) {});
    Application::Boot("A");
    // Loaded beside A, so that two scene contexts exist at shutdown and the order between them can
    // be checked.
    ASSERT_TRUE(SceneManager::LoadScene("B", LoadSceneMode::Additive));
    Take();

    Application::Quit(); // the quit notice alone keeps every context
    EXPECT_THAT(TakeMatching({"project.", "a.", "b."}), IsEmpty());
    Application::Shutdown();
    // The scenes end in load order, A's objects before A's context, and the project comes last
    // because the scene containers are its children.
    EXPECT_THAT(TakeMatching({"project.", "a.", "b.", "door."}), ElementsAre("door.OnDestroy", "a.Dispose", "b.Dispose", "project.Dispose"));
    EXPECT_FALSE(GameRuntime::isRunning());
    EXPECT_EQ(GameRuntime::Project(), nullptr);
    EXPECT_FALSE(ProjectContext::HasInstance());
}

TEST_F(GameRuntimeTest, ResetEndsTheRunAndForgetsItsRegistrations) {
    GameRuntime::AddProjectInstaller(ProbeInstaller("project"));
    GameRuntime::AddSceneInstaller("Main", ProbeInstaller("main"));
    SceneManager::RegisterScene("Main", [](Scene&) {});
    Application::Boot("Main");
    Take();

    Application::Reset();
    // Reset disposes in the same order as a shutdown, the scene's context first and then the
    // project's.
    EXPECT_THAT(Take(), ElementsAre("main.Dispose", "project.Dispose"));
    EXPECT_FALSE(GameRuntime::isRunning());
    EXPECT_FALSE(ProjectContext::HasInstance());

    // A new run: only what is registered again counts.
    GameRuntime::AddProjectInstaller(ProbeInstaller("second"));
    SceneManager::RegisterScene("Main", [](Scene&) {});
    Application::Boot("Main");
    // The list is taken unfiltered, so this single entry shows that neither the project installer
    // nor the scene installer of the first run came back.
    EXPECT_THAT(Take(), ElementsAre("second.Initialize"));
    EXPECT_NE(GameRuntime::SceneContainer(*SceneManager::GetActiveScene()), nullptr);

    // Too late for this run's project context.
    LogCapture log;
    GameRuntime::AddProjectInstaller(ProbeInstaller("late"));
    EXPECT_TRUE(log.Contains(LogType::Warning, "not run"));
    // An empty factory is refused at the call itself, even at a time when a valid one would get no
    // more than the warning.
    EXPECT_THROW(GameRuntime::AddProjectInstaller(nullptr), ArgumentNullException);
    EXPECT_THROW(GameRuntime::AddSceneInstaller("", ProbeInstaller("x")), ArgumentException);
}

TEST_F(GameRuntimeTest, AFailingInstallerIsLoggedAndBootGoesOn) {
    GameRuntime::AddProjectInstaller(Installing([](DiContainer&) { throw InvalidOperationException("project install failed"); }));
    // Nothing binds a Greeting for this scene, so Resolve throws inside the installer and the
    // install fails.
    GameRuntime::AddSceneInstaller("Broken", Installing([](DiContainer& c) { c.Resolve<Greeting>(); }));
    GameRuntime::AddSceneInstaller("Main", Installing([](DiContainer& c) { c.Bind<Greeting>().FromInstance(Greeting{"main"}); }));
    SceneManager::RegisterScene("Main", [](Scene& s) { s.CreateSceneObject("door")->AddComponent<Door>(); });
    SceneManager::RegisterScene("Broken", [](Scene& s) { s.CreateSceneObject("broken")->AddComponent<Door>(); });

    LogCapture log;
    Application::Boot("Main");
    EXPECT_TRUE(log.Contains(LogType::Exception, "project install failed"));
    EXPECT_EQ(GameRuntime::Project(), nullptr);
    EXPECT_FALSE(ProjectContext::HasInstance());
    // Scenes still get their contexts, without a parent.
    DiContainer* main = GameRuntime::SceneContainer(*SceneManager::GetActiveScene());
    ASSERT_NE(main, nullptr);
    // With the project context gone, the scene's container stands alone, and the door below gets
    // its greeting from the scene but no owner.
    EXPECT_EQ(main->Parent(), nullptr);
    EXPECT_THAT(TakeMatching({"door."}), ElementsAre("door.Awake main/-"));

    // Clears the project's failure out of the log, so that the count below covers the load of
    // Broken alone.
    log.Clear();
    ASSERT_TRUE(SceneManager::LoadScene("Broken"));
    EXPECT_EQ(log.Count(LogType::Exception), 1u);
    EXPECT_EQ(GameRuntime::SceneContainer(*SceneManager::GetActiveScene()), nullptr);
    // The objects wake although their context failed, and the door logs "none" because no
    // injection reached it.
    EXPECT_THAT(TakeMatching({"broken."}), ElementsAre("broken.Awake none/-"));
}

} // namespace GameRuntimeTests
