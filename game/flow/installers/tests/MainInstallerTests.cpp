/*
 * Drives MainInstaller through the two steps of a game start. OnInit reads the command line into
 * static state (the mode, the platform name and the list of XR loaders), and the root install then
 * runs the platform installers whose name matches and binds defaults for what is still unbound.
 * That state belongs to the process, so a test with several cases calls ResetProcess between them,
 * sets the arguments, calls OnInit and only then installs. RootInstall leaves its project context
 * in the fixture, so a test can go on resolving from the container.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "InstallerTestSupport.h"
#include "engine/camera/Camera.h"
#include "engine/di/DiContainer.h"
#include "engine/di/ProjectContext.h"
#include "engine/input/XRManager.h"
#include "engine/scene/Application.h"
#include "engine/scene/RuntimeInitialize.h"
#include "engine/scene/SceneManager.h"
#include "game/flow/DefaultCursor.h"
#include "game/flow/installers/LoadTimeHooks.h"
#include "game/flow/installers/MainInstaller.h"
#include "packages/common/timing/IMainThreadDispatcher.h"
#include "packages/common/timing/MainThreadDispatcher.h"
#include "packages/input/screen/EmptyCursor.h"
#include "packages/input/screen/ICursor.h"
#include "packages/interaction-indirect/EmptyIndirectInteractionHandler.h"
#include "packages/interaction-indirect/IIndirectInteractionHandler.h"

namespace MainInstallerTests {

using namespace InstallerTest;
using Verrin::WildWeave::MainInstaller;
using Verrin::WildWeave::VRSpecificInstaller;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

// The order matters: the names are registered in this order and compared as whole lists, so a case
// that filters nothing expects them back unchanged.
const std::vector<std::string> AllLoaders{"Oculus Loader", "Open VR Loader", "PSVR Loader", "Monitor Mode Loader"};

// Keeps the manager's own order, so comparing the result checks which loaders stayed as well as
// their sequence.
std::vector<std::string> LoaderNames() {
    std::vector<std::string> names;
    for (const auto& loader : Engine::XRManager::loaders()) names.push_back(loader->name);
    return names;
}

// The context is a member because the container must outlive RootInstall for the tests that
// resolve from it afterwards.
class MainInstallerTest : public InstallerFixture {
protected:
    void SetUp() override {
        InstallerFixture::SetUp();
        // OnInit only trims the list it finds, so the loaders have to be registered before it is
        // called.
        for (const std::string& name : AllLoaders) Engine::XRManager::AddLoader(name);
    }

    // Runs the root install with `installers` in a new project context and returns what ran.
    std::vector<std::string> RootInstall(std::vector<std::shared_ptr<VRSpecificInstaller>> installers,
                                         const std::function<void(Engine::DI::DiContainer&)>& before = {}) {
        // A new MainInstaller for each call, so no installer list carries over; the list has to be
        // set before Install reads it.
        auto main = std::make_shared<MainInstaller>();
        main->SetVRSpecificInstallers(std::move(installers));
        // The assignment builds the new context before it destroys the old one. Callers that loop
        // reset the project first, so two contexts never overlap.
        project = std::make_unique<Engine::DI::ProjectContext>();
        // Runs ahead of the installers, so its bindings are in place when the defaults are
        // considered. The default argument is an empty function, which tests as false.
        if (before) before(project->Container());
        project->AddInstaller(main);
        project->Install();
        // Hands back the recorded calls; a recording installer labelled "headset" shows up as
        // "headset ran".
        return Take();
    }

    std::unique_ptr<Engine::DI::ProjectContext> project;
};

} // namespace

TEST_F(MainInstallerTest, TheCommandLineChoosesTheModeAndTheRuntimesThatStay) {
    // The loaders column is the exact list that must remain, in order, not just names that must be
    // among it.
    const struct {
        std::vector<std::string> switches;
        bool vrMode;
        std::vector<std::string> loaders;
    } cases[] = {
        {{}, true, AllLoaders},
        {{"-monitormode"}, false, {"Monitor Mode Loader"}},
        // The flat screen wins over the headset switch in either order.
        {{"-vrmode", "oculus", "-monitormode"}, false, {"Monitor Mode Loader"}},
        {{"-monitormode", "-vrmode", "oculus"}, false, {"Monitor Mode Loader"}},
        {{"-vrmode", "oculus"}, true, {"Oculus Loader"}},
        {{"-vrmode", "openvr"}, true, {"Open VR Loader"}},
        {{"-vrmode", "psvr"}, true, {"PSVR Loader"}},
        // The value is compared exactly: anything else, or nothing after the switch, changes nothing.
        {{"-vrmode", "Oculus"}, true, AllLoaders},
        {{"-vrmode", "steam"}, true, AllLoaders},
        {{"-vrmode"}, true, AllLoaders},
        {{"oculus", "-vrmode"}, true, AllLoaders},
        // Only the argument right after the first "-vrmode" counts.
        {{"-vrmode", "-vrmode", "oculus"}, true, AllLoaders},
        {{"-vrmode", "psvr", "-vrmode", "oculus"}, true, {"PSVR Loader"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.switches));
        // Wipes what the previous row left, including the list that OnInit cut down. The four
        // loaders are added again only after it, so each row filters from the full list.
        ResetProcess();
        for (const std::string& name : AllLoaders) Engine::XRManager::AddLoader(name);
        SetArguments(c.switches);
        MainInstaller::OnInit();
        EXPECT_EQ(MainInstaller::VRModeActive(), c.vrMode);
        // The name follows the mode alone, not the runtime that was kept: "-vrmode psvr" leaves
        // only "PSVR Loader" registered, yet the platform is still "Oculus Loader".
        EXPECT_EQ(MainInstaller::PlatformName(), c.vrMode ? "Oculus Loader" : "None");
        EXPECT_EQ(Engine::XRManager::enabled(), c.vrMode);
        EXPECT_EQ(LoaderNames(), c.loaders);
    }
}

TEST_F(MainInstallerTest, MonitorModeStopsAHeadsetRuntimeThatIsAlreadyRunning) {
    // An assertion rather than an expectation: if no runtime had started, the checks below would
    // hold without OnInit having stopped anything.
    ASSERT_TRUE(Engine::XRManager::InitializeLoader());
    SetArguments({"-monitormode"});
    MainInstaller::OnInit();
    EXPECT_EQ(Engine::XRManager::activeLoader(), nullptr);
    EXPECT_FALSE(Engine::XRManager::isDeviceActive());
}

TEST_F(MainInstallerTest, EveryListedInstallerOfThePlayedPlatformRunsInListOrder) {
    // Makes new installers on each call, so none is used again in a later project context.
    auto list = [] {
        // Covers the awkward entries: a null that must be skipped, a name differing only in case
        // that must not match, and two installers for one platform that must both run, the first
        // listed first.
        return std::vector<std::shared_ptr<VRSpecificInstaller>>{
            std::make_shared<RecordingPlatformInstaller>("Oculus Loader", "headset"),
            nullptr,
            std::make_shared<RecordingPlatformInstaller>("None", "flat screen"),
            std::make_shared<RecordingPlatformInstaller>("Open VR Loader", "pc headset"),
            std::make_shared<RecordingPlatformInstaller>("PSVR Loader", "console headset"),
            std::make_shared<RecordingPlatformInstaller>("oculus loader", "other spelling"),
            std::make_shared<RecordingPlatformInstaller>("Oculus Loader", "second headset"),
        };
    };
    const struct {
        std::vector<std::string> switches;
        std::vector<std::string> ran;
    } cases[] = {
        {{}, {"headset ran", "second headset ran"}},
        {{"-monitormode"}, {"flat screen ran"}},
        // Whatever runtime the switch kept, the headset installer runs.
        {{"-vrmode", "openvr"}, {"headset ran", "second headset ran"}},
        {{"-vrmode", "psvr"}, {"headset ran", "second headset ran"}},
        {{"-vrmode"}, {"headset ran", "second headset ran"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.switches));
        // The old context goes before the process state is reset, so it is torn down while the
        // state it was installed under still exists.
        project.reset();
        ResetProcess();
        SetArguments(c.switches);
        MainInstaller::OnInit();
        // The loaders are not added again in this loop, because the choice of installer compares
        // platform names and does not look at the loader list.
        EXPECT_EQ(RootInstall(list()), c.ran);
    }
    // Before the command line was read the game is on the flat screen.
    project.reset();
    ResetProcess();
    // OnInit is not called after the reset, so the platform name still has its initial value and
    // the "None" entry matches.
    EXPECT_THAT(RootInstall(list()), ElementsAre("flat screen ran"));
}

TEST_F(MainInstallerTest, TheDefaultsFillOnlyWhatIsNotBoundYet) {
    using Verrin::Interaction::Indirect::EmptyIndirectInteractionHandler;
    using Verrin::Interaction::Indirect::IIndirectInteractionHandler;
    const auto ownCursor = std::make_shared<Verrin::Input::EmptyCursor>();
    // This is the same class as the default handler, so a type check could not tell the two apart.
    // The checks for the first two cases therefore compare pointers.
    const auto ownHandler = std::make_shared<EmptyIndirectInteractionHandler>();
    auto bindOwn = [&](Engine::DI::DiContainer& c) {
        c.Bind<Verrin::Input::ICursor>().FromInstance(ownCursor);
        c.Bind<IIndirectInteractionHandler>().FromInstance(ownHandler);
    };
    // A platform installer that binds its own cursor and handler.
    class Binding final : public VRSpecificInstaller {
    public:
        explicit Binding(std::function<void(Engine::DI::DiContainer&)> bind) : _bind(std::move(bind)) {}
        // This test never calls OnInit, so the flat screen is the played platform and this name
        // makes the root install run the installer.
        std::string_view VRPlatformName() const override { return "None"; }
        void InstallBindings() override { _bind(Container()); }

    private:
        std::function<void(Engine::DI::DiContainer&)> _bind;
    };

    // Bound before the root install, by the platform installer, or not at all.
    for (int where = 0; where < 3; ++where) {
        SCOPED_TRACE(where);
        project.reset();
        std::vector<std::shared_ptr<VRSpecificInstaller>> installers;
        if (where == 1) installers.push_back(std::make_shared<Binding>(bindOwn));
        // Case 0 binds through the hook that runs before the install. The cast gives both arms of
        // the conditional a common type, since a lambda and nullptr have none.
        RootInstall(std::move(installers), where == 0 ? std::function<void(Engine::DI::DiContainer&)>(bindOwn) : nullptr);
        auto& c = project->Container();
        const auto cursor = c.Resolve<Verrin::Input::ICursor>();
        const auto handler = c.Resolve<IIndirectInteractionHandler>();
        if (where < 2) {
            EXPECT_EQ(cursor, ownCursor);
            EXPECT_EQ(handler, ownHandler);
        } else {
            EXPECT_NE(dynamic_cast<Verrin::WildWeave::DefaultCursor*>(cursor.get()), nullptr);
            EXPECT_NE(dynamic_cast<EmptyIndirectInteractionHandler*>(handler.get()), nullptr);
            // A second resolve must give the same object, so the defaults are shared rather than
            // made anew for each request.
            EXPECT_EQ(c.Resolve<Verrin::Input::ICursor>(), cursor);
            EXPECT_EQ(c.Resolve<IIndirectInteractionHandler>(), handler);
        }
    }
}

TEST_F(MainInstallerTest, TheMainThreadDispatcherIsOneInstanceAndTheDefaultCursorIsDrivenByTheKernel) {
    // Set before the cursor exists, as its starting position comes from the screen size.
    Engine::Screen::SetResolution(640, 480);
    RootInstall({});
    auto& c = project->Container();
    const auto dispatcher = c.Resolve<Verrin::Common::IMainThreadDispatcher>();
    EXPECT_NE(dynamic_cast<Verrin::Common::MainThreadDispatcher*>(dispatcher.get()), nullptr);
    EXPECT_EQ(c.Resolve<Verrin::Common::IMainThreadDispatcher>(), dispatcher);
    project->GetKernel().Initialize();
    // The kernel's Initialize has reached the cursor and put it at the centre: 640 / 2 = 320 and
    // 480 / 2 = 240.
    EXPECT_EQ(c.Resolve<Verrin::Input::ICursor>()->Position(), Engine::Vector2(320.0f, 240.0f));
}

// The command line is read at subsystem registration, before the hooks that run before the first scene.
TEST_F(MainInstallerTest, TheHookReadsTheCommandLineAtTheEarliestLoadTime) {
    SetArguments({"-monitormode"});
    Verrin::WildWeave::RegisterLoadTimeHooks();
    // The probe runs one load stage after OnInit and records what it sees there. SetUp registered
    // four loaders and "-monitormode" leaves one, hence "flat, 1 runtime". The plus sign turns the
    // lambda into a plain function pointer.
    Engine::RuntimeInitialize::Register(Engine::LoadType::AfterAssembliesLoaded, "probe", +[] {
        EngineTesting::Calls().push_back(std::string("after assemblies: ") + (MainInstaller::VRModeActive() ? "headset" : "flat") +
                                         ", " + std::to_string(Engine::XRManager::loaders().size()) + " runtime");
    });
    EXPECT_THAT(Engine::RuntimeInitialize::RegisteredNames(Engine::LoadType::SubsystemRegistration),
                ElementsAre("MainInstaller.OnInit"));
    // Boot needs a scene to load by name; an empty one is enough, as the probe has already run by
    // then.
    Engine::SceneManager::RegisterScene("Main", [](Engine::Scene&) {});
    Engine::Application::Boot("Main");
    EXPECT_THAT(Take(), ElementsAre("after assemblies: flat, 1 runtime"));
}

} // namespace MainInstallerTests
