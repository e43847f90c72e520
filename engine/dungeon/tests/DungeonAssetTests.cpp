// Tiles as template files and the tile sets, archetypes and flows as data assets: what the game's
// content is made of.
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/dungeon/DungeonAssetReaders.h"
#include "engine/dungeon/DungeonFieldTables.h"
#include "engine/dungeon/RuntimeDungeon.h"
#include "engine/scene/data/TemplateLibrary.h"
#include "engine/testing/EngineFixture.h"

namespace DungeonAssetTests {

using namespace Engine;

namespace {

// A square room of side 8 with doorways of socket 2 x 3 on the walls named.
std::string RoomFile(const std::string& id, const std::string& walls) {
    // Begins as an explicit array, not null, so a room with no walls would still write its
    // children as an empty list.
    nlohmann::json doors = nlohmann::json::array();
    for (char wall : walls) {
        // Yaw runs clockwise from north (+z), and each doorway sits on its wall's middle, half the
        // side of 8 from the centre: 'e' gives position (4, 0, 0) and yaw 90, facing outwards. A
        // letter other than n, e or s falls through to the west wall.
        const float yaw = wall == 'n' ? 0.0f : wall == 'e' ? 90.0f : wall == 's' ? 180.0f : 270.0f;
        const nlohmann::json position = wall == 'n'   ? nlohmann::json{0, 0, 4}
                                        : wall == 'e' ? nlohmann::json{4, 0, 0}
                                        : wall == 's' ? nlohmann::json{0, 0, -4}
                                                      : nlohmann::json{-4, 0, 0};
        // The brace depth matters here: a list of pairs that begin with strings becomes an object,
        // so the additional pair around the component keeps "components" an array with one object
        // in it.
        doors.push_back({{"name", std::string("Door ") + wall},
                         {"position", position},
                         {"euler", {0, yaw, 0}},
                         {"components", {{{"type", "Engine.Doorway"}, {"fields", {{"socketSize", {2, 3}}}}}}}});
    }
    const nlohmann::json file = {
        {"format", 1},
        {"template", id},
        {"root",
         {{"name", id},
          {"components", {{{"type", "Engine.Tile"}, {"fields", {{"boundsCenter", {0, 2, 0}}, {"boundsSize", {8, 4, 8}}}}}}},
          {"children", doors}}}};
    return file.dump();
}

// Gives each test three tile templates, loaded as text, and a finder that turns the names used in
// the JSON into objects. A test makes its assets with Make first and fills them with the Read
// functions afterwards, since one asset names another.
class DungeonAssetTest : public EngineTesting::EngineFixture {
protected:
    // The field tables are registered before the loads, because the room files set fields of
    // Engine.Tile and Engine.Doorway by name. "start" can only be left to the north and "end" only
    // entered from the south, while "hall" is open on all four sides.
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterDungeonFieldTables();
        for (const auto& [id, walls] : std::map<std::string, std::string>{{"start", "n"}, {"hall", "nesw"}, {"end", "s"}})
            ASSERT_TRUE(TemplateLibrary::LoadText(RoomFile(id, walls), id + ".json").ok());
        // Assets made by the test are looked up before templates, so an asset would hide a
        // template of the same name. One finder therefore serves both the "tile" entries, which
        // name templates, and the "tileSets" and "archetype" entries, which name assets.
        find = [this](std::string_view key) -> Object* {
            if (auto it = assets.find(std::string(key)); it != assets.end()) return it->second;
            return TemplateLibrary::Find(key);
        };
    }

    // The asset can be found as soon as it is made, even while it is still unfilled. Making a
    // second one under the same name replaces the first in the finder.
    template <class T>
    T* Make(const std::string& name) {
        auto* asset = new T(name);
        assets[name] = asset;
        return asset;
    }

    std::map<std::string, Object*> assets;
    DungeonAssetFinder find;
};

} // namespace

// Follows content from JSON to placed tiles. The required injection rule draws from the same Halls
// set as the line, so it changes no count: on six tiles its range of 0.4 to 0.6 covers indices 2
// and 3 (2/5 and 3/5).
TEST_F(DungeonAssetTest, AFlowReadFromDataGeneratesFromTileTemplateFiles) {
    auto* starts = Make<TileSet>("Starts");
    auto* halls = Make<TileSet>("Halls");
    auto* ends = Make<TileSet>("Ends");
    auto* archetype = Make<DungeonArchetype>("Great Halls");
    auto* flow = Make<DungeonFlow>("Hall Flow");
    ReadTileSet(nlohmann::json::parse(R"({"tiles": [{"tile": "start"}]})"), *starts, find);
    ReadTileSet(nlohmann::json::parse(R"({"tiles": [{"tile": "hall", "weight": 2}]})"), *halls, find);
    ReadTileSet(nlohmann::json::parse(R"({"tiles": [{"tile": "end"}]})"), *ends, find);
    ReadDungeonArchetype(nlohmann::json::parse(R"({"tileSets": ["Halls"], "branchCapTileSets": ["Ends"],
        "branchCount": {"min": 1, "max": 1}, "branchingDepth": {"min": 2, "max": 2}})"), *archetype, find);
    ReadDungeonFlow(nlohmann::json::parse(R"({"length": {"min": 6, "max": 6}, "branchMode": "Global",
        "branchCount": {"min": 2, "max": 2},
        "nodes": [{"label": "Start", "tileSets": ["Starts"]}, {"label": "Goal", "tileSets": ["Ends"], "allowLocksOnEntrance": true, "locks": ["Gold"]}],
        "lines": [{"archetype": "Great Halls", "length": 1, "keys": ["Gold"]}],
        "tileInjectionRules": [{"tileSet": "Halls", "normalizedPathDepth": {"min": 0.4, "max": 0.6}, "isRequired": true}]})"),
                    *flow, find);

    EXPECT_FLOAT_EQ(halls->tiles().at(0).weight, 2.0f);
    EXPECT_EQ(archetype->branchingDepth(), (IntRange{2, 2}));
    ASSERT_EQ(flow->nodes().size(), 2u);
    EXPECT_EQ(flow->nodes()[1].locks, std::vector<std::string>{"Gold"});
    EXPECT_EQ(flow->branchMode(), BranchMode::Global);
    ASSERT_EQ(flow->tileInjectionRules().size(), 1u);
    EXPECT_TRUE(flow->tileInjectionRules()[0].isRequired);
    // Halls is named by the archetype and by the injection rule, and Ends by the goal node and as
    // a branch cap, yet each counts once beside Starts.
    EXPECT_EQ(flow->GetUsedTileSets().size(), 3u);

    auto* runtime = SceneObject::Create("Runtime")->AddComponent<RuntimeDungeon>();
    runtime->generator().SetDungeonFlow(flow);
    runtime->generator().SetShouldRandomizeSeed(false);
    ASSERT_TRUE(runtime->Generate());
    const Dungeon& dungeon = *runtime->generator().currentDungeon();
    EXPECT_EQ(dungeon.mainPathTiles().size(), 6u);
    // Global mode takes the flow's count of 2 branches, not the archetype's 1, and each is 2 tiles
    // deep: 2 x 2 = 4.
    EXPECT_EQ(dungeon.branchTiles().size(), 4u);
    EXPECT_EQ(dungeon.mainPathTiles()[0]->sceneObject().name(), "start(Clone)");
    EXPECT_EQ(dungeon.mainPathTiles()[5]->doorways().size(), 1u);
    // The goal allows locks on its entrance and asks for Gold, whose key the line before it
    // carries.
    EXPECT_TRUE(dungeon.mainPathTiles()[5]->entrance()->isLocked());
}

// A refused read must leave no half-applied state behind, so valid assets are filled first and
// then offered bad data over and over.
TEST_F(DungeonAssetTest, DataThatDoesNotFitIsRefusedAndTheAssetKeepsWhatItHad) {
    auto* halls = Make<TileSet>("Halls");
    ReadTileSet(nlohmann::json::parse(R"({"tiles": [{"tile": "hall"}]})"), *halls, find);
    auto* archetype = Make<DungeonArchetype>("Great Halls");
    ReadDungeonArchetype(nlohmann::json::parse(R"({"tileSets": ["Halls"]})"), *archetype, find);
    auto* flow = Make<DungeonFlow>("Hall Flow");
    const char* good = R"({"nodes": [{"tileSets": ["Halls"]}, {"tileSets": ["Halls"]}], "lines": [{"archetype": "Great Halls"}]})";
    ReadDungeonFlow(nlohmann::json::parse(good), *flow, find);

    struct Case {
        const char* what;
        std::function<void()> read;
    };
    // Each case breaks one rule named in its label. Nodes and lines alternate with a node at both
    // ends, so two nodes go with one line and one node with one line is refused; the lock "K"
    // fails because no node or line gives that key.
    const Case cases[] = {
        {"a tile that names no template", [&] { ReadTileSet(nlohmann::json::parse(R"({"tiles": [{"tile": "cellar"}]})"), *halls, find); }},
        {"a tile set that names an archetype", [&] { ReadDungeonArchetype(nlohmann::json::parse(R"({"tileSets": ["Great Halls"]})"), *archetype, find); }},
        {"an unknown branch mode", [&] { ReadDungeonFlow(nlohmann::json::parse(R"({"branchMode": "Sideways", "nodes": [], "lines": []})"), *flow, find); }},
        {"as many lines as nodes", [&] { ReadDungeonFlow(nlohmann::json::parse(R"({"nodes": [{"tileSets": ["Halls"]}], "lines": [{"archetype": "Great Halls"}]})"), *flow, find); }},
        {"a lock without its key", [&] { ReadDungeonFlow(nlohmann::json::parse(R"({"nodes": [{"tileSets": ["Halls"]}, {"tileSets": ["Halls"], "allowLocksOnEntrance": true, "locks": ["K"]}], "lines": [{"archetype": "Great Halls"}]})"), *flow, find); }},
        {"a length of the wrong kind", [&] { ReadDungeonFlow(nlohmann::json::parse(R"({"length": {"min": "short", "max": 3}, "nodes": [], "lines": []})"), *flow, find); }},
    };
    // All the assets are checked after each case, not just the one being read, so a partial change
    // shows up beside the case that caused it.
    for (const Case& c : cases) {
        EXPECT_ANY_THROW(c.read()) << c.what;
        EXPECT_EQ(halls->tiles().size(), 1u) << c.what;
        EXPECT_EQ(archetype->tileSets().size(), 1u) << c.what;
        EXPECT_EQ(flow->nodes().size(), 2u) << c.what;
        // The good data names no branch mode, so Local is the default; "Sideways" must not have
        // disturbed it.
        EXPECT_EQ(flow->branchMode(), BranchMode::Local) << c.what;
    }
}

// Here nothing calls Generate: the component read from the file has to do it on its own once it
// starts.
TEST_F(DungeonAssetTest, ARuntimeDungeonFromAFileGeneratesItsFlowWhenItStarts) {
    auto* rooms = Make<TileSet>("Rooms");
    ReadTileSet(nlohmann::json::parse(R"({"tiles": [{"tile": "hall"}]})"), *rooms, find);
    auto* archetype = Make<DungeonArchetype>("Great Halls");
    ReadDungeonArchetype(nlohmann::json::parse(R"({"tileSets": ["Rooms"]})"), *archetype, find);
    auto* flow = Make<DungeonFlow>("Hall Flow");
    ReadDungeonFlow(nlohmann::json::parse(R"({"length": {"min": 4, "max": 4}, "nodes": [{"tileSets": ["Rooms"]}, {"tileSets": ["Rooms"]}],
        "lines": [{"archetype": "Great Halls"}]})"), *flow, find);
    // The file refers to its flow by name, "Hall Flow", and this finder is what resolves it while
    // the template is loaded.
    SceneReadOptions options;
    options.findAsset = find;
    ASSERT_TRUE(TemplateLibrary::LoadText(R"({"format": 1, "template": "runtime", "root": {"name": "Runtime", "components": [
        {"type": "Engine.RuntimeDungeon", "fields": {"dungeonFlow": "Hall Flow", "seed": 4, "shouldRandomizeSeed": false}}]}})",
                                          "runtime.json", options)
                    .ok());

    SceneObject* made = Engine::Instantiate(*TemplateLibrary::Find("runtime"));
    // One frame lets the new component start, and the generation happens within it.
    Frames(1);
    const DungeonGenerator& generator = made->GetComponent<RuntimeDungeon>()->generator();
    EXPECT_EQ(generator.chosenSeed(), 4);
    ASSERT_NE(generator.currentDungeon(), nullptr);
    // Four tiles is just the main path, as the archetype sets no branch count and the default adds
    // no branch.
    EXPECT_EQ(generator.currentDungeon()->allTiles().size(), 4u);
}

} // namespace DungeonAssetTests
