/*
 * Checks how the kernel forwards callbacks and where its entries come from. Entry objects write
 * each call to a shared list, which the tests compare as a whole, so a missing, extra or misplaced
 * call fails. One test fills the kernel's lists by hand; the other lets a container inject them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/scene/Application.h"
#include "engine/scene/SceneObject.h"
#include "packages/common/scene-objects/PoolInterfaceKernel.h"

namespace PoolInterfaceKernelTests {

using namespace Engine;
using namespace Verrin::Common;
using ::testing::ElementsAre;

namespace {

std::vector<std::string> g_calls;

struct Entry : ISpawnable, IDespawnable {
    explicit Entry(std::string name, bool fails = false) : name(std::move(name)), fails(fails) {}
    std::string name;
    bool fails;
    void OnSpawned(bool firstSpawn) override {
        g_calls.push_back(name + ".OnSpawned(" + (firstSpawn ? "true" : "false") + ")");
        // Thrown after the call is recorded, so a failing entry still shows up in g_calls.
        if (fails) throw InvalidOperationException(name + " failed");
    }
    void OnDespawned() override {
        g_calls.push_back(name + ".OnDespawned");
        if (fails) throw InvalidOperationException(name + " failed");
    }
};

class PoolInterfaceKernelTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application::Reset();
        Log::SetEchoToStderr(false);
        // The list is a global and would otherwise carry calls over from the previous test.
        g_calls.clear();
        kernel = SceneObject::Create("pooled")->AddComponent<PoolInterfaceKernel>();
    }
    void TearDown() override { Application::Reset(); }
    PoolInterfaceKernel* kernel = nullptr;
};

} // namespace

TEST_F(PoolInterfaceKernelTest, AFailingEntryIsLoggedAndTheOthersStillRun) {
    auto a = std::make_shared<Entry>("a");
    // The failing entry sits in the middle, so c shows that the loop goes on after an exception.
    auto b = std::make_shared<Entry>("b", true);
    auto c = std::make_shared<Entry>("c");
    kernel->Spawnables = {a, b, c};
    kernel->Despawnables = {a, b, c};

    LogCapture log;
    kernel->OnSpawned(true);
    kernel->OnDespawned();
    EXPECT_THAT(g_calls, ElementsAre("a.OnSpawned(true)", "b.OnSpawned(true)", "c.OnSpawned(true)", "a.OnDespawned",
                                     "b.OnDespawned", "c.OnDespawned"));
    // One exception for each round: b throws once in OnSpawned and once in OnDespawned.
    EXPECT_EQ(log.Count(LogType::Exception), 2u);
    EXPECT_TRUE(log.Contains(LogType::Exception, "b failed"));
}

TEST_F(PoolInterfaceKernelTest, InstallsItselfAndTakesEntriesOnlyFromItsOwnContainer) {
    auto parent = DI::DiContainer::Create();
    parent->Bind<ISpawnable>().FromInstance(std::make_shared<Entry>("parent's"));
    auto own = parent->CreateSubContainer();
    own->Bind<ISpawnable>().FromInstance(std::make_shared<Entry>("own"));

    // Installing both injects the kernel's lists and runs InstallBindings, as the next checks
    // show.
    own->Install(*kernel);
    EXPECT_EQ(own->Resolve<PoolInterfaceKernel>().get(), kernel);
    // The parent binds the same type, so a look-up that climbed to it would not give exactly this
    // one entry.
    ASSERT_EQ(kernel->Spawnables.size(), 1u);
    EXPECT_TRUE(kernel->Despawnables.empty()); // optional: none bound is fine

    kernel->OnSpawned(false);
    EXPECT_THAT(g_calls, ElementsAre("own.OnSpawned(false)"));
}

} // namespace PoolInterfaceKernelTests
