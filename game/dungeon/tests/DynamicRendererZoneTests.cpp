// A moving renderer of a generated dungeon follows its tile's zone: recorded with the tile it starts
// under, moved into the zone of the tile the scene volume system reports it in.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "game/dungeon/OcclusionZone.h"
#include "game/dungeon/OcclusionZoneManager.h"
#include "engine/dungeon/DungeonFlowBuilder.h"
#include "engine/dungeon/RuntimeDungeon.h"
#include "engine/math/Vector3.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "game/dungeon/ActiveDungeon.h"
#include "game/dungeon/DungeonCullingManager.h"
#include "game/dungeon/DynamicDungeonRenderers.h"
#include "game/dungeon/culling/RendererCullingSystem.h"

namespace DynamicRendererZoneTests {

using Engine::Vector3;
using WildWeave::ActiveDungeon;
using WildWeave::DungeonCullingManager;
using WildWeave::ZoneID;

namespace {

// What the scene volume system's renderer component is to the zone providers.
class Marker final : public Engine::SceneComponent, public WildWeave::IDynamicDungeonRenderer {
public:
    // Looked up on the marker's own object at each call, so the marker stores no pointer. The
    // fixture adds the mesh renderer before the marker, and the lookup by base type finds it.
    Engine::Renderer* Renderer() const noexcept override { return sceneObject().GetComponent<Engine::Renderer>(); }
    bool IsStatic() const noexcept override { return isStatic; }
    bool isStatic = false;
};

// Builds a room template with one doorway per letter in walls. "ns" gives two doorways on opposite
// sides, "n" or "s" a single one, which makes a dead end.
Engine::ObjectTemplate* Room(const std::string& name, const std::string& walls) {
    Engine::ObjectTemplate* tile = Engine::ObjectTemplate::Create(name);
    tile->root().AddComponent<Engine::Tile>();
    for (char wall : walls) {
        Engine::SceneObject* door = Engine::SceneObject::Create(name + " door " + wall, &tile->root().transform());
        // 'n' puts the doorway at z = +5 with no turn; any other letter puts it at z = -5 turned
        // 180 degrees, so both face out of the room along z.
        door->transform().SetLocalPositionAndRotation(Vector3(0, 0, wall == 'n' ? 5.0f : -5.0f),
                                                      Engine::Quaternion::Euler(0, wall == 'n' ? 0.0f : 180.0f, 0));
        // Every doorway gets the same 2 by 3 socket, so size never tells one room's doorway from
        // another's.
        door->AddComponent<Engine::Doorway>()->SetSocketSize(Engine::Vector2(2, 3));
    }
    return tile;
}

// Wraps a single tile in a set. With one entry the weight decides nothing: whatever draws from the
// set can only get this tile.
Engine::TileSet* Set(const std::string& name, Engine::ObjectTemplate* tile) {
    auto* set = new Engine::TileSet(name);
    set->AddTile(tile, 1.0f);
    return set;
}

class DynamicRendererZoneTest : public EngineTesting::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ActiveDungeon::Reset();
        DungeonCullingManager::ClearCache();
        system = std::make_shared<WildWeave::RendererCullingSystem>();
        auto* flow = new Engine::DungeonFlow("Straight");
        // Minimum and maximum are both 3, which fixes the path at start, one hall and end. The
        // tests index tiles 0 to 2 on the strength of this.
        flow->SetLength({3, 3});
        auto* archetype = new Engine::DungeonArchetype("Halls");
        archetype->tileSets().emplace_back(Set("Halls", Room("Hall", "ns")));
        Engine::DungeonFlowBuilder(*flow)
            .AddNode(Engine::Handle<Engine::TileSet>(Set("Starts", Room("Start", "n"))), "Start")
            .AddLine(Engine::Handle<Engine::DungeonArchetype>(archetype), 1.0f)
            .AddNode(Engine::Handle<Engine::TileSet>(Set("Goals", Room("End", "s"))), "Goal")
            .Complete();
        auto* runtime = Engine::SceneObject::Create("Dungeon Generator")->AddComponent<Engine::RuntimeDungeon>();
        runtime->SetGenerateOnStart(false);
        runtime->generator().SetShouldRandomizeSeed(false);
        runtime->generator().SetDungeonFlow(flow);
        // A failed ASSERT here leaves SetUp early and gtest skips the test body, but TearDown
        // still runs. It touches no member except system, which is already created by now.
        ASSERT_TRUE(runtime->Generate());
        // Kept in the dungeon's own order, which the tests rely on: index 0 is the start room and
        // index 2 the end room.
        for (const auto& tile : runtime->generator().currentDungeon()->allTiles()) tiles.push_back(tile.Get());
        ASSERT_EQ(tiles.size(), 3u);
        // Parents the object under the start room before the dungeon is made active. No move is
        // reported during setup, so the tile first recorded for a renderer has to come from this
        // parenting.
        auto carried = [this](const char* name, bool isStatic) {
            Engine::SceneObject* object = Engine::SceneObject::Create(name, &tiles[0]->transform());
            auto* renderer = object->AddComponent<Engine::MeshRenderer>();
            // The flag is set after AddComponent returns, so the marker reads as non-static until
            // then. It is final before the culling manager exists.
            object->AddComponent<Marker>()->isStatic = isStatic;
            return renderer;
        };
        moving = carried("Golem", false);
        still = carried("Urn", true);
        auto* manager = Engine::SceneObject::Create("Culling Manager")->AddComponent<DungeonCullingManager>();
        manager->SetRendererCullingSystem(system);
        // Enabled again now that it has its system, as an injected one would be.
        manager->SetEnabled(false);
        manager->SetEnabled(true);
        // The local manager hides the member of the same name up to here; the tests read the
        // member.
        this->manager = manager;
        ActiveDungeon::SetDungeon(runtime->generator().currentDungeon());
        eye = Engine::SceneObject::Create("Eye")->AddComponent<Engine::Camera>();
        system->AddCamera(*eye);
    }
    // Active dungeon and manager cache are static state that outlives a fixture, so they are
    // cleared here as well as in SetUp.
    void TearDown() override {
        ActiveDungeon::Reset();
        DungeonCullingManager::ClearCache();
        system.reset();
        EngineFixture::TearDown();
    }

    // Whether the renderer is hidden when only tile `hidden`'s zone is hidden.
    bool HiddenWithOnly(Engine::Renderer* renderer, int hidden) {
        // Sets all three zones on each call, so nothing carries over from an earlier call. With
        // hidden = 2, zones 0 and 1 are marked visible and zone 2 culled.
        for (int i = 0; i < 3; ++i) {
            ZoneID zone;
            // EXPECT rather than ASSERT, because gtest's fatal assertions need a function
            // returning void.
            EXPECT_TRUE(DungeonCullingManager::TryGetZoneIDFromTile(tiles[static_cast<std::size_t>(i)], zone));
            system->SetZoneIsCulledByCamera(*eye, zone, i == hidden);
        }
        return system->GetRendererIsCulledByCamera(*eye, renderer);
    }

    std::shared_ptr<WildWeave::RendererCullingSystem> system;
    std::vector<Engine::Tile*> tiles;
    Engine::MeshRenderer* moving = nullptr;
    Engine::MeshRenderer* still = nullptr;
    DungeonCullingManager* manager = nullptr;
    Engine::Camera* eye = nullptr;
};

} // namespace

TEST_F(DynamicRendererZoneTest, AMovingRendererLeavesItsTilesZoneForTheOneItIsReportedIn) {
    EXPECT_EQ(manager->DynamicRendererTile(*moving), tiles[0]);
    EXPECT_EQ(manager->DynamicRendererTile(*still), nullptr) << "a static renderer is not tracked";
    EXPECT_TRUE(HiddenWithOnly(moving, 0));

    auto& moved = WildWeave::DynamicRendererMovedEvent();
    // Only the reported position changes. The object stays parented under tile 0 and its transform
    // is untouched, so the new tile must be found from the position, not from the hierarchy.
    moved.Invoke(*moving, tiles[2]->worldBounds().center());
    EXPECT_EQ(manager->DynamicRendererTile(*moving), tiles[2]);
    EXPECT_FALSE(HiddenWithOnly(moving, 0)) << "out of the start room's zone";
    EXPECT_TRUE(HiddenWithOnly(moving, 2)) << "in the end room's";
    // Reported again in the same tile, or outside every tile: nothing changes.
    moved.Invoke(*moving, tiles[2]->worldBounds().center() + Vector3(1, 0, 1));
    moved.Invoke(*moving, Vector3(0, -100, 0));
    EXPECT_EQ(manager->DynamicRendererTile(*moving), tiles[2]);
    EXPECT_TRUE(HiddenWithOnly(moving, 2));
    // The hall between the two rooms was never reported, so hiding it alone must not hide the
    // renderer.
    EXPECT_FALSE(HiddenWithOnly(moving, 1));

    // Removed from the culling system, it is forgotten.
    system->RemoveRenderer(moving);
    EXPECT_EQ(manager->DynamicRendererTile(*moving), nullptr);
}

} // namespace DynamicRendererZoneTests

namespace DynamicRendererZoneTests {

TEST_F(DynamicRendererZoneTest, AMovingRendererIsInExactlyTheOcclusionZonesItsBoundsTouch) {
    // The fixture does not clear this manager's cache, so the test does so itself at both ends.
    WildWeave::OcclusionZoneManager::ClearCache();
    auto zone = [this](const char* name, Vector3 at) {
        Engine::SceneObject* object = Engine::SceneObject::Create(name);
        // Kept inactive while it is set up, so the zone first becomes active with its position,
        // culling system and bounds in place.
        object->SetActive(false);
        object->transform().SetPosition(at);
        auto* z = object->AddComponent<WildWeave::OcclusionZone>();
        z->SetRendererCullingSystem(system);
        // The 4s are full sizes, so a zone reaches 2 each way: X covers 98 to 102 along x, Y
        // covers 101 to 105, and they overlap from 101 to 102.
        z->SetLocalBounds(Engine::Bounds(Vector3(), Vector3(4, 4, 4)));
        object->SetActive(true);
        return z;
    };
    WildWeave::OcclusionZone* x = zone("X", Vector3(100, 1, 0));
    WildWeave::OcclusionZone* y = zone("Y", Vector3(103, 1, 0));
    Engine::SceneObject* lamp = Engine::SceneObject::Create("Lamp");
    auto* renderer = lamp->AddComponent<Engine::MeshRenderer>();
    auto zonesOf = [renderer] {
        std::vector<std::string> names;
        for (const auto& z : WildWeave::OcclusionZoneManager::RendererZones(*renderer)) names.push_back(z->sceneObject().name());
        return names;
    };
    auto moveTo = [&](Vector3 at) {
        // The transform must move before the event is raised, since the reported point is read
        // from the renderer's bounds.
        lamp->transform().SetPosition(at);
        WildWeave::DynamicRendererMovedEvent().Invoke(*renderer, renderer->bounds().center());
    };
    // Sets both zones every time, so each call stands alone: hiding X also marks Y visible.
    auto hiddenBy = [&](WildWeave::OcclusionZone* hidden) {
        system->SetZoneIsCulledByCamera(*eye, x->ID(), hidden == x);
        system->SetZoneIsCulledByCamera(*eye, y->ID(), hidden == y);
        return system->GetRendererIsCulledByCamera(*eye, renderer);
    };
    moveTo(Vector3(100, 1, 0));
    EXPECT_EQ(zonesOf(), (std::vector<std::string>{"X"}));
    EXPECT_TRUE(hiddenBy(x));
    moveTo(Vector3(101.5f, 1, 0));
    // Checks the count alone, which keeps the test independent of the order in which the zones are
    // listed.
    EXPECT_EQ(zonesOf().size(), 2u) << "in the overlap: both";
    EXPECT_FALSE(hiddenBy(x)) << "one of its occlusion zones is still visible";
    // 104 is past X's end at 102 but inside Y, so X has to be dropped, not just Y kept.
    moveTo(Vector3(104, 1, 0));
    EXPECT_EQ(zonesOf(), (std::vector<std::string>{"Y"}));
    EXPECT_FALSE(hiddenBy(x));
    EXPECT_TRUE(hiddenBy(y));
    system->RemoveRenderer(renderer);
    EXPECT_TRUE(zonesOf().empty()) << "forgotten with its culling system's removal";
    WildWeave::OcclusionZoneManager::ClearCache();
}

} // namespace DynamicRendererZoneTests
