// The crypt's culling in the booted game: a scene that carries the culling installer, the tiles' zone
// manager and a culling camera generates the first crypt level; a camera in the start room draws the
// start room's walls and the neighbour seen through its doorway, never the rooms three doorways on,
// whose renderers the culling switched off; walking there turns it round. Which renderers each camera
// drew is read from the render recorder.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "GameBoot.h"
#include "engine/camera/Camera.h"
#include "engine/camera/RenderRecorder.h"
#include "engine/dungeon/RuntimeDungeon.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/data/SceneReader.h"
#include "game/dungeon/ActiveDungeon.h"
#include "game/dungeon/DungeonCullingCamera.h"
#include "game/dungeon/DungeonCullingManager.h"
#include "game/dungeon/DungeonFlowCreator.h"
#include "game/dungeon/DungeonLevelsConfiguration.h"
#include "packages/common/assets/AssetRegistry.h"

namespace DungeonCullingBootTests {

using Verrin::Common::AssetRegistry;
using WildWeave::ActiveDungeon;

namespace {

class DungeonCullingBootTest : public GameTest::GameBoot {
protected:
    // The first crypt level's flow, as the level configuration gives it (no section is injected yet).
    static Engine::DungeonFlow* FirstLevelFlow(const WildWeave::DungeonLevelsConfiguration& levels, int32_t& seed) {
        WildWeave::DungeonLevelConfiguration configuration;
        for (const auto& entry : levels.LevelConfigurationKeyValues())
            if (entry.Level == 1) configuration = entry.Configuration;
        const auto& global = levels.GlobalConfiguration();
        seed = configuration.Seed.GetValue(1);
        std::vector<Engine::Handle<Engine::TileSet>> tileSets, branchTileSets;
        for (const auto& addition : levels.AdditiveTileSettings()) {
            if (addition.Level > 1) continue;
            tileSets.insert(tileSets.end(), addition.TileSets.begin(), addition.TileSets.end());
            branchTileSets.insert(branchTileSets.end(), addition.BranchCapTileSets.begin(), addition.BranchCapTileSets.end());
        }
        const float depth = 1.0f / 6.0f;
        return levels.DungeonFlowGenerator().GenerateDungeonFlow(
            seed, configuration.ArchetypeSettings, global.Length.GetValueAtDepth(depth), global.BranchCount.GetValueAtDepth(depth),
            global.BranchingDepth.GetValueAtDepth(depth), tileSets, branchTileSets, &configuration.TileInjectionRules);
    }

    // The renderers under a tile.
    static std::set<const Engine::Renderer*> RenderersOf(const Engine::Tile& tile) {
        std::vector<Engine::Renderer*> found;
        tile.sceneObject().GetComponentsInChildren(found, true);
        return {found.begin(), found.end()};
    }

    // What the camera drew in the last recorded frame.
    static std::set<const Engine::Renderer*> Drawn(const Engine::RenderRecorder& recorder, const std::string& camera) {
        std::set<const Engine::Renderer*> drawn;
        for (auto it = recorder.renders().rbegin(); it != recorder.renders().rend(); ++it) {
            if (it->cameraName != camera) continue;
            for (const auto& r : it->renderers) drawn.insert(r.Get());
            break;
        }
        return drawn;
    }

    // Standing in the middle of the tile at eye height, looking out of its doorway `door`.
    static void StandIn(Engine::Camera& camera, const Engine::Tile& tile, const Engine::Doorway& door) {
        Engine::Vector3 eye = tile.worldBounds().center();
        eye.y = tile.worldBounds().min().y + 1.6f;
        const Engine::Vector3 out = door.position() - eye;
        camera.transform().SetPositionAndRotation(eye, Engine::Quaternion::LookRotation(Engine::Vector3(out.x, 0, out.z)));
    }
};

} // namespace

TEST_F(DungeonCullingBootTest, ACameraInTheStartRoomDrawsItAndNeverTheRoomsThreeDoorwaysOn) {
    Boot(false);
    const auto* levels = AssetRegistry::Find<WildWeave::DungeonLevelsConfiguration>("Crypt Levels");
    ASSERT_NE(levels, nullptr);
    Engine::SceneReader::RegisterSceneText("Crypt Culling", R"({"format": 1, "scene": "Crypt Culling", "objects": [
        {"name": "Culling", "components": [
          {"type": "Verrin.WildWeave.AutoAddChildInstallers"},
          {"type": "WildWeave.CullingSystemsInstaller"},
          {"type": "WildWeave.DungeonCullingManager"}]},
        {"name": "Dungeon Generator", "components": [
          {"type": "Engine.RuntimeDungeon", "fields": {"generateOnStart": false, "shouldRandomizeSeed": false}},
          {"type": "WildWeave.ActiveDungeonAssigner"}]},
        {"name": "Crypt Camera", "position": [0, 1.6, 0], "components": [
          {"type": "Engine.Camera"},
          {"type": "WildWeave.CullingCamera"},
          {"type": "WildWeave.DungeonCullingCamera"},
          {"type": "WildWeave.OcclusionZoneCamera"}]}]})",
                                           "crypt-culling.json", WildWeave::SceneFileOptions());
    ASSERT_TRUE(Engine::SceneManager::LoadScene("Crypt Culling"));
    Frames(2);
    auto* runtime = Engine::SceneObject::Find("Dungeon Generator")->GetComponent<Engine::RuntimeDungeon>();
    auto* camera = Engine::SceneObject::Find("Crypt Camera")->GetComponent<Engine::Camera>();
    ASSERT_NE(runtime, nullptr);
    ASSERT_NE(camera, nullptr);

    int32_t seed = 0;
    Engine::DungeonFlow* flow = FirstLevelFlow(*levels, seed);
    ASSERT_NE(flow, nullptr);
    runtime->generator().SetDungeonFlow(flow);
    runtime->generator().SetSeed(seed);
    ASSERT_TRUE(runtime->Generate());
    const Engine::Dungeon* dungeon = ActiveDungeon::Dungeon();
    ASSERT_NE(dungeon, nullptr);
    const auto& path = dungeon->mainPathTiles();
    ASSERT_GE(path.size(), 5u);
    for (const auto& tile : dungeon->allTiles()) {
        WildWeave::ZoneID zone;
        EXPECT_TRUE(WildWeave::DungeonCullingManager::TryGetZoneIDFromTile(tile.Get(), zone)) << tile->sceneObject().name();
        EXPECT_FALSE(RenderersOf(*tile).empty()) << tile->sceneObject().name() << " has nothing to cull";
    }

    const Engine::Tile& start = *path[0];
    const Engine::Tile& farTile = *path[3];
    ASSERT_FALSE(start.doorways().empty());
    const Engine::Doorway& exit = *start.doorways().front();
    StandIn(*camera, start, exit);
    Engine::RenderRecorder recorder;
    Frames(2);

    // In the start room, facing its doorway: its own walls are drawn, the room behind the doorway may
    // be, nothing three doorways on is, and the culling switched those renderers off.
    const auto drawn = Drawn(recorder, "Crypt Camera");
    const auto startRenderers = RenderersOf(start);
    const auto neighbour = RenderersOf(*exit.connectedDoorway()->tile());
    int ownDrawn = 0;
    for (const Engine::Renderer* r : drawn) {
        ownDrawn += startRenderers.contains(r) ? 1 : 0;
        EXPECT_TRUE(startRenderers.contains(r) || neighbour.contains(r)) << r->sceneObject().name() << " drawn from the start room";
    }
    EXPECT_GE(ownDrawn, 3) << "the walls beside the doorway and its lintel";
    for (const Engine::Renderer* r : startRenderers) EXPECT_FALSE(r->forceRenderingOff()) << r->sceneObject().name();
    for (const Engine::Renderer* r : RenderersOf(farTile)) {
        EXPECT_FALSE(drawn.contains(r));
        EXPECT_TRUE(r->forceRenderingOff()) << r->sceneObject().name() << " in " << farTile.sceneObject().name();
    }
    ASSERT_EQ(WildWeave::DungeonCullingCamera::TilesContainingCamera().size(), 1u);
    EXPECT_EQ(WildWeave::DungeonCullingCamera::TilesContainingCamera().front().tile.Get(), &start);

    // Walked three rooms on, looking back the way it came: the start room is hidden in turn.
    const Engine::Doorway* back = farTile.entrance().Get();
    ASSERT_NE(back, nullptr);
    StandIn(*camera, farTile, *back);
    recorder.Clear();
    Frames(2);
    const auto drawnThere = Drawn(recorder, "Crypt Camera");
    for (const Engine::Renderer* r : startRenderers) {
        EXPECT_FALSE(drawnThere.contains(r));
        EXPECT_TRUE(r->forceRenderingOff()) << r->sceneObject().name();
    }
    int farDrawn = 0;
    for (const Engine::Renderer* r : RenderersOf(farTile)) {
        farDrawn += drawnThere.contains(r) ? 1 : 0;
        EXPECT_FALSE(r->forceRenderingOff()) << r->sceneObject().name();
    }
    EXPECT_GE(farDrawn, 1);

    runtime->generator().Clear();
    WildWeave::DungeonFlowCreator::DestroyDungeonFlow(flow);
    ASSERT_TRUE(Engine::SceneManager::LoadScene(WildWeave::MainSceneName));
    Frames(2);
    EXPECT_TRUE(WildWeave::DungeonCullingCamera::TilesContainingCamera().empty());
}

} // namespace DungeonCullingBootTests
