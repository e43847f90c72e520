/*
 * Checks how project and scene contexts install their bindings and how they relate to each other.
 * Installers and callbacks append to one shared log, and the tests compare its entries to prove
 * which steps ran and in what order. The fixture empties that log before each test. Contexts are
 * locals, so leaving a scope ends the project context and lets the next one be made.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/di/ProjectContext.h"
#include "engine/di/SceneContext.h"

namespace ContextTests {

using namespace Engine;
using namespace Engine::DI;
using ::testing::ElementsAre;

namespace {

struct ICursor {
    virtual ~ICursor() = default;
    virtual std::string Kind() const = 0;
};
struct DefaultCursor : ICursor {
    std::string Kind() const override { return "default"; }
};
struct PlatformCursor : ICursor {
    std::string Kind() const override { return "platform"; }
};

struct Settings {
    std::string platform = "None";
};

std::vector<std::string> g_order;

class PlatformInstaller : public Installer {
public:
    void InstallBindings() override {
        g_order.push_back("platform");
        Container().Bind<ICursor>().To<PlatformCursor>().AsSingle();
    }
};

// Needs Settings from the container it runs in, and runs another installer.
class RootInstaller : public Installer {
public:
    // Injection comes before InstallBindings, which dereferences _settings without a check.
    void InjectMembers(Injector& in) override { in(_settings); }
    void InstallBindings() override {
        g_order.push_back("root " + _settings->platform);
        if (_settings->platform == "Headset") Install<PlatformInstaller>();
        // The nested Install has already made its bindings by now, so the default is added only
        // when no platform cursor was bound.
        if (!Container().HasBinding<ICursor>()) Container().Bind<ICursor>().To<DefaultCursor>().AsSingle();
    }

private:
    std::shared_ptr<Settings> _settings;
};

class ContextTest : public ::testing::Test {
protected:
    void SetUp() override { g_order.clear(); }
};

} // namespace

TEST_F(ContextTest, InstallersAreInjectedThenRunAndMayRunOthers) {
    // Each round destroys its project context at the end of the body; otherwise the second round
    // could not construct one.
    for (auto [platform, cursor] : {std::pair{"None", "default"}, std::pair{"Headset", "platform"}}) {
        ProjectContext project;
        project.Container().Bind<Settings>().FromInstance(Settings{platform});
        project.AddInstaller(nullptr); // empty entries are skipped
        project.AddInstaller(std::make_shared<RootInstaller>());
        project.Initialize();
        EXPECT_EQ(project.Container().Resolve<ICursor>()->Kind(), cursor);
        // Initialize has already installed, and a context installs only once.
        EXPECT_THROW(project.Install(), InvalidOperationException);
    }
    // The log spans both rounds: one entry for "None", then two for "Headset", whose installer
    // runs another.
    EXPECT_THAT(g_order, ElementsAre("root None", "root Headset", "platform"));
}

TEST_F(ContextTest, AnInstallerWithoutItsDependencyFailsWithTheMissingType) {
    auto c = DiContainer::Create();
    RootInstaller installer;
    // The container has no Settings binding, so the failure comes from injecting the installer,
    // before its InstallBindings could use the null member.
    EXPECT_THROW(c->Install(installer), MissingBindingException);
}

TEST_F(ContextTest, SceneContextsSeeTheProjectAndRunTheirHooksInOrder) {
    ProjectContext project;
    project.Container().Bind<Settings>().FromInstance(Settings{"Headset"});
    project.Initialize();

    auto hook = SceneContext::AddPostInstallHook([](DiContainer& c) {
        g_order.push_back(std::string("post-install, cursor ") + (c.HasBinding<ICursor>() ? "bound" : "missing"));
    });
    SceneContext scene;
    scene.AddInstaller(std::make_shared<RootInstaller>());
    // Counts the installers to show that the callback sees the list before any of them runs.
    scene.AddPreInstallCallback([](SceneContext& s) { g_order.push_back("pre-install of " + std::to_string(s.Installers().size())); });
    scene.SetExtraBindings([](DiContainer&) { g_order.push_back("extra"); });
    scene.SetLateExtraBindings([](DiContainer&) { g_order.push_back("late extra"); });
    scene.Initialize();

    EXPECT_THAT(g_order, ElementsAre("pre-install of 1", "extra", "root Headset", "platform", "late extra", "post-install, cursor bound"));
    EXPECT_EQ(scene.Container().Parent(), &project.Container());
    EXPECT_NE(&scene.GetKernel(), &project.GetKernel());
    // The installer ran in the scene's container, so its cursor does not leak up to the project.
    EXPECT_FALSE(project.Container().HasBinding<ICursor>());

    EXPECT_TRUE(SceneContext::RemovePostInstallHook(hook));
    // An id is good for one removal; the second attempt finds nothing and returns false.
    EXPECT_FALSE(SceneContext::RemovePostInstallHook(hook));
    g_order.clear();
    SceneContext second;
    second.Install();
    // With the hook removed and no installers or callbacks of its own, the second scene logs
    // nothing.
    EXPECT_TRUE(g_order.empty());
}

TEST_F(ContextTest, OnlyOneProjectContextAtATime) {
    EXPECT_FALSE(ProjectContext::HasInstance());
    EXPECT_THROW(ProjectContext::Instance(), InvalidOperationException);
    {
        ProjectContext project;
        EXPECT_EQ(&ProjectContext::Instance(), &project);
        // The throwing constructor must leave the first context registered. No destructor runs for
        // the failed object.
        EXPECT_THROW(ProjectContext{}, InvalidOperationException);
    }
    EXPECT_FALSE(ProjectContext::HasInstance());
}

} // namespace ContextTests
