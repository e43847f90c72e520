/*
 * Drives LoadSceneManager through real scene loads and checks the order of a change: caches
 * emptied, listeners told, records saved, then the new scene built with any extra bindings. Tests
 * of the whole flow register scenes by name, call Boot for the hooks, the project's manager and
 * the first scene, then load a second one. Scene builders and listener lambdas act as probes,
 * copying counters such as io->writes while the load is still running, for the test to compare
 * afterwards. The remaining tests do without Boot and look at an uninjected manager, the installer
 * and the testing manager on their own.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/di/DiContainer.h"
#include "engine/di/Injector.h"
#include "engine/runtime/GameRuntime.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/Application.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/dungeon/OcclusionZone.h"
#include "game/dungeon/OcclusionZoneManager.h"
#include "game/flow/LoadSceneManager.h"
#include "game/flow/LoadSceneManagerInstaller.h"
#include "game/flow/testing/LoadSceneManagerTesting.h"
#include "packages/common/collections/WeightedItem.h"
#include "packages/common/math/RandomUtil.h"
#include "packages/common/math/testing/RandomTestSupport.h"
#include "packages/common/timing/LoadTimeHooks.h"
#include "packages/entities/LoadTimeHooks.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/saving/testing/SavingTestSupport.h"
#include "packages/scene/PoolManager.h"

namespace LoadSceneManagerTests {

using namespace Verrin::WildWeave;
using Engine::SceneManager;
using Engine::SceneObject;
using Verrin::Entities::Entity;
using Verrin::Saving::Tests::CounterSaveData;
using Verrin::Saving::Tests::MemorySaveFileIO;
using Verrin::Saving::Tests::PinnedSaveData;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Bound only through the callback passed to LoadScene, so finding it in a scene shows that the
// callback reached that scene's container.
struct Greeting {
    std::string text;
};

// Records at Awake what the scene's container gave it.
class Door : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    // The greeting is optional because Tower is also loaded without one, and that load must still
    // build its door.
    void InjectMembers(Engine::DI::Injector& in) override {
        in.Optional(greeting);
        in(loadSceneManager);
    }
    // Relies on injection having run before Awake; a greeting that arrived later would be recorded
    // as "no greeting".
    void Awake() override { seen.push_back(greeting ? greeting->text : "no greeting"); }

    std::shared_ptr<Greeting> greeting;
    Engine::Ref<LoadSceneManager> loadSceneManager;
    // Static, so the entries outlast the doors, which go with their scenes. It also carries over
    // between tests, which is why SetUp clears it.
    inline static std::vector<std::string> seen;
};

// An entity component hung on the scene entity.
struct Lantern {
    // Tests look only at whether the component is present, not at this value.
    int lit = 0;
};

// Subscribed for the scope: the event outlives every test.
class Listening {
public:
    // Keeps the handler so that the destructor unsubscribes the very one subscribed here. Copying
    // is deleted because each copy would unsubscribe the same handler again.
    explicit Listening(BeforeSceneLoadHandler handler) : _handler(handler) {
        LoadSceneManager::SubscribeBeforeSceneLoadEvent(_handler);
    }
    ~Listening() { LoadSceneManager::UnsubscribeBeforeSceneLoadEvent(_handler); }
    Listening(const Listening&) = delete;
    Listening& operator=(const Listening&) = delete;

private:
    BeforeSceneLoadHandler _handler;
};

// These caches belong to the process, not to a scene or fixture. Clearing them both before and
// after a test keeps a pool, pick, weight or zone from leaking into the next one.
void ClearProcessCaches() {
    Verrin::Common::RandomUtil::ClearCache();
    Verrin::Common::WeightedItemExtensions::ClearCache();
    WildWeave::OcclusionZoneManager::ClearCache();
    Verrin::Scene::PoolManager::ClearCache();
}

class LoadSceneTest : public Verrin::Saving::Tests::SavingFixture {
protected:
    void SetUp() override {
        SavingFixture::SetUp();
        ClearProcessCaches();
        Door::seen.clear();
    }
    void TearDown() override {
        ClearProcessCaches();
        SavingFixture::TearDown();
    }

    // As the game starts: the load-time hooks and the project's manager, then the first scene; the save
    // framework outlives scenes, as in the game. Returns the manager the first scene resolves.
    LoadSceneManager& Boot(const std::string& firstScene) {
        // Hooks and project installer have to be in place before Application::Boot, which builds
        // the first scene: that scene's builder may already read the scene entity, and its
        // container must resolve the manager.
        LoadSceneManager::RegisterLoadTimeHooks();
        Verrin::Common::RegisterLoadTimeHooks();
        Verrin::Entities::RegisterLoadTimeHooks();
        Engine::GameRuntime::AddProjectInstaller(&LoadSceneManagerInstaller::ForProject);
        Engine::Application::Boot(firstScene);
        records = Install(io);
        // Without this the first LoadScene would take the installer's object away with the old
        // scene, and later saves would have no records to write.
        installer->sceneObject().SurviveSceneLoads();
        // Two records are given values here, which is why the tests expect one save to add exactly
        // 2 to io->writes.
        records->Resolve<CounterSaveData>()->runs = 7;
        records->Resolve<PinnedSaveData>()->count = 3;
        auto manager = Engine::GameRuntime::ActiveSceneContainer()->Resolve<LoadSceneManager>();
        EXPECT_NE(manager, nullptr);
        return *manager;
    }

    // Its write counter is the clock of these tests: reading it inside a listener or a scene
    // builder tells whether the save has happened yet.
    std::shared_ptr<MemorySaveFileIO> io = std::make_shared<MemorySaveFileIO>();
    // Filled by Boot; null in tests that do not call it.
    std::shared_ptr<Engine::DI::DiContainer> records;
};

} // namespace

// The whole change through the game's own composition: what each step finds when the next one runs.
TEST_F(LoadSceneTest, ALoadClearsTheCachesTellsTheListenersSavesThenLoadsWithTheExtraBindings) {
    // The zone brings ZoneCount to 1 before the load, so the 0 seen by the listener can only come
    // from clearing.
    SceneManager::RegisterScene("Main", [](Engine::Scene& s) { s.CreateSceneObject("room")->AddComponent<WildWeave::OcclusionZone>(); });
    // No write count can be -1, so a builder that never ran fails the comparison below.
    int writesAtBuild = -1;
    SceneManager::RegisterScene("Tower", [&](Engine::Scene& s) {
        // Read while Tower is being built. A save made after the build would leave writesBefore
        // here instead of writesBefore + 2.
        writesAtBuild = io->writes;
        s.CreateSceneObject("door")->AddComponent<Door>();
    });
    LoadSceneManager& manager = Boot("Main");

    // What the old scene left in the process-wide caches.
    Engine::ObjectTemplate* crate = Engine::ObjectTemplate::Create("Crate");
    // A limit of 3 marks this pool. When the listener asks again with 0, the old pool would still
    // answer 3, while a new one answers MAX_POOL_SIZE.
    ASSERT_EQ(Verrin::Scene::PoolManager::GetOrCreatePool(&crate->root(), 3, 0)->MaxPoolSize(), 3);
    const std::vector<int> pair{1, 2};
    // Pins the draw to index 0 of 2, which picks the 1. The listener repeats the same pinned draw
    // and gets 1 again only if this pick is no longer remembered.
    RandomTest::PinDraws({RandomTest::IndexBits(0, 2)});
    ASSERT_EQ(Verrin::Common::RandomUtil::GetBetterRandom(pair), 1);
    using Weights = Verrin::Common::WeightedItemExtensions::Cache<std::string>;
    // The cache stores a pointer to the text, so the string must outlive the entry.
    static const std::string kept = "kept";
    Weights::Weights().emplace_back(&kept, 1.0f);
    ASSERT_EQ(WildWeave::OcclusionZoneManager::ZoneCount(), 1);
    // Reads null once the zone is destroyed, so a non-null value in the listener proves that the
    // old scene has not been unloaded yet.
    const Engine::Handle<WildWeave::OcclusionZone> zone(SceneObject::Find("room")->GetComponent<WildWeave::OcclusionZone>());

    std::vector<std::string> heard;
    // Taken after Boot, so that writes made during start-up do not count.
    const int writesBefore = io->writes;
    // Held by pointer so that it can be dropped before the second load. That load starts from
    // Tower, where the checks on the old room's zone would no longer hold.
    auto listening = std::make_unique<Listening>(BeforeSceneLoadHandler::FromLambda(&heard, [&](const std::string& name) {
        // The argument names the scene to come while the active scene is still the old one, hence
        // "Tower from Main".
        heard.push_back(name + " from " + SceneManager::GetActiveScene()->name());
        // The old scene is still there, its zone still enabled, and every cache already empty.
        EXPECT_NE(zone.Get(), nullptr);
        EXPECT_EQ(WildWeave::OcclusionZoneManager::ZoneCount(), 0);
        EXPECT_TRUE(Weights::Weights().empty());
        EXPECT_EQ(Verrin::Scene::PoolManager::GetOrCreatePool(&crate->root(), 0, 0)->MaxPoolSize(),
                  Verrin::Scene::PrefabPool::MAX_POOL_SIZE);
        RandomTest::PinDraws({RandomTest::IndexBits(0, 2)});
        EXPECT_EQ(Verrin::Common::RandomUtil::GetBetterRandom(pair), 1) << "the last pick is forgotten";
        EXPECT_EQ(io->writes, writesBefore) << "told before the save";
    }));

    manager.LoadScene("Tower", [](Engine::DI::DiContainer& c) { c.Bind<Greeting>().FromInstance(Greeting{"welcome"}); });
    listening.reset();
    EXPECT_THAT(heard, ElementsAre("Tower from Main"));
    EXPECT_EQ(writesAtBuild, writesBefore + 2) << "both records written before the scene changed";
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Tower");
    EXPECT_THAT(Door::seen, ElementsAre("welcome"));
    Door* door = SceneObject::Find("door")->GetComponent<Door>();
    EXPECT_EQ(door->loadSceneManager.Get(), &manager) << "every scene reaches the project's one manager";

    // The bindings were that load's only.
    manager.LoadScene("Tower");
    // The list keeps growing across loads: loading Tower while Tower is active builds a second
    // door, which adds the second entry.
    EXPECT_THAT(Door::seen, ElementsAre("welcome", "no greeting"));
    EXPECT_FALSE(Engine::GameRuntime::ActiveSceneContainer()->HasBinding<Greeting>());
    // The template was made by the test and not by a scene builder, so the test destroys it
    // itself.
    Engine::Object::DestroyImmediate(crate);
}

TEST_F(LoadSceneTest, TheSceneEntityIsMadeBeforeTheFirstSceneAndRenewedOnceAfterEachUnload) {
    Entity atFirstBuild;
    // Copies the entity while the first scene is being built. It equals the one read after Boot
    // only if it existed beforehand and was not renewed by the first load.
    SceneManager::RegisterScene("Main", [&](Engine::Scene&) { atFirstBuild = Entity::Scene(); });
    SceneManager::RegisterScene("Tower", [](Engine::Scene&) {});
    LoadSceneManager& manager = Boot("Main");
    const Entity first = Entity::Scene();
    ASSERT_FALSE(first.IsNull());
    EXPECT_EQ(atFirstBuild, first);
    first.Add(Lantern{1});

    manager.LoadScene("Tower");
    const Entity second = Entity::Scene();
    // IDs are handed out in sequence, so the difference counts renewals: from ID 5, one renewal
    // gives 6 and an unwanted second one would give 7.
    EXPECT_EQ(second.ID, first.ID + 1) << "one new scene entity per unloaded scene";
    EXPECT_TRUE(first.IsDestroyed());
    EXPECT_FALSE(first.Has<Lantern>(true));
    EXPECT_FALSE(second.Has<Lantern>(true)) << "what hung on the old one is gone in the new scene";

    // A disabled manager no longer renews it; enabled again, it does.
    manager.SetEnabled(false);
    manager.LoadScene("Main");
    EXPECT_EQ(Entity::Scene(), second);
    manager.SetEnabled(true);
    // Enabling twice must not subscribe twice. Two renewals in the next load would give second.ID
    // + 2, and the load made while disabled added none, so the count still starts at second.
    manager.SetEnabled(true);
    manager.LoadScene("Tower");
    EXPECT_EQ(Entity::Scene().ID, second.ID + 1);
}

// A listener that throws, whatever it throws, is logged on its own; the listeners after it still hear
// of the load, the records are still written and the scene still loads.
TEST_F(LoadSceneTest, AFailingListenerIsLoggedAndTheRecordsAreWrittenAndTheSceneLoadsAllTheSame) {
    // The two cases take different catch paths: the runtime_error is logged with its own text,
    // while a thrown int carries no message and gets a fixed one that names the scene.
    const struct {
        const char* name;
        void (*raise)();
        Engine::LogType logged;
        const char* message;
    } cases[] = {
        {"an exception", [] { throw std::runtime_error("listener broke"); }, Engine::LogType::Exception, "listener broke"},
        {"anything else", [] { throw 42; }, Engine::LogType::Error,
         "Unknown exception while telling the listeners before loading the scene 'Tower'."},
    };
    int writesAtBuild = -1;
    SceneManager::RegisterScene("Main", [](Engine::Scene&) {});
    SceneManager::RegisterScene("Tower", [&](Engine::Scene&) { writesAtBuild = io->writes; });
    LoadSceneManager& manager = Boot("Main");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int later = 0;
        int writesSeenLater = -1;
        Listening failing(BeforeSceneLoadHandler::FromLambda(&c, [&](const std::string&) { c.raise(); }));
        // A second failing listener tells separate handling from one catch around all of them,
        // which would log a single entry and never reach the third listener.
        Listening failingToo(BeforeSceneLoadHandler::FromLambda(&later, [&](const std::string&) { c.raise(); }));
        Listening after(BeforeSceneLoadHandler::FromLambda(&writesSeenLater, [&](const std::string&) {
            ++later;
            writesSeenLater = io->writes;
        }));
        // Created anew in each round and before the load, so the count of 2 covers this round's
        // failures only.
        Engine::LogCapture log;
        const int writesBefore = io->writes;
        manager.LoadScene("Tower");
        EXPECT_TRUE(log.Contains(c.logged, c.message));
        EXPECT_EQ(log.Count(c.logged), 2u) << "each failure is logged on its own";
        EXPECT_EQ(later, 1) << "the listener after the failing ones still hears of the load";
        EXPECT_EQ(writesSeenLater, writesBefore) << "and hears of it before the save";
        EXPECT_EQ(writesAtBuild, writesBefore + 2);
        EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Tower");
        // Returns to Main so that the next round again goes from Main to Tower. The three
        // listeners hear this load as well and the records are saved again, so the checks come
        // before it and writesBefore is read afresh in each round.
        manager.LoadScene("Main");
    }
}

// A name no scene has leaves the scene in play as it is: its caches, its listeners' state, its records.
TEST_F(LoadSceneTest, AnUnknownSceneIsRefusedBeforeAnythingIsClearedToldOrWritten) {
    SceneManager::RegisterScene("Main", [](Engine::Scene& s) { s.CreateSceneObject("room")->AddComponent<WildWeave::OcclusionZone>(); });
    LoadSceneManager& manager = Boot("Main");
    int told = 0;
    Listening listening(BeforeSceneLoadHandler::FromLambda(&told, [&](const std::string&) { ++told; }));
    const int writesBefore = io->writes;
    Engine::LogCapture log;
    manager.LoadScene("Towr");
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Cannot load the scene 'Towr': no scene of that name is registered."));
    EXPECT_EQ(told, 0);
    EXPECT_EQ(io->writes, writesBefore);
    // Clearing the zone cache would have left 0 here, so 1 shows that the name is checked before
    // the caches are touched.
    EXPECT_EQ(WildWeave::OcclusionZoneManager::ZoneCount(), 1);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Main");
}

TEST_F(LoadSceneTest, AManagerNoContainerInjectedRefusesToLoad) {
    SceneManager::RegisterScene("Main", [](Engine::Scene&) {});
    SceneManager::RegisterScene("Tower", [](Engine::Scene&) {});
    Engine::Application::Boot("Main");
    // Added by hand to a plain object, so no container gives this manager its scene loader.
    auto* manager = SceneObject::Create("loader")->AddComponent<LoadSceneManager>();
    int told = 0;
    Listening listening(BeforeSceneLoadHandler::FromLambda(&told, [&](const std::string&) { ++told; }));
    try {
        manager->LoadScene("Tower");
        // FAIL records the failure and returns from the test without throwing, so the catch below
        // does not swallow it. An exception of another type would pass the catch and fail the test
        // too.
        FAIL() << "loaded without a scene loader";
    } catch (const Engine::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "The LoadSceneManager on 'loader' has no scene loader: it was never injected.");
    }
    // The refusal has to come before the listeners are told, or they would prepare for a load that
    // never happens.
    EXPECT_EQ(told, 0);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Main");
}

// The binding reads the manager through its handle, so it resolves to nothing once the manager is gone.
TEST_F(LoadSceneTest, TheInstallerBindsTheManagerItIsGivenAndNamesAMissingOne) {
    SceneManager::RegisterScene("Main", [](Engine::Scene&) {});
    Engine::Application::Boot("Main");
    SceneObject* object = SceneObject::Create("loading");
    auto* manager = object->AddComponent<LoadSceneManager>();
    auto* installer = object->AddComponent<LoadSceneManagerInstaller>();
    installer->SetLoadSceneManager(manager);
    auto container = Engine::DI::DiContainer::Create();
    // The cast hands the container the Installer side of the component.
    container->Install(static_cast<Engine::DI::Installer&>(*installer));
    EXPECT_EQ(container->Resolve<LoadSceneManager>().get(), manager);
    Engine::Object::DestroyImmediate(manager);
    EXPECT_EQ(container->Resolve<LoadSceneManager>(), nullptr);

    // Set to null explicitly, so the error appears at install time and names the object, instead
    // of as an empty resolve later.
    installer->SetLoadSceneManager(nullptr);
    try {
        // A new container, since the first one already holds the binding.
        Engine::DI::DiContainer::Create()->Install(static_cast<Engine::DI::Installer&>(*installer));
        FAIL() << "installed without a manager";
    } catch (const Engine::NullReferenceException& e) {
        EXPECT_STREQ(e.what(), "The load-scene-manager installer on 'loading' has no LoadSceneManager set.");
    }
}

// The fixture other targets' tests load scenes with: a manager that outlives the loads it makes.
TEST_F(LoadSceneTest, TheTestingManagerLoadsThroughTheEngineLoaderAndSurvives) {
    SceneManager::RegisterScene("Tower", [](Engine::Scene& s) { s.CreateSceneObject("door"); });
    LoadSceneManager& manager = Testing::MakeLoadSceneManager();
    // Would read null if the manager went away with a scene. The second load matters because it is
    // the one that unloads Tower.
    const Engine::Handle<LoadSceneManager> handle(&manager);
    manager.LoadScene("Tower");
    EXPECT_NE(SceneObject::Find("door"), nullptr);
    manager.LoadScene("Tower");
    EXPECT_NE(handle.Get(), nullptr);
}

} // namespace LoadSceneManagerTests
