/*
 * Checks the life of haptic assets handed to an installer: bad list entries are reported, the good
 * ones are injected and started with the container's kernel and stopped with it, and each resolve
 * yields a separate runtime action. The executor's listener count is the measure of who is
 * subscribed at each step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "InstallerTestSupport.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/di/Kernel.h"
#include "game/flow/installers/platform/HapticActionsInstaller.h"
#include "packages/input/haptics/HapticActionAudioClipSO.h"
#include "packages/input/haptics/HapticActionSO.h"
#include "packages/input/haptics/IHapticAction.h"
#include "packages/input/haptics/IHapticsExecutor.h"
#include "packages/input/haptics/RuntimeHapticAction.h"
#include "packages/input/haptics/testing/ScriptedHapticsExecutor.h"

namespace HapticActionsInstallerTests {

using namespace Verrin::Input;
using Verrin::WildWeave::HapticActionsInstaller;

namespace {

class HapticActionsInstallerTest : public InstallerTest::InstallerFixture {};

} // namespace

TEST_F(HapticActionsInstallerTest, TheAssetsAreInjectedStartedAndStoppedByTheContainer_AndEachUserGetsItsOwnAction) {
    auto* curve = new HapticActionSO("curve");
    auto* clip = new HapticActionAudioClipSO("clip");
    auto* gone = new HapticActionSO("gone");
    HapticActionsInstaller installer;
    installer.SetHapticActions({curve, nullptr, gone, clip});
    // Destroyed after it went into the list, so entry 2 is a dead object while entry 1 is a plain
    // null; both must be reported.
    Engine::Object::DestroyImmediate(gone);

    const auto executor = std::make_shared<Verrin::Input::Tests::ScriptedHapticsExecutor>();
    auto container = Engine::DI::DiContainer::Create();
    container->Bind<IHapticsExecutor>().FromInstance(executor);
    Engine::LogCapture log;
    container->Install(installer);
    // Positions count from 0: curve is 0, the null is 1, the destroyed asset is 2 and clip is 3.
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "at 1"));
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "at 2"));
    EXPECT_EQ(log.Count(Engine::LogType::Error), 2u);

    // Injected through the list's base type, each with its own members.
    EXPECT_EQ(curve->HapticsExecutor, nullptr);
    container->GetKernel().Initialize();
    EXPECT_EQ(curve->HapticsExecutor, executor);
    EXPECT_EQ(clip->HapticsExecutor, executor);
    EXPECT_EQ(executor->listeners.size(), 2u); // each asset's pass handler

    const auto first = container->Resolve<IHapticAction>();
    const auto second = container->Resolve<IHapticAction>();
    EXPECT_NE(dynamic_cast<RuntimeHapticAction*>(first.get()), nullptr);
    EXPECT_NE(first, second);
    // Two assets plus one listener for each of the two resolved actions.
    EXPECT_EQ(executor->listeners.size(), 4u);

    container->GetKernel().Dispose();
    // Disposal takes away the assets' two: 4 - 2 = 2.
    EXPECT_EQ(executor->listeners.size(), 2u); // the runtime actions still listen until they go
    // The container stops the assets but does not destroy them, so the test does.
    Engine::Object::DestroyImmediate(curve);
    Engine::Object::DestroyImmediate(clip);
}

} // namespace HapticActionsInstallerTests
