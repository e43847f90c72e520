// An agent crossing a dungeon generated from the game's own crypt tiles and flow, on a navigation mesh
// built over the made tiles at run time.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/dungeon/Dungeon.h"
#include "engine/dungeon/DungeonAssetReaders.h"
#include "engine/dungeon/DungeonFieldTables.h"
#include "engine/dungeon/RuntimeDungeon.h"
#include "engine/dungeon/Tile.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsFieldTables.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/data/FieldTable.h"
#include "engine/scene/data/TemplateLibrary.h"

namespace DungeonNavigationTests {

using namespace Engine;

namespace {

std::filesystem::path SourceDir() {
    const char* dir = std::getenv("WW_SOURCE_DIR");
    // Without the variable, the working directory has to be the source root.
    return dir != nullptr ? std::filesystem::path(dir) : std::filesystem::path(".");
}

nlohmann::json ReadJson(const std::filesystem::path& path) {
    std::ifstream in(path);
    // Parsing the empty stream of a file that did not open throws, so a missing file fails the
    // test here.
    return nlohmann::json::parse(in);
}

// The tiles also carry the game's components (its spawn volumes and markers) and instances of its
// templates (props placed in a room), which the engine does not know: they are left out, the geometry
// and the doorways are what the navigation reads.
void DropUnknownComponents(nlohmann::json& object) {
    if (auto it = object.find("components"); it != object.end() && it->is_array()) {
        nlohmann::json kept = nlohmann::json::array();
        // Whatever has no field table yet counts as unknown, so the tables have to be registered
        // before this runs.
        for (nlohmann::json& component : *it)
            if (FieldTables::Find(component.value("type", std::string())) != nullptr) kept.push_back(std::move(component));
        *it = std::move(kept);
    }
    if (auto it = object.find("children"); it != object.end() && it->is_array()) {
        nlohmann::json kept = nlohmann::json::array();
        for (nlohmann::json& child : *it)
            if (!child.contains("template")) kept.push_back(std::move(child));
        *it = std::move(kept);
        // Recurses after the filter, so a template instance goes with all that is below it and is
        // not visited.
        for (nlohmann::json& child : *it) DropUnknownComponents(child);
    }
}

// Loads the crypt's tile templates and generator assets from the source tree for a test, whose
// body then finds the assets by name in `assets`.
class DungeonNavigationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // These hold state shared by the whole process, so what an earlier test left is cleared
        // first.
        Application::Reset();
        Physics::Reset();
        NavMesh::Reset();
        TemplateLibrary::Clear();
        Log::SetEchoToStderr(false);
        // Both registrations come before the tiles are read: DropUnknownComponents would otherwise
        // strip the colliders and doorways too.
        RegisterPhysicsFieldTables();
        RegisterDungeonFieldTables();
        std::vector<TemplateSource> files;
        for (const auto& entry : std::filesystem::directory_iterator(SourceDir() / "assets/templates/spawned/dungeon"))
            if (entry.path().extension() == ".json") {
                nlohmann::json tile = ReadJson(entry.path());
                DropUnknownComponents(tile.at("root"));
                files.push_back({entry.path().string(), tile.dump()});
            }
        // A fatal failure in SetUp makes GoogleTest skip the test body, so it does not run on a
        // half-loaded library.
        ASSERT_FALSE(files.empty());
        const TemplateLoadResult loaded = TemplateLibrary::LoadTexts(files);
        ASSERT_TRUE(loaded.ok());

        // Every asset is made before any is read, as the game's loader does.
        std::vector<nlohmann::json> records;
        for (const char* name : {"crypt-tiles.json", "crypt-flow.json"})
            for (const nlohmann::json& record : ReadJson(SourceDir() / "assets/data/dungeon" / name)) records.push_back(record);
        for (const nlohmann::json& r : records) {
            const std::string type = r.at("type"), name = r.at("name");
            // A record of any other type makes no asset, and the at() in the second pass then
            // throws for its name.
            if (type == "DungeonTileSet") assets[name] = new TileSet(name);
            else if (type == "DungeonArchetype") assets[name] = new DungeonArchetype(name);
            else if (type == "DungeonFlow") assets[name] = new DungeonFlow(name);
        }
        // A reference may name another asset or a tile template. Assets are looked up first, so an
        // asset wins where both share a name.
        const DungeonAssetFinder find = [this](std::string_view key) -> Object* {
            if (auto it = assets.find(std::string(key)); it != assets.end()) return it->second;
            return TemplateLibrary::Find(key);
        };
        for (const nlohmann::json& r : records) {
            Object* asset = assets.at(r.at("name"));
            const std::string type = r.at("type");
            // The casts hold because the first pass picked the class from the same type string.
            if (type == "DungeonTileSet") ReadTileSet(r, *static_cast<TileSet*>(asset), find);
            else if (type == "DungeonArchetype") ReadDungeonArchetype(r, *static_cast<DungeonArchetype*>(asset), find);
            else ReadDungeonFlow(r, *static_cast<DungeonFlow*>(asset), find);
        }
    }
    void TearDown() override {
        NavMesh::Reset();
        Application::Reset();
        Physics::Reset();
        TemplateLibrary::Clear();
    }

    std::map<std::string, Object*> assets;
};

} // namespace

// Generates a dungeon, builds a mesh over it and walks an agent from the first tile of the main
// path to the last. Checks that the later steps depend on are ASSERTs, which stop the test; the
// rest are EXPECTs, so one run can report several.
TEST_F(DungeonNavigationTest, AgentWalksFromTheStartRoomToTheGoalRoom) {
    auto* runtime = SceneObject::Create("Crypt")->AddComponent<RuntimeDungeon>();
    // The test calls Generate itself, so the tiles are in place before the mesh is built and
    // before the first frame step.
    runtime->SetGenerateOnStart(false);
    runtime->generator().SetDungeonFlow(static_cast<DungeonFlow*>(assets.at("Crypt Flow")));
    runtime->generator().SetShouldRandomizeSeed(false);
    // A fixed seed with randomizing off, so that the counts and distances below are checked
    // against one layout.
    runtime->generator().SetSeed(7);
    ASSERT_TRUE(runtime->Generate());
    const Dungeon* dungeon = runtime->generator().currentDungeon();
    ASSERT_NE(dungeon, nullptr);
    ASSERT_GE(dungeon->mainPathTiles().size(), 8u);

    // Tiles of about 10.7 m, so that the way crosses many tile edges.
    auto* surface = runtime->sceneObject().AddComponent<NavMeshSurface>();
    NavMeshBuildSettings settings;
    // The default voxel is 0.5 / 3 m, about 0.167 m, and 64 of them make the 10.7 m. The default
    // of 256 would give tiles of about 42.7 m, and fewer edges to cross.
    settings.tileSize = 64;
    surface->SetBuildSettings(settings);
    // By default a surface collects the physics colliders under its own object, which is why it
    // was added to the dungeon's object.
    surface->BuildNavMesh();
    ASSERT_NE(surface->navMeshData(), nullptr);
    EXPECT_GT(surface->navMeshData()->tileCount(), 4);

    // The tiles' own positions serve as start and goal, so both have to lie on or near walkable
    // floor.
    const Vector3 start = dungeon->mainPathTiles().front().Get()->transform().position();
    const Vector3 goal = dungeon->mainPathTiles().back().Get()->transform().position();
    SceneObject* body = SceneObject::Create("Walker");
    body->transform().SetPosition(start);
    auto* agent = body->AddComponent<NavMeshAgent>();
    FrameLoop::Step(0.02f);
    ASSERT_TRUE(agent->SetDestination(goal));
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathComplete);
    // The way winds through the doorways of the tiles between.
    EXPECT_GT(agent->remainingDistance(), (goal - start).magnitude() + 5.0f);
    // The cap is 20000 steps of 0.02 s, or 400 s of game time, so an agent that gets stuck ends in
    // the checks below and does not hang the test.
    for (int i = 0; i < 20000 && agent->remainingDistance() > 0.0f; ++i) FrameLoop::Step(0.02f);
    const Vector3 at = agent->transform().position();
    // Height is left out here and checked more loosely below, because the mesh follows the floor
    // only to within its voxels, which are about 0.083 m tall at these settings.
    EXPECT_LT(Vector3(at.x - goal.x, 0, at.z - goal.z).magnitude(), 0.05f);
    EXPECT_NEAR(at.y, goal.y, 0.3f);
}

} // namespace DungeonNavigationTests
