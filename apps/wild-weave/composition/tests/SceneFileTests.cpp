// The runner's scenes read from their files: what the files give the world on each platform (the
// player's entity, the rig, the floor, the transitions, the courtyard's props), and a broken copy of
// a file refused whole, naming file, object and field, while the game stays in the scene it is in.
#include <gtest/gtest.h>

#include <any>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameBoot.h"
#include "apps/wild-weave/composition/CourtyardScene.h"
#include "apps/wild-weave/composition/MainScene.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/data/FieldTable.h"
#include "engine/scene/data/SceneReader.h"
#include "engine/testing/TempFolder.h"
#include "game/courtyard/well/WellFunctionality.h"
#include "game/damage/types/DamageResistanceComponent.h"
#include "game/damage/types/HealthComponent.h"
#include "game/entities/HandEntity.h"
#include "game/flow/events/SceneEvents.h"
#include "game/flow/events/SceneTransitionManager.h"
#include "game/flow/installers/rig/ReachAssistDesktopInstaller.h"
#include "game/flow/places/CourtyardUserSpawn.h"
#include "game/flow/places/TriggerTheWellMan.h"
#include "game/snippets/hands/LocomotionGestureDetection.h"
#include "game/user/UserSpawnPoint.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/assets/AssetRegistry.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/hierarchy/UserComponent.h"
#include "packages/entities/proxies/EntityBehavior.h"
#include "packages/scene/user/HandReferences.h"

namespace SceneFileTests {

namespace {

using Verrin::Entities::Entity;

// Boots the real game and inspects the world that the scene files produce, first in the tower and
// then, after a scene event, in the courtyard. The helpers raise such an event and play until the
// scene changes, look objects up by name, and check what the player's entity holds. One test runs
// once for each platform's rig; the other registers damaged copies of the courtyard's file and
// makes sure that the running scene is untouched by the refusal.
class SceneFileTest : public GameTest::GameBoot {
protected:
    static std::string ActiveScene() { return Engine::SceneManager::GetActiveScene()->name(); }

    // Raises the scene event and plays until another scene is active (or 400 frames have passed).
    template <class TEvent>
    static void Travel(TEvent sceneEvent) {
        // Only the address is kept, and it is only compared, never followed, since the scene
        // behind it may be gone once the loop ends. When the 400 frames run out the function
        // returns without a word, so the caller has to assert which scene is active.
        const Engine::Scene* before = Engine::SceneManager::GetActiveScene();
        Verrin::Entities::Events::EntityEvents::Invoke(sceneEvent);
        for (int frames = 0; frames < 400 && Engine::SceneManager::GetActiveScene() == before; ++frames) Frame();
    }

    // Throws where a plain lookup would give null, so callers can use the reference at once and a
    // missing object fails the test with its name in the message.
    static Engine::SceneObject& Found(const char* name) {
        Engine::SceneObject* found = Engine::SceneObject::Find(name);
        if (found == nullptr) throw Engine::InvalidOperationException(std::string("no object '") + name + "'");
        return *found;
    }

    // What the player's entity holds: full health, the resistance's default, the user's mark.
    static void ExpectThePlayer() {
        // The assertions here return from this helper only; the calling test records the failure
        // and goes on.
        auto* proxy = Found("Player").GetComponent<Verrin::Entities::EntityBehavior>();
        ASSERT_NE(proxy, nullptr);
        const Entity player = proxy->Entity();
        WildWeave::HealthComponent health;
        ASSERT_TRUE(player.TryGet(health));
        EXPECT_FLOAT_EQ(health.Current(), 1.0f);
        WildWeave::DamageResistanceComponent resistance;
        ASSERT_TRUE(player.TryGet(resistance));
        EXPECT_FLOAT_EQ(resistance.Resistance, 100.0f);
        EXPECT_TRUE(player.Has<Verrin::Entities::Components::UserComponent>());
    }
};

// The parameter picks the platform: true boots the headset's rig, false the flat screen's.
class SceneFilePlatformTest : public SceneFileTest, public ::testing::WithParamInterface<bool> {};

} // namespace

// Goes through both scenes in one boot: templates, player, hands, floor and transition table in
// the tower, then the journey and the courtyard's props. The order matters, because the tower's
// objects are gone after the journey.
TEST_P(SceneFilePlatformTest, BothScenesComeFromTheirFilesWithThePlatformsRigAndTheCourtyardsProps) {
    const bool headset = GetParam();
    Boot(headset);
    ASSERT_EQ(ActiveScene(), WildWeave::MainSceneName);
    const auto content = Engine::GameRuntime::ProjectContainer()->Resolve<WildWeave::RigContent>();
    // The data assets' templates (spawned/ and its sub-folders) are not the rig's.
    const std::string dataTemplates = (WildWeave::GameDataAssets::DefaultTemplateFolder() / "").string();
    std::size_t files = 0;
    // Counts the template files on disk to compare them with the loaded ids. A path is left out
    // when it begins with the data templates' folder; the separator at the end of that prefix
    // keeps a sibling folder whose name merely starts the same way in the count. The comparison is
    // made on text, so both folder functions must spell their common part alike.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(WildWeave::RigContent::DefaultTemplateFolder()))
        files += entry.is_regular_file() && entry.path().extension() == ".json" && entry.path().string().rfind(dataTemplates, 0) != 0
                     ? 1
                     : 0;
    EXPECT_GT(files, 11u) << "the sub-folders are read too";
    // A template that was skipped while loading would leave fewer ids than files.
    EXPECT_EQ(content->templateIds().size(), files) << "every template file loads";

    ExpectThePlayer();
    EXPECT_EQ(WildWeave::RigName(), headset ? "headset" : "monitor");
    // Both hands of the platform's templates, each its entity's hand, under the rig.
    const std::vector<Verrin::Scene::User::HandReferences*> hands =
        Engine::SceneManager::FindObjectsOfType<Verrin::Scene::User::HandReferences>();
    ASSERT_EQ(hands.size(), 2u);
    int left = 0;
    for (Verrin::Scene::User::HandReferences* hand : hands) {
        EXPECT_NE(hand->Palm(), nullptr);
        EXPECT_NE(hand->IndexFingerTip(), nullptr);
        // Calling rfind with position 0 tests for a prefix, so the name may go on after the side.
        // A flat-screen hand under the headset rig fails, because its name begins with "Desktop".
        EXPECT_EQ(hand->sceneObject().name().rfind(headset ? "Left Hand" : "Desktop Left Hand", 0) == 0 ||
                      hand->sceneObject().name().rfind(headset ? "Right Hand" : "Desktop Right Hand", 0) == 0,
                  true)
            << hand->sceneObject().name();
        WildWeave::HandComponent mark;
        ASSERT_TRUE(hand->sceneObject().GetComponent<Verrin::Entities::EntityBehavior>()->Entity().TryGet(mark));
        left += mark.Hand() == Verrin::Common::Hand::Left ? 1 : 0;
    }
    // With exactly two hands, one left hand means that the other is not a second left one.
    EXPECT_EQ(left, 1);
    // Each rig has two of its own component and none of the other's, so a mixture of the two rigs'
    // templates shows up here.
    EXPECT_EQ(Engine::SceneManager::FindObjectsOfType<Snippets::LocomotionGestureDetection>().size(), headset ? 2u : 0u);
    EXPECT_EQ(Engine::SceneManager::FindObjectsOfType<Verrin::WildWeave::ReachAssistDesktopInstaller>().size(),
              headset ? 0u : 2u);

    // The floor: its box and the navigation mesh built over it.
    Engine::SceneObject& floor = Found("Floor");
    auto* box = floor.GetComponent<Engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->size(), Engine::Vector3(40.0f, 1.0f, 40.0f));
    // The box is 1 thick, so with its centre at -0.5 the upper face lies at height 0, where the
    // navigation mesh is sampled.
    EXPECT_FLOAT_EQ(floor.transform().position().y, -0.5f);
    Engine::NavMeshHit hit;
    // A floor 40 wide around the origin ends at 20. The point at 5 is well on it; the one at 30 is
    // 10 past the edge, far more than the 0.5 the search may reach, so no mesh may be found there.
    EXPECT_TRUE(Engine::NavMesh::SamplePosition({5.0f, 0.0f, 5.0f}, hit, 0.5f, Engine::NavMesh::AllAreas));
    EXPECT_FALSE(Engine::NavMesh::SamplePosition({30.0f, 0.0f, 30.0f}, hit, 0.5f, Engine::NavMesh::AllAreas));

    // The transition table: each scene event, the scene it loads and what it unlocks.
    const auto managers = Engine::SceneManager::FindObjectsOfType<Verrin::WildWeave::SceneTransitionManager>();
    ASSERT_EQ(managers.size(), 1u);
    const auto& pairs = managers[0]->SceneEventPairs();
    // An assertion and not an expectation, since the entries are read by index below. The order of
    // the table in the scene file is part of what is tested: a reordered entry fails even if its
    // content is right.
    ASSERT_EQ(pairs.size(), 8u);
    using Verrin::WildWeave::Save::SceneProgression;
    EXPECT_EQ(Engine::TypeId(pairs[0].EventType), Engine::TypeId::Of<Verrin::WildWeave::LoadTowerSceneEvent>());
    EXPECT_EQ(pairs[0].SceneName, WildWeave::MainSceneName);
    EXPECT_EQ(pairs[0].ScenesToUnlock, SceneProgression::Tower);
    EXPECT_EQ(Engine::TypeId(pairs[1].EventType), Engine::TypeId::Of<Verrin::WildWeave::LoadCourtyardSceneEvent>());
    EXPECT_EQ(Engine::TypeId(pairs[2].EventType), Engine::TypeId::Of<Verrin::WildWeave::LoadCourtyardMuralSceneEvent>());
    // The plain arrival and the mural's are different events that load the same scene and unlock
    // the same progress.
    for (std::size_t i = 1; i < 3; ++i) {
        EXPECT_EQ(pairs[i].SceneName, WildWeave::CourtyardSceneName);
        EXPECT_EQ(pairs[i].ScenesToUnlock, SceneProgression::Courtyard);
    }
    EXPECT_EQ(Engine::TypeId(pairs[3].EventType), Engine::TypeId::Of<Verrin::WildWeave::LoadDungeonSceneEvent>());
    EXPECT_EQ(pairs[3].SceneName, WildWeave::DungeonSceneName);
    EXPECT_EQ(pairs[3].ScenesToUnlock, SceneProgression::ObserverFortress);
    EXPECT_EQ(Engine::TypeId(pairs[4].EventType), Engine::TypeId::Of<Verrin::WildWeave::LoadRandomDungeonSceneEvent>());
    EXPECT_EQ(pairs[4].SceneName, WildWeave::RandomDungeonSceneName);
    EXPECT_EQ(pairs[4].ScenesToUnlock, SceneProgression::InfinityFortress);
    EXPECT_EQ(Engine::TypeId(pairs[5].EventType), Engine::TypeId::Of<Verrin::WildWeave::LoadPassthroughSceneEvent>());
    EXPECT_EQ(pairs[5].SceneName, WildWeave::PassthroughSceneName);
    EXPECT_EQ(pairs[5].ScenesToUnlock, SceneProgression::Passthrough);
    // The two ways into the courtyard that choose where its skull first comes.
    EXPECT_EQ(Engine::TypeId(pairs[6].EventType), Engine::TypeId::Of<Verrin::WildWeave::LoadTrainStopSceneEvent>());
    EXPECT_EQ(pairs[6].ScenesToUnlock, SceneProgression::TrainStop);
    EXPECT_EQ(Engine::TypeId(pairs[7].EventType), Engine::TypeId::Of<Verrin::WildWeave::LoadCourtyardZoneSceneEvent>());
    EXPECT_EQ(pairs[7].ScenesToUnlock, SceneProgression::Courtyard);
    // Four of the eight entries, 1, 2, 6 and 7, end in the courtyard. Of these only the train
    // stop's unlocks a progress of its own.
    for (std::size_t i = 6; i < 8; ++i) EXPECT_EQ(pairs[i].SceneName, WildWeave::CourtyardSceneName);
    // Also makes sure that the well found after the journey was made by the courtyard's file.
    EXPECT_EQ(Engine::SceneObject::Find("Well"), nullptr) << "the tower has no well";

    Travel(Verrin::WildWeave::LoadCourtyardSceneEvent{});
    ASSERT_EQ(ActiveScene(), WildWeave::CourtyardSceneName);
    Frames(2);
    // Checked again because the new scene has to provide the player with the same components and
    // values.
    ExpectThePlayer();
    EXPECT_EQ(WildWeave::RigName(), headset ? "headset" : "monitor");
    EXPECT_NE(Engine::SceneObject::Find("Floor"), nullptr);

    // Three spawn points where the file puts them, the default one enabled by the arrival.
    struct Point {
        const char* name;
        Engine::Vector3 at;
        bool enabled;
    };
    const Point points[] = {{"Default Spawn Point", WildWeave::CourtyardDefaultSpawn, true},
                            {"Mural Spawn Point", WildWeave::CourtyardMuralSpawn, false},
                            {"Dynamic Spawn Point", Engine::Vector3::zero(), false}};
    // Two of the three points are disabled at this moment, and the count has to take them in.
    EXPECT_EQ(Engine::SceneManager::FindObjectsOfType<Verrin::WildWeave::User::UserSpawnPoint>(true).size(), 3u);
    for (const Point& point : points) {
        SCOPED_TRACE(point.name);
        Engine::SceneObject& object = Found(point.name);
        EXPECT_EQ(object.transform().position(), point.at);
        auto* spawn = object.GetComponent<Verrin::WildWeave::User::UserSpawnPoint>();
        ASSERT_NE(spawn, nullptr);
        // The journey was started by the plain courtyard event, so only the default point may be
        // enabled; the mural has an event of its own in the table above.
        EXPECT_EQ(spawn->enabled(), point.enabled);
    }
    EXPECT_NE(Found("Courtyard Arrival").GetComponent<Verrin::WildWeave::CourtyardUserSpawn>(), nullptr);

    // The well, its bucket and the trigger with the well man's three lines.
    Engine::SceneObject& well = Found("Well");
    EXPECT_EQ(well.transform().position(), WildWeave::CourtyardWell);
    EXPECT_NE(well.GetComponent<WildWeave::WellFunctionality>(), nullptr);
    Engine::SceneObject& trigger = Found("Well Trigger");
    ASSERT_NE(trigger.GetComponent<Engine::BoxCollider>(), nullptr);
    EXPECT_TRUE(trigger.GetComponent<Engine::BoxCollider>()->isTrigger());
    auto* voice = trigger.GetComponent<Verrin::WildWeave::TriggerTheWellMan>();
    ASSERT_NE(voice, nullptr);
    // The component's lines are read through its field table, the description by which fields are
    // known by name. The value comes back as std::any, and the cast below throws unless the field
    // has exactly this vector type.
    const Engine::FieldInfo* lines = Engine::FieldTables::Find<Verrin::WildWeave::TriggerTheWellMan>()->FindField("_audioAssetsManInTheWell");
    ASSERT_NE(lines, nullptr);
    const auto heard = std::any_cast<std::vector<Engine::Handle<Verrin::Audio::AudioAsset>>>(lines->get(voice));
    ASSERT_EQ(heard.size(), 3u);
    for (std::size_t i = 0; i < heard.size(); ++i) {
        ASSERT_NE(heard[i].Get(), nullptr);
        // Compares addresses, so each line must be the very asset registered under that name, and
        // in order: index 0 is "Well Man 1", index 2 is "Well Man 3".
        EXPECT_EQ(heard[i].Get(), Verrin::Common::AssetRegistry::Find("Well Man " + std::to_string(i + 1)));
    }
}

// Runs the test with false and true, and gives the two runs readable names in place of /0 and /1.
INSTANTIATE_TEST_SUITE_P(Platforms, SceneFilePlatformTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Headset" : "FlatScreen"; });

// For each case a copy of the good file is damaged in one place, registered under the courtyard's
// name and loaded. The load must fail, leave the tower as it was and log one precise error; at the
// end the good file is registered again and must load.
TEST_F(SceneFileTest, ABrokenCopyOfTheCourtyardIsRefusedWholeNamingFileObjectAndFieldAndTheTowerStays) {
    Boot(false);
    ASSERT_EQ(ActiveScene(), WildWeave::MainSceneName);
    // Kept to be compared by address after each refused load.
    Engine::SceneObject* player = Engine::SceneObject::Find("Player");
    ASSERT_NE(player, nullptr);

    std::ifstream in(WildWeave::SceneFile(WildWeave::CourtyardSceneName));
    const nlohmann::json courtyard = nlohmann::json::parse(in);
    // The fields of the first component of `type` on the root object `root` (or its child `child`).
    const auto fieldsOf = [](nlohmann::json& file, const char* root, const char* child, const char* type) -> nlohmann::json& {
        // Returns a reference into the document passed in, so assigning to the result changes that
        // document. This is why it takes a copy that may be modified and not the parsed original.
        for (nlohmann::json& object : file["objects"]) {
            if (object["name"] != root) continue;
            nlohmann::json* holder = &object;
            if (child != nullptr)
                for (nlohmann::json& c : object["children"])
                    if (c["name"] == child) holder = &c;
            for (nlohmann::json& component : (*holder)["components"])
                if (component["type"] == type) return component["fields"];
        }
        // Stops the test when the scene file no longer has the component; otherwise a case could
        // run without having damaged anything.
        throw Engine::InvalidOperationException("the courtyard's file has no such component");
    };
    // The first three texts are what the logged error must contain. The object is given as a path
    // from its root, as in "Well/Well Trigger", and the file name also names the damaged copy on
    // disk.
    struct Case {
        const char* file;
        const char* object;
        const char* field;
        std::function<void(nlohmann::json&)> breakIt;
    };
    // The two cases fail for different reasons: one gives a component a field it does not know,
    // the other lets a reference point to an object the file does not contain.
    const Case cases[] = {
        {"unknown-field.json", "Well/Well Trigger", "_bucket",
         [&](nlohmann::json& file) { fieldsOf(file, "Well", "Well Trigger", "Verrin.WildWeave.TriggerTheWellMan")["_bucket"] = "bucket"; }},
        {"missing-reference.json", "Courtyard Arrival", "_muralSpawnPoint",
         [&](nlohmann::json& file) {
             fieldsOf(file, "Courtyard Arrival", nullptr, "Verrin.WildWeave.CourtyardUserSpawn")["_muralSpawnPoint"] = "gone";
         }},
    };
    // Lives outside the loop, so a damaged copy remains on disk for as long as its path is
    // registered.
    const EngineTesting::TempFolder folder("ww-broken-scene");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // A fresh copy for each case, so the damage of one does not carry over into the next.
        nlohmann::json broken = courtyard;
        c.breakIt(broken);
        const std::filesystem::path path = folder.path() / c.file;
        // The stream is a temporary and closes at the end of this statement, so the text is
        // completely written before the reader opens the file.
        std::ofstream(path) << broken.dump(2);
        // Drops what was logged so far; the errors counted below then belong to this load alone.
        TakeLog();
        Engine::SceneReader::RegisterSceneFile(WildWeave::CourtyardSceneName, path, WildWeave::SceneFileOptions());

        EXPECT_FALSE(Engine::SceneManager::LoadScene(WildWeave::CourtyardSceneName));
        // Some frames are played before looking, so a change of scene that was only put off would
        // show.
        Frames(3);
        EXPECT_EQ(ActiveScene(), WildWeave::MainSceneName);
        // A tower loaded anew would have a player too, so it is the address that proves the scene
        // was never left.
        EXPECT_EQ(Engine::SceneObject::Find("Player"), player) << "the tower's player is the one it had";
        EXPECT_EQ(Engine::SceneObject::Find("Courtyard Arrival"), nullptr) << "nothing of the courtyard was made";
        EXPECT_EQ(Engine::SceneObject::Find("Well"), nullptr);
        EXPECT_EQ(Engine::SceneObject::Find("Spawn Points"), nullptr);

        int naming = 0;
        for (const Engine::LogEntry& entry : TakeLog()) {
            if (entry.type != Engine::LogType::Error) continue;
            // All three texts must stand in one and the same entry; spread over several errors
            // they do not count. A total of 0 means that the message is incomplete, 2 that the
            // same mistake was reported twice.
            if (entry.message.find(c.file) != std::string::npos &&
                entry.message.find(std::string("object '") + c.object + "'") != std::string::npos &&
                entry.message.find(std::string("field '") + c.field + "'") != std::string::npos)
                ++naming;
        }
        EXPECT_EQ(naming, 1) << "one error names the file, the object and the field";
    }
    // After both refusals the player's entity must still hold its components, not just exist as an
    // object.
    ExpectThePlayer();
    // The intact file still loads afterwards.
    Engine::SceneReader::RegisterSceneFile(WildWeave::CourtyardSceneName, WildWeave::SceneFile(WildWeave::CourtyardSceneName),
                                           WildWeave::SceneFileOptions());
    // Loading under the same name succeeds once the good path is back, so the refusals left
    // nothing behind that blocks the scene.
    EXPECT_TRUE(Engine::SceneManager::LoadScene(WildWeave::CourtyardSceneName));
    Frames(3);
    EXPECT_EQ(ActiveScene(), WildWeave::CourtyardSceneName);
}

} // namespace SceneFileTests
