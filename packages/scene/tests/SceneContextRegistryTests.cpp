/*
 * Checks that the scene context registry agrees with the contexts the runtime makes for its
 * scenes, and that pool spawning injects from them. The fixture binds a differently named service
 * for each of two scenes, so the name found on a spawned component tells which scene's container
 * served it. Application::Boot brings in the runtime's contexts; tests that call LoadScene alone
 * run without them and either expect none or register their own.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/EngineState.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/di/Installer.h"
#include "engine/di/SceneContext.h"
#include "engine/runtime/GameRuntime.h"
#include "engine/scene/Application.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "packages/common/wiring/IInjectable.h"
#include "packages/scene/PoolManager.h"
#include "packages/scene/SceneContextRegistry.h"

namespace SceneContextRegistryTests {

using namespace Engine;
using Verrin::Scene::PoolManager;
using Verrin::Scene::SceneContextRegistry;

namespace {

struct NamedService {
    std::string name;
};

// Binds a ready NamedService instance, so whatever the container injects carries the name given
// here.
class ServiceInstaller final : public DI::Installer {
public:
    explicit ServiceInstaller(std::string name) : _name(std::move(name)) {}
    void InstallBindings() override { Container().Bind<NamedService>().FromInstance(NamedService{_name}); }

private:
    std::string _name;
};

// The lambda holds its own copy of the name because the factory is called after this function has
// returned; each call builds a new installer.
GameRuntime::InstallerFactory Serving(std::string name) {
    return [name] { return std::make_shared<ServiceInstaller>(name); };
}

// Stands in for a pooled object's component: after a spawn, service shows which container did the
// injecting.
class ServedComponent : public SceneComponent, public Verrin::Common::IInjectable {
public:
    void InjectMembers(DI::Injector& in) override { in(service); }
    std::shared_ptr<NamedService> service;
};

// Registers two empty scenes whose installers differ only in the name they bind, "level" and
// "tower". No scene is loaded here; each test chooses between Boot and LoadScene.
class RuntimeContexts : public ::testing::Test {
protected:
    void SetUp() override {
        Application::Reset();
        Log::SetEchoToStderr(false);
        Time::SetClock(std::make_shared<ManualClock>());
        PoolManager::ClearCache();
        SceneContextRegistry::Clear();
        ComponentTypes::Register<ServedComponent>();
        GameRuntime::AddSceneInstaller("Level", Serving("level"));
        GameRuntime::AddSceneInstaller("Tower", Serving("tower"));
        SceneManager::RegisterScene("Level", [](Scene&) {});
        SceneManager::RegisterScene("Tower", [](Scene&) {});
    }
    void TearDown() override {
        PoolManager::ClearCache();
        SceneContextRegistry::Clear();
        Application::Reset();
    }
};

} // namespace

// Follows one template across a scene change, then overrides the second scene's entry by hand.
TEST_F(RuntimeContexts, TheRegistryFollowsTheContextsTheEngineMakes) {
    Application::Boot("Level");
    Scene& level = *SceneManager::GetActiveScene();
    // Held as a shared pointer, so the context can still be dereferenced for the Contains check
    // after its scene has been replaced.
    std::shared_ptr<DI::SceneContext> made = GameRuntime::FindSceneContext(level);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(SceneContextRegistry::Find(level), made);
    EXPECT_EQ(SceneContextRegistry::FindInLoadedScenes(), made);

    // Pools inject from the engine's scene container and follow it to the next scene.
    ObjectTemplate* orb = ObjectTemplate::Create("Orb");
    orb->root().AddComponent<ServedComponent>();
    EXPECT_EQ(PoolManager::SpawnWithoutPool(&orb->root(), nullptr)->GetComponent<ServedComponent>()->service->name, "level");

    // The same template is spawned again after this load. Its service name changes from "level" to
    // "tower", which shows that the container is looked up for the spawn and not remembered from
    // the first one.
    ASSERT_TRUE(SceneManager::LoadScene("Tower"));
    EXPECT_FALSE(SceneContextRegistry::Contains(*made));
    EXPECT_EQ(SceneContextRegistry::FindInLoadedScenes(), GameRuntime::FindSceneContext(*SceneManager::GetActiveScene()));
    EXPECT_EQ(PoolManager::SpawnWithoutPool(&orb->root(), nullptr)->GetComponent<ServedComponent>()->service->name, "tower");

    // A hand registration still replaces the scene's entry, and unregistering forgets it.
    auto own = std::make_shared<DI::SceneContext>(nullptr);
    // Fetched again because level refers to the scene that was active before the load.
    Scene& tower = *SceneManager::GetActiveScene();
    SceneContextRegistry::Register(tower, own);
    EXPECT_EQ(SceneContextRegistry::Find(tower), own);
    EXPECT_TRUE(SceneContextRegistry::Unregister(tower));
    // Null here also shows that unregistering does not bring back the context the runtime had made
    // for this scene.
    EXPECT_EQ(SceneContextRegistry::Find(tower), nullptr);
}

// The fixture's installers are in place, but without Boot no context is made for the scene, so
// spawning has no container to use.
TEST_F(RuntimeContexts, WithoutTheRuntimeNothingIsFound) {
    ASSERT_TRUE(SceneManager::LoadScene("Level"));
    EXPECT_EQ(SceneContextRegistry::FindInLoadedScenes(), nullptr);
    ObjectTemplate* orb = ObjectTemplate::Create("Orb");
    // The template carries no ServedComponent, so the exception comes from the missing context and
    // not from a service that could not be resolved.
    EXPECT_THROW(PoolManager::SpawnWithoutPool(&orb->root(), nullptr), InvalidOperationException);
}

// A context registered by hand is let go with the engine's state, so nothing it holds reaches the next
// run.
TEST_F(RuntimeContexts, ReleasingTheEngineStateLetsGoOfTheContexts) {
    ASSERT_TRUE(SceneManager::LoadScene("Level"));
    auto context = std::make_shared<DI::SceneContext>(nullptr);
    // A weak pointer watches the context without keeping it alive; it must be taken before the
    // move below empties context.
    const std::weak_ptr<DI::SceneContext> watched = context;
    // Moving gives up the test's own reference. Otherwise the context would outlive the teardown
    // and the last check would fail.
    SceneContextRegistry::Register(*SceneManager::GetActiveScene(), std::move(context));
    ASSERT_FALSE(watched.expired());

    EngineState::Teardown();
    EXPECT_TRUE(watched.expired());
}

} // namespace SceneContextRegistryTests
