/*
 * These tests check how CourtyardUserSpawn chooses where the player arrives. Each one binds the
 * requesting event, the scene left, or neither in a container, injects a spawn component on an
 * inactive object, and then activates the object to trigger the choice. The outcome is seen in two
 * places: the ran list, filled by recording callbacks, and the placements of a fake locomotion
 * manager, filled once an enabled spawn point has had a few frames. Configuration and injection
 * have to come before activation.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneObject.h"
#include "game/flow/events/CourtyardAreaEventContainer.h"
#include "game/flow/events/LastScene.h"
#include "game/flow/events/SceneEvents.h"
#include "game/flow/places/CourtyardUserSpawn.h"
#include "game/user/UserSpawnPoint.h"
#include "game/user/testing/UserRigTestSupport.h"
#include "game/user/testing/UserTestScene.h"
#include "packages/entities/core/BoxedValue.h"

namespace CourtyardUserSpawnTests {

using namespace Verrin::WildWeave;
using Engine::Vector3;
using Verrin::Entities::BoxedValue;

namespace {

// One row of the arrival table. An unset optional leaves its type unbound in the container, which
// is a different case from binding an empty BoxedValue.
struct ArrivalCase {
    const char* name;
    std::optional<BoxedValue> areaEvent;  // the event that requested the courtyard, when bound
    std::optional<std::string> lastScene;  // the scene left, when bound
    const char* expected;                  // which load event ran, or "default"
};

class CourtyardUserSpawnTest : public Tests::UserScene, public ::testing::WithParamInterface<ArrivalCase> {
protected:
    void SetUp() override {
        UserScene::SetUp();
        LoadUser();
        // Shared by the spawn points of a test, so its placements list shows every placement
        // whichever point made it.
        locomotion = std::make_shared<Tests::FakeLocomotionManager>();
    }

    // A disabled spawn point at `at`.
    User::UserSpawnPoint* SpawnPoint(const char* name, Vector3 at) {
        Engine::SceneObject* object = Engine::SceneObject::Create(name);
        object->transform().SetPosition(at);
        // Inactive while being set up, so the point has its services and is already disabled when
        // the object becomes active. Otherwise it could place the player by itself.
        object->SetActive(false);
        auto* point = object->AddComponent<User::UserSpawnPoint>();
        point->SetServices(locomotion, user);
        point->SetEnabled(false);
        object->SetActive(true);
        return point;
    }
    // Records `what` when run.
    CourtyardUserSpawn::EditorEvent Record(const char* what) {
        // The callback only appends its label, so ran shows both which entries were run and in
        // what order.
        return {Engine::Action::FromLambda(what, [this, what] { ran.emplace_back(what); })};
    }
    // Builds the whole arrival and activates it, so the choice has been made by the time this
    // returns.
    CourtyardUserSpawn* Arrive(const ArrivalCase& c, User::UserSpawnPoint* defaultPoint) {
        auto container = Engine::DI::DiContainer::Create();
        if (c.areaEvent) container->Bind<CourtyardAreaEventContainer>().FromInstance(CourtyardAreaEventContainer{*c.areaEvent});
        if (c.lastScene) container->Bind<LastScene>().FromInstance(LastScene{*c.lastScene});
        Engine::SceneObject* object = Engine::SceneObject::Create("Courtyard spawn");
        object->SetActive(false);
        auto* spawn = object->AddComponent<CourtyardUserSpawn>();
        // The other two spawn points stay null: the table's load events only record, so none of
        // them needs a real point.
        spawn->SetSpawnPoints(defaultPoint, nullptr, nullptr);
        // Two entries share the mural event, to show that the first match wins and the second is
        // not run as well. The entry with an empty value is there to prove that an empty area
        // event does not match it.
        spawn->SetCourtyardSpawnPointLoaders({
            {BoxedValue::Of(LoadCourtyardZoneSceneEvent{}), Record("zone")},
            {BoxedValue::Of(LoadCourtyardMuralSceneEvent{}), Record("mural")},
            {BoxedValue::Of(LoadCourtyardMuralSceneEvent{}), Record("second mural")},
            {BoxedValue{}, Record("empty loader")},
        });
        // "Main" and "main" are equal when letter case is ignored, so the third entry would show
        // up in ran if the search went on after its first match.
        spawn->SetSceneTransitions({{"Main", Record("from the tower")},
                                    {"Ruins", Record("from the ruins")},
                                    {"main", Record("second tower")}});
        // Must precede activation, which is when the component reads the injected values.
        container->Inject(*spawn);
        object->SetActive(true);
        return spawn;
    }

    std::shared_ptr<Tests::FakeLocomotionManager> locomotion;
    std::vector<std::string> ran;
};

const BoxedValue Mural = BoxedValue::Of(LoadCourtyardMuralSceneEvent{});
// A valid event that none of the loaders lists, used to force the fall to the scene left or to the
// default.
const BoxedValue Courtyard = BoxedValue::Of(LoadCourtyardSceneEvent(TeleportEffectType::InAndOut));

} // namespace

TEST_P(CourtyardUserSpawnTest, TheAreaEventWinsThenTheSceneLeftThenTheDefault) {
    const ArrivalCase& c = GetParam();
    User::UserSpawnPoint* defaultPoint = SpawnPoint("Default", {4, 0, 2});
    Arrive(c, defaultPoint);
    const std::string expected = c.expected;
    // The whole list is compared, so an extra entry fails the test just as a wrong one does.
    EXPECT_EQ(ran, expected == "default" ? std::vector<std::string>{} : std::vector<std::string>{expected})
        << "exactly one entry runs";
    EXPECT_EQ(defaultPoint->enabled(), expected == "default");
    // Placement happens during frames, not on activation. The three steps also give a point that
    // should have stayed disabled the chance to reveal itself.
    for (int i = 0; i < 3; ++i) Engine::FrameLoop::Step(0.02f);
    ASSERT_EQ(locomotion->placements.size(), expected == "default" ? 1u : 0u) << "only an enabled spawn point places";
    if (expected == "default") {
        EXPECT_TRUE(locomotion->placements[0].position.ExactlyEquals({4, 0, 2}));
    }
}

// The first row binds both sources to show that the event has priority. The "RUINS" row differs
// from its entry "Ruins" only in case, and the last row binds an empty event instead of leaving it
// unbound.
INSTANTIATE_TEST_SUITE_P(
    Arrivals, CourtyardUserSpawnTest,
    ::testing::Values(ArrivalCase{"AreaEventAndLastSceneBothMatch", Mural, "Main", "mural"},
                      ArrivalCase{"AreaEventOfNoLoaderFallsToTheSceneLeft", Courtyard, "Main", "from the tower"},
                      ArrivalCase{"SceneLeftMatchesInAnyLetterCase", std::nullopt, "RUINS", "from the ruins"},
                      ArrivalCase{"NeitherMatches", Courtyard, "Divizida Dadizuvu", "default"},
                      ArrivalCase{"NothingBound", std::nullopt, std::nullopt, "default"},
                      ArrivalCase{"AnEmptyAreaEventMatchesNoLoader", BoxedValue{}, std::nullopt, "default"}),
    [](const ::testing::TestParamInfo<ArrivalCase>& info) { return info.param.name; });

TEST_F(CourtyardUserSpawnTest, AnEnabledLoadEventPlacesThePlayerAtItsSpawnPointAndAMissingDefaultIsLogged) {
    User::UserSpawnPoint* defaultPoint = SpawnPoint("Default", {4, 0, 2});
    User::UserSpawnPoint* mural = SpawnPoint("Mural", {-3, 0, 7});
    auto container = Engine::DI::DiContainer::Create();
    container->Bind<CourtyardAreaEventContainer>().FromInstance(CourtyardAreaEventContainer{Mural});
    Engine::SceneObject* object = Engine::SceneObject::Create("Courtyard spawn");
    object->SetActive(false);
    auto* spawn = object->AddComponent<CourtyardUserSpawn>();
    spawn->SetSpawnPoints(defaultPoint, mural, nullptr);
    // The callback captures a handle to the point and resolves it when it runs.
    const Engine::Handle<User::UserSpawnPoint> muralHandle(mural);
    // The throwing callback comes first on purpose: the second can enable the mural point only if
    // the failure does not end the run.
    spawn->SetCourtyardSpawnPointLoaders(
        {{Mural, {Engine::Action::FromLambda(mural, [] { throw std::runtime_error("an editor callback failed"); }),
                  Engine::Action::FromLambda(this, [muralHandle] { muralHandle.Get()->SetEnabled(true); })}}});
    container->Inject(*spawn);
    // Started before activation, because the exception is logged while the object is being
    // activated.
    Engine::LogCapture log;
    object->SetActive(true);
    EXPECT_TRUE(log.Contains(Engine::LogType::Exception, "an editor callback failed"));
    for (int i = 0; i < 3; ++i) Engine::FrameLoop::Step(0.02f);
    ASSERT_EQ(locomotion->placements.size(), 1u) << "the callback after the failing one still ran";
    EXPECT_TRUE(locomotion->placements[0].position.ExactlyEquals({-3, 0, 7}));
    // A load event with a failing callback still counts as a match, so the default point is not
    // enabled in addition.
    EXPECT_FALSE(defaultPoint->enabled());

    Engine::SceneObject* bare = Engine::SceneObject::Create("Courtyard spawn without points");
    // This object was never deactivated, so the component starts as soon as it is added, with no
    // spawn points set, and the error is already logged at the next line.
    bare->AddComponent<CourtyardUserSpawn>();
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "CourtyardUserSpawn has no default spawn point"));
}

} // namespace CourtyardUserSpawnTests
