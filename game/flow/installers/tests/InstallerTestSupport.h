#pragma once
// A clean engine per test with the command line, the headset runtimes and the root install's mode
// reset, and installers that record when they run.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/di/Installer.h"
#include "engine/input/HeadsetRuntime.h"
#include "engine/input/InputSystem.h"
#include "engine/input/XRManager.h"
#include "engine/platform/CommandLine.h"
#include "engine/scene/SceneComponent.h"
#include "engine/testing/EngineFixture.h"
#include "game/flow/installers/MainInstaller.h"
#include "game/flow/installers/platform/VRSpecificInstaller.h"

namespace InstallerTest {

class InstallerFixture : public EngineTesting::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ResetProcess();
    }
    void TearDown() override {
        ResetProcess();
        EngineFixture::TearDown();
    }

    static void ResetProcess() {
        Engine::CommandLine::Reset();
        Engine::XRManager::Reset();
        Engine::HeadsetRuntime::Reset();
        Engine::InputSystem::Reset();
        Verrin::WildWeave::MainInstaller::ResetState();
    }
    // The program's name first, as the runner passes them.
    static void SetArguments(std::vector<std::string> switches) {
        switches.insert(switches.begin(), "wild-weave");
        Engine::CommandLine::SetCommandLineArgs(std::move(switches));
    }
};

// A platform installer that records "<tag> ran" when run.
class RecordingPlatformInstaller final : public Verrin::WildWeave::VRSpecificInstaller {
public:
    RecordingPlatformInstaller(std::string platformName, std::string tag)
        : _platformName(std::move(platformName)), _tag(std::move(tag)) {}
    std::string_view VRPlatformName() const override { return _platformName; }
    void InstallBindings() override { EngineTesting::Calls().push_back(_tag + " ran"); }

private:
    std::string _platformName;
    std::string _tag;
};

// An installer component that records "<object> installed" when run.
class RecordingInstallerComponent : public Engine::SceneComponent, public Engine::DI::Installer {
public:
    void InstallBindings() override { EngineTesting::Calls().push_back(sceneObject().name() + " installed"); }
};

} // namespace InstallerTest
