/*
 * Checks which load or restart event follows from the active scene's name. The fixture subscribes
 * one recorder per event type, each adding a word to a shared list, so a test compares the whole
 * list and sees a wrong, missing or doubled event alike. Named scenes run through one
 * parameterized test; the menu's other options and the disabled manager have tests of their own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "game/dungeon/RestartDungeonLevelEvent.h"
#include "game/flow/events/SceneEvents.h"
#include "game/menu/MenuOptionEvent.h"
#include "game/tower-services/restart/RestartLevelEvent.h"
#include "game/tower-services/restart/SceneRestartManager.h"
#include "packages/entities/core/dispatch/EntityEvents.h"

namespace SceneRestartManagerTests {

using namespace WildWeave::TowerServices;
using Verrin::Entities::Events::EntityEvents;
using Verrin::Menu::MenuOptionEvent;
using Verrin::WildWeave::LoadCourtyardSceneEvent;
using Verrin::WildWeave::LoadPassthroughSceneEvent;
using Verrin::WildWeave::LoadTowerSceneEvent;
using Verrin::WildWeave::TeleportEffectType;

namespace {

// Records every restart event raised, by name, with its teleport effect where it has one.
class SceneRestartTest : public EngineTesting::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        EntityEvents::SubscribeTo<LoadTowerSceneEvent>(tower);
        EntityEvents::SubscribeTo<LoadCourtyardSceneEvent>(courtyard);
        EntityEvents::SubscribeTo<LoadPassthroughSceneEvent>(passthrough);
        EntityEvents::SubscribeTo<::WildWeave::RestartDungeonLevelEvent>(dungeon);
    }
    void TearDown() override {
        // The recorders capture this, so they are unsubscribed before the fixture they write to is
        // destroyed.
        EntityEvents::UnsubscribeFrom<LoadTowerSceneEvent>(tower);
        EntityEvents::UnsubscribeFrom<LoadCourtyardSceneEvent>(courtyard);
        EntityEvents::UnsubscribeFrom<LoadPassthroughSceneEvent>(passthrough);
        EntityEvents::UnsubscribeFrom<::WildWeave::RestartDungeonLevelEvent>(dungeon);
        EngineFixture::TearDown();
    }

    // A scene of that name made active, holding the manager.
    SceneRestartManager* PlaceIn(const std::string& sceneName) {
        Engine::Scene& scene = Engine::SceneManager::CreateScene(sceneName);
        // The scene must be active, since the manager goes by the active scene and not by the one
        // that holds it.
        Engine::SceneManager::SetActiveScene(scene);
        Engine::SceneObject* object = Engine::SceneObject::Create("Scene Restart");
        // Create names no scene, so the object is put into the new one explicitly before the
        // component is added.
        Engine::SceneManager::MoveSceneObjectToScene(*object, scene);
        return object->AddComponent<SceneRestartManager>();
    }

    std::vector<std::string> raised;
    // Kept as members so that SetUp and TearDown pass the very same delegates.
    Engine::Delegate<void(LoadTowerSceneEvent&)> tower = Engine::Delegate<void(LoadTowerSceneEvent&)>::FromLambda(
        this, [this](LoadTowerSceneEvent& e) { raised.push_back(Effect("tower", e.TeleportEffect())); });
    Engine::Delegate<void(LoadCourtyardSceneEvent&)> courtyard = Engine::Delegate<void(LoadCourtyardSceneEvent&)>::FromLambda(
        this, [this](LoadCourtyardSceneEvent& e) { raised.push_back(Effect("courtyard", e.TeleportEffect())); });
    Engine::Delegate<void(LoadPassthroughSceneEvent&)> passthrough = Engine::Delegate<void(LoadPassthroughSceneEvent&)>::FromLambda(
        this, [this](LoadPassthroughSceneEvent& e) { raised.push_back(Effect("passthrough", e.TeleportEffect())); });
    Engine::Delegate<void(::WildWeave::RestartDungeonLevelEvent&)> dungeon =
        Engine::Delegate<void(::WildWeave::RestartDungeonLevelEvent&)>::FromLambda(
            this, [this](::WildWeave::RestartDungeonLevelEvent&) { raised.push_back("dungeon"); });

    // Adds a suffix only for an effect other than None, so "courtyard" in a case also asserts that
    // no teleport effect was asked for, while "courtyard with an effect" would fail it.
    static std::string Effect(const char* what, TeleportEffectType effect) {
        return std::string(what) + (effect == TeleportEffectType::None ? "" : " with an effect");
    }
};

// One row: the test name's suffix, the name of the active scene and the single word expected in
// raised.
struct SceneCase {
    const char* test;
    const char* scene;
    const char* raised;
};

class SceneRestartByNameTest : public SceneRestartTest, public ::testing::WithParamInterface<SceneCase> {};

} // namespace

TEST_P(SceneRestartByNameTest, TheActiveScenesNameChoosesWhatLoads) {
    const SceneCase& c = GetParam();
    PlaceIn(c.scene);
    EntityEvents::Invoke(RestartLevelEvent{});
    EXPECT_EQ(raised, std::vector<std::string>{c.raised}) << "restart level";
    // Emptied so that the second comparison sees only what the menu's option raised.
    raised.clear();
    EntityEvents::Invoke(MenuOptionEvent{MenuOptionEvent::MenuOption::ResetScene});
    EXPECT_EQ(raised, std::vector<std::string>{c.raised}) << "the menu's reset";
}

// Covers each named scene and the tower's fallback, with "courtyard" in lower case to show that
// the match is exact. The lambda names each test from its test field, because the scene names
// contain spaces and dashes, which googletest does not accept in test names.
INSTANTIATE_TEST_SUITE_P(
    Restart, SceneRestartByNameTest,
    ::testing::Values(SceneCase{"Dungeon", "Divizida Dadizuvu", "dungeon"},
                      SceneCase{"RandomDungeon", "Divizida Dadizuvu - Random Level", "dungeon"},
                      SceneCase{"Courtyard", "Courtyard", "courtyard"},
                      SceneCase{"RuzuDivavuz", "Ruzu Divavuz - WildWeave", "courtyard"},
                      SceneCase{"Passthrough", "Passthrough", "passthrough"},
                      SceneCase{"Tower", "Main", "tower"},
                      SceneCase{"AnyOtherScene", "Ruins", "tower"},
                      SceneCase{"ANameOnlyAlike", "courtyard", "tower"}),
    [](const auto& info) { return std::string(info.param.test); });

TEST_F(SceneRestartTest, OpeningOrClosingTheMenuRestartsNothing) {
    PlaceIn("Main");
    EntityEvents::Invoke(MenuOptionEvent{MenuOptionEvent::MenuOption::Open});
    EntityEvents::Invoke(MenuOptionEvent{MenuOptionEvent::MenuOption::Close});
    EXPECT_TRUE(raised.empty());
}

TEST_F(SceneRestartTest, ADisabledManagerHearsNothing) {
    SceneRestartManager* manager = PlaceIn("Main");
    manager->SetEnabled(false);
    EntityEvents::Invoke(RestartLevelEvent{});
    EntityEvents::Invoke(MenuOptionEvent{MenuOptionEvent::MenuOption::ResetScene});
    EXPECT_TRUE(raised.empty());
    // Enabled again, the manager answers once: a second subscription left from before would give
    // "tower" twice.
    manager->SetEnabled(true);
    EntityEvents::Invoke(RestartLevelEvent{});
    EXPECT_EQ(raised, std::vector<std::string>{"tower"});
}

} // namespace SceneRestartManagerTests
