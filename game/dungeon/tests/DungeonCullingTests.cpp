// The dungeon's tile culling on a generated straight dungeon of five rooms: each tile a zone holding the
// renderers under it, a camera seeing its own tile and the neighbour whose doorway is in view, blocked
// doorways, the camera-to-tile notifications, tile distances and the nearness component built on them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/dungeon/Doorway.h"
#include "engine/dungeon/DungeonFlowBuilder.h"
#include "engine/dungeon/RuntimeDungeon.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/EngineFixture.h"
#include "game/dungeon/ActiveDungeon.h"
#include "game/dungeon/DungeonCullingCamera.h"
#include "game/dungeon/DungeonCullingManager.h"
#include "game/dungeon/EventWhenFarFromUsersTile.h"
#include "game/dungeon/OcclusionDoorway.h"
#include "game/dungeon/OcclusionZoneCamera.h"
#include "game/dungeon/OcclusionZoneManager.h"
#include "game/dungeon/culling/CullingCamera.h"
#include "game/dungeon/culling/RendererCullingSystem.h"

namespace DungeonCullingTests {

using namespace Engine;
using namespace WildWeave;

namespace {

// A square room of side 10 with doorways in the middle of the walls named: "n" (+z), "s" (-z).
ObjectTemplate* Room(const std::string& name, const std::string& walls) {
    // The rooms share one size, so every joint between them has the same shape and the rooms
    // differ only in which walls can be joined.
    ObjectTemplate* tile = ObjectTemplate::Create(name);
    auto* component = tile->root().AddComponent<Tile>();
    component->SetBoundsCenter(Vector3(0, 2, 0));
    component->SetBoundsSize(Vector3(10, 4, 10));
    for (char wall : walls) {
        SceneObject* door = SceneObject::Create(name + " door " + wall, &tile->root().transform());
        // The doorway sits on the face of the box, 5 from the centre, and faces outwards: yaw 0 at
        // z 5 for 'n', yaw 180 at z -5 for any other letter.
        door->transform().SetLocalPositionAndRotation(Vector3(0, 0, wall == 'n' ? 5.0f : -5.0f),
                                                      Quaternion::Euler(0, wall == 'n' ? 0.0f : 180.0f, 0));
        // The opening is 2 wide and 3 high; the blocked doorway test checks its box against these
        // numbers.
        door->AddComponent<Doorway>()->SetSocketSize(Vector2(2, 3));
    }
    return tile;
}

// With a single template in the set, the name of a generated tile tells which set it was drawn
// from.
TileSet* Set(const std::string& name, ObjectTemplate* tile) {
    auto* set = new TileSet(name);
    set->AddTile(tile, 1.0f);
    return set;
}

// Puts a wall renderer in each generated room and hands the dungeon to the culling manager. Tests
// then pose a camera, run a render step and read from the renderers which rooms were left on.
class DungeonCullingTest : public EngineTesting::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // These are static and shared by all tests in the process, so each test clears them on the
        // way in and on the way out.
        ActiveDungeon::Reset();
        DungeonCullingManager::ClearCache();
        DungeonCullingCamera::ClearCache();
        OcclusionZoneManager::ClearCache();
        system = std::make_shared<RendererCullingSystem>();
        auto* archetype = new DungeonArchetype("Halls");
        archetype->tileSets().emplace_back(Set("Halls", Room("Hall", "ns")));
        auto* flow = new DungeonFlow("Straight");
        // A length of exactly 5 with seed 1 gives start, hall, hall, hall, end, the order in which
        // the index of a tile is used throughout.
        flow->SetLength({5, 5});
        DungeonFlowBuilder(*flow)
            .AddNode(Handle<TileSet>(Set("Starts", Room("Start", "n"))), "Start")
            .AddLine(Handle<DungeonArchetype>(archetype), 1.0f)
            .AddNode(Handle<TileSet>(Set("Goals", Room("End", "s"))), "Goal")
            .Complete();
        runtime = SceneObject::Create("Dungeon Generator")->AddComponent<RuntimeDungeon>();
        runtime->SetGenerateOnStart(false);
        runtime->generator().SetShouldRandomizeSeed(false);
        runtime->generator().SetDungeonFlow(flow);
        runtime->generator().SetSeed(1);
        ASSERT_TRUE(runtime->Generate());
        dungeon = runtime->generator().currentDungeon();
        ASSERT_EQ(dungeon->allTiles().size(), 5u);
        for (const Handle<Tile>& tile : dungeon->allTiles()) {
            tiles.push_back(tile.Get());
            // One wall per tile, added in tile order, so renderers[i] belongs to tiles[i]. Shown()
            // depends on that match.
            SceneObject* wall = SceneObject::Create(tile->sceneObject().name() + " wall", &tile->transform());
            renderers.push_back(wall->AddComponent<MeshRenderer>());
        }
        // An inactive renderer under the start room still joins its zone.
        SceneObject* hidden = SceneObject::Create("stored torch", &tiles[0]->transform());
        // Left out of the renderers list on purpose: the system counts it, while Shown() keeps one
        // entry per room.
        hidden->AddComponent<MeshRenderer>();
        hidden->SetActive(false);

        manager = SceneObject::Create("Culling Manager")->AddComponent<DungeonCullingManager>();
        manager->SetRendererCullingSystem(system);
        // Set last, when the renderers are under their tiles and the manager has its system,
        // because the zones are made in answer to this call.
        ActiveDungeon::SetDungeon(dungeon);
    }
    void TearDown() override {
        ActiveDungeon::Reset();
        DungeonCullingManager::ClearCache();
        DungeonCullingCamera::ClearCache();
        OcclusionZoneManager::ClearCache();
        system.reset();
        EngineFixture::TearDown();
    }

    // A culling camera standing in tile `at`, looking towards the goal or back towards the start.
    DungeonCullingCamera* MakeCamera(const std::string& name, int at, bool towardsGoal) {
        SceneObject* object = SceneObject::Create(name);
        // Keeps the components from waking before each of them has been given the culling system.
        object->SetActive(false);
        // Kept in the fixture, so Stand() moves whichever camera was made last.
        camera = object->AddComponent<Camera>();
        object->AddComponent<CullingCamera>()->SetRendererCullingSystem(system);
        auto* culling = object->AddComponent<DungeonCullingCamera>();
        culling->SetRendererCullingSystem(system);
        object->AddComponent<OcclusionZoneCamera>()->SetRendererCullingSystem(system);
        object->SetActive(true);
        Stand(at, towardsGoal);
        return culling;
    }
    // Sets the pose and nothing else. The camera's tile and the visible rooms are stale until a
    // render step runs, through Shown() or by hand.
    void Stand(int at, bool towardsGoal) {
        const Vector3 here = tiles[static_cast<std::size_t>(at)]->worldBounds().center();
        const Vector3 goal = tiles.back()->worldBounds().center();
        const Vector3 start = tiles.front()->worldBounds().center();
        // The direction is taken from the two end rooms, so it holds whichever way the dungeon was
        // laid out. Dropping y from it keeps the view level.
        const Vector3 ahead = towardsGoal ? goal - start : start - goal;
        camera->transform().SetPositionAndRotation(here, Quaternion::LookRotation(Vector3(ahead.x, 0, ahead.z)));
    }
    // Which tiles' renderers are on after a render step.
    std::vector<bool> Shown() {
        // The render step comes first because it is what turns the renderers on and off; a room
        // counts as shown when its wall is not forced off.
        RenderStep::Run();
        std::vector<bool> shown;
        for (MeshRenderer* r : renderers) shown.push_back(!r->forceRenderingOff());
        return shown;
    }

    // The doorway of tile `of` joined to tile `to`.
    Doorway* DoorwayTo(int of, int to) {
        // Gives the half of the joint that belongs to `of`, so DoorwayTo(1, 2) and DoorwayTo(2, 1)
        // are different doorways of one opening. used() is tested before the connected doorway is
        // followed.
        for (const Handle<Doorway>& d : tiles[static_cast<std::size_t>(of)]->doorways())
            if (d->used() && d->connectedDoorway()->tile().Get() == tiles[static_cast<std::size_t>(to)]) return d.Get();
        // Reached when the two tiles are not joined directly.
        return nullptr;
    }

    std::shared_ptr<RendererCullingSystem> system;
    RuntimeDungeon* runtime = nullptr;
    Dungeon* dungeon = nullptr;
    DungeonCullingManager* manager = nullptr;
    Camera* camera = nullptr;
    std::vector<Tile*> tiles;
    std::vector<MeshRenderer*> renderers;
};

} // namespace

// Each expected row lists the rooms from start to end, so a camera in tile 1 looking on gives the
// second and third entries.
TEST_F(DungeonCullingTest, ACameraSeesItsTileAndTheNeighbourWhoseDoorwayIsInView) {
    EXPECT_EQ(system->ZoneCount(), 5);
    // Five walls and the inactive torch in the start room.
    EXPECT_EQ(system->RendererCount(), 6) << "the inactive renderer too";
    for (Tile* tile : tiles) {
        ZoneID zone;
        EXPECT_TRUE(DungeonCullingManager::TryGetZoneIDFromTile(tile, zone));
        EXPECT_TRUE(zone.IsValid());
    }

    MakeCamera("eye", 1, true);
    // In the first hall looking on: the next hall through its doorway; the start room is behind, the
    // rooms two doorways away are hidden whatever the view.
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true, true, false, false}));
    // Turning round on the spot swaps the neighbour: the start room comes on and the second hall
    // goes off, while the camera's own tile stays on.
    Stand(1, false);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true, false, false, false}));
    Stand(3, true);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false, true, true}));

    // Outside every tile the camera keeps what it last marked.
    camera->transform().SetPosition(Vector3(500, 500, 500));
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false, true, true}));
    // The rooms stay as they were, but the camera itself is taken off the published list as soon
    // as a pass finds no tile for it.
    EXPECT_TRUE(DungeonCullingCamera::TilesContainingCamera().empty());
}

// Blocks are counted per doorway, and each call returns whether the doorway changed between free
// and blocked. Here the count goes 1, 2, 1, 0, so the results are true, false, false, true.
TEST_F(DungeonCullingTest, ABlockedDoorwayHidesTheNeighbourUntilItsLastBlockGoes) {
    DungeonCullingCamera* culling = MakeCamera("eye", 1, true);
    // The next hall's doorway that joins the camera's hall.
    const Doorway* door = nullptr;
    // The block belongs on the neighbour's half of the joint, the doorway of tile 2, and not on
    // the one in the camera's own tile.
    for (const Handle<Doorway>& d : tiles[2]->doorways())
        if (d->used() && d->connectedDoorway()->tile().Get() == tiles[1]) door = d.Get();
    ASSERT_NE(door, nullptr);

    EXPECT_TRUE(culling->IncreaseDoorwayCulled(door));
    EXPECT_FALSE(culling->IncreaseDoorwayCulled(door)) << "blocked already";
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false, false, false}));
    EXPECT_FALSE(culling->DecreaseDoorwayCulled(door));
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false, false, false}));
    EXPECT_TRUE(culling->DecreaseDoorwayCulled(door)) << "the last block freed it";
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true, true, false, false}));
    // The count is already 0, so nothing changes and the call reports false.
    EXPECT_FALSE(culling->DecreaseDoorwayCulled(door)) << "never below free";
    EXPECT_EQ(culling->DoorwayCullCount(door), 0);
    // Shows that the count stopped at 0. Had it gone to -1, this call would only bring it back to
    // 0 and return false.
    EXPECT_TRUE(culling->IncreaseDoorwayCulled(door)) << "one block blocks again";
    // A null doorway is refused with false in both directions and is not an error.
    EXPECT_FALSE(culling->IncreaseDoorwayCulled(nullptr));
    EXPECT_FALSE(culling->DecreaseDoorwayCulled(nullptr));

    // The opening box: the bottom centre and the four corners of the 2 x 3 opening.
    const Bounds box = DungeonCullingCamera::DoorwayOpeningBounds(*door);
    EXPECT_NEAR(box.size().y, 3.0f, 1e-4f);
    // The doorway may face along x or z, so the larger of the two is compared with the width of 2
    // and the smaller with 0, the opening being flat.
    EXPECT_NEAR(std::max(box.size().x, box.size().z), 2.0f, 1e-4f);
    EXPECT_NEAR(std::min(box.size().x, box.size().z), 0.0f, 1e-4f);
    // The doorway's position is the bottom centre of its opening, so the box starts at that height
    // and rises from it.
    EXPECT_NEAR(box.min().y, door->position().y, 1e-4f);
}

// A change is raised when a pass finds the camera in another tile than the last pass did. Making
// the camera raises nothing yet; the first step reports tile 1, the second nothing, and the step
// after Stand(2) reports tile 2.
TEST_F(DungeonCullingTest, CamerasPublishTheirTileAndEachChangeOfIt) {
    std::vector<std::string> changes;
    Subscription listener = DungeonCullingCamera::CameraChangedTileEvent().Subscribe(
        DungeonCullingCamera::CameraChangedTileHandler::FromLambda(this, [&](Camera* c, Tile* t) {
            // The change is noted before the throw, so a listener that fails still leaves a record
            // that it was called.
            changes.push_back(c->sceneObject().name() + " " + (t ? t->sceneObject().name() : "none"));
            throw std::runtime_error("a failing listener");
        }));
    // Starts capturing before the camera exists, so both expected failures fall within it.
    LogCapture log;
    DungeonCullingCamera* culling = MakeCamera("eye", 1, true);
    RenderStep::Run();
    RenderStep::Run();
    Stand(2, true);
    RenderStep::Run();
    // Tiles 1 and 2 are copies of the same template, so their names are equal. The comparison with
    // tiles[2] below tells them apart.
    EXPECT_EQ(changes, (std::vector<std::string>{"eye Hall(Clone)", "eye Hall(Clone)"}));
    EXPECT_EQ(log.Count(LogType::Exception), 2u) << "each failure logged, the pass goes on";
    EXPECT_FALSE(Shown()[0]);
    ASSERT_EQ(DungeonCullingCamera::TilesContainingCamera().size(), 1u);
    EXPECT_EQ(DungeonCullingCamera::TilesContainingCamera().front().tile.Get(), tiles[2]);

    // Disabling takes the camera off the list at once, without waiting for a render pass.
    culling->SetEnabled(false);
    EXPECT_TRUE(DungeonCullingCamera::TilesContainingCamera().empty());
    culling->SetEnabled(true);
    RenderStep::Run();
    EXPECT_EQ(changes.size(), 3u) << "the cache was dropped with the disable, so the tile is new again";
}

// Calls with the two placements both ways round, since a distance must not depend on which tile is
// named first.
TEST_F(DungeonCullingTest, TileDistancesCountPathAndBranchSteps) {
    struct Case {
        int pathA, branchA;
        bool mainA;
        int pathB, branchB;
        bool mainB;
        int distance;
    };
    // Two main path tiles differ by path depth, 5 - 3 = 2. A branch depth of 0 is already one step
    // off the main path, hence 1 in the second row. On one branch the branch depths differ, 2 - 0
    // = 2. In the last row it takes 2 steps back to the main path and 4 along it, 6 in all.
    const Case cases[] = {
        {3, 0, true, 5, 0, true, 2},
        {3, 0, false, 3, 0, true, 1},
        {4, 0, false, 4, 2, false, 2},
        {2, 1, false, 6, 0, true, 6},
    };
    for (const Case& c : cases) {
        TilePlacement a, b;
        a.pathDepth = c.pathA;
        a.branchDepth = c.branchA;
        a.isOnMainPath = c.mainA;
        b.pathDepth = c.pathB;
        b.branchDepth = c.branchB;
        b.isOnMainPath = c.mainB;
        EXPECT_EQ(DungeonCullingCamera::CalculateDistanceBetweenPlacements(a, b), c.distance) << c.pathA << " " << c.pathB;
        EXPECT_EQ(DungeonCullingCamera::CalculateDistanceBetweenPlacements(b, a), c.distance);
    }
    EXPECT_EQ(DungeonCullingCamera::CalculateDistanceBetweenTiles(tiles[1], tiles[1]), 0);
    EXPECT_EQ(DungeonCullingCamera::CalculateDistanceBetweenTiles(tiles[0], tiles[4]), 4);
    // A missing tile gives -1, which cannot be mistaken for the 0 of a tile compared with itself.
    EXPECT_EQ(DungeonCullingCamera::CalculateDistanceBetweenTiles(tiles[0], nullptr), -1);
}

// The lamp is in tile 2. From tiles 1 and 3 the camera is one step away and counts as near; from
// tile 0 it is two steps away and counts as far. Event carries false on going far and true on
// coming back, and InvertedEvent the opposite.
TEST_F(DungeonCullingTest, AnObjectHearsWhenTheCamerasTileGoesFarAndComesBack) {
    MakeCamera("eye", 1, true);
    // Publishes the camera's tile before the lamp exists, so the component can begin from a known
    // distance.
    RenderStep::Run();
    SceneObject* lamp = SceneObject::Create("lamp");
    lamp->transform().SetPosition(tiles[2]->worldBounds().center());
    auto* nearness = lamp->AddComponent<EventWhenFarFromUsersTile>();
    std::vector<std::string> raised;
    // Both events write to one list, so the test also fixes their order: the plain event comes
    // before the inverted one.
    Subscription a = nearness->Event().Subscribe(Delegate<void(bool)>::FromLambda(this, [&](bool v) { raised.push_back(v ? "event true" : "event false"); }));
    Subscription b = nearness->InvertedEvent().Subscribe(
        Delegate<void(bool)>::FromLambda(this, [&](bool v) { raised.push_back(v ? "inverted true" : "inverted false"); }));
    Stand(3, true);
    RenderStep::Run();
    // Going from tile 1 to tile 3 changes the tile but not the nearness, so nothing is raised.
    EXPECT_TRUE(raised.empty()) << "near from the start";
    Stand(0, true);
    RenderStep::Run();
    EXPECT_EQ(raised, (std::vector<std::string>{"event false", "inverted true"}));
    Stand(1, true);
    RenderStep::Run();
    EXPECT_EQ(raised, (std::vector<std::string>{"event false", "inverted true", "event true", "inverted false"}));
}

TEST_F(DungeonCullingTest, RepublishingTheSameDungeonKeepsItsZonesAndANewOneReplacesThem) {
    ZoneID before;
    ASSERT_TRUE(DungeonCullingManager::TryGetZoneIDFromTile(tiles[2], before));
    ActiveDungeon::SetDungeon(dungeon);
    ZoneID again;
    ASSERT_TRUE(DungeonCullingManager::TryGetZoneIDFromTile(tiles[2], again));
    // The very same ID is expected, which shows that the zones were kept and not removed and made
    // again.
    EXPECT_EQ(again, before);
    EXPECT_EQ(system->ZoneCount(), 5);
    ActiveDungeon::SetDungeon(nullptr);
    EXPECT_EQ(system->ZoneCount(), 5) << "no dungeon changes nothing";

    // Generating again replaces the dungeon, so the old tile is held by a handle. The pointers in
    // tiles belong to the old dungeon and are not used after that.
    const Handle<Tile> oldTile(tiles[2]);
    ASSERT_TRUE(runtime->Generate());
    ActiveDungeon::SetDungeon(runtime->generator().currentDungeon());
    // Old zones left in place would make ten.
    EXPECT_EQ(system->ZoneCount(), 5) << "the old dungeon's zones went";
    ZoneID old;
    EXPECT_FALSE(DungeonCullingManager::TryGetZoneIDFromTile(oldTile.Get(), old));
    DungeonCullingManager::ClearCache();
    // The tile belongs to the live dungeon and still is not found, so the lookup answers from the
    // static cache and not from the dungeon itself.
    EXPECT_FALSE(DungeonCullingManager::TryGetZoneIDFromTile(runtime->generator().currentDungeon()->allTiles()[0].Get(), old));
}

TEST_F(DungeonCullingTest, AnOcclusionDoorwayClosesAnotherWhileTheCameraIsOnItsFarSide) {
    // On the start room's doorway (its far side the first hall): while the camera is in the first hall,
    // the first hall's doorway on to the second is closed.
    auto* closes = DoorwayTo(0, 1)->sceneObject().AddComponent<OcclusionDoorway>();
    auto* closed = DoorwayTo(1, 2)->sceneObject().AddComponent<OcclusionDoorway>();
    // The null beside the real entry shows that an empty place in the list is skipped.
    closes->SetOccludedDoorways({closed, nullptr});
    // ConnectedDoorway is the other half of the joint, here the one in tile 2.
    EXPECT_EQ(closed->ConnectedDoorway(), DoorwayTo(2, 1));
    // The start room's doorway is joined to one in tile 1, but that doorway has no occlusion
    // component, so there is nothing to return.
    EXPECT_EQ(closes->ConnectedOcclusionDoorway(), nullptr);

    DungeonCullingCamera* culling = MakeCamera("eye", 1, true);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false, false, false})) << "the next hall is behind a closed doorway";
    // The block is counted on the far half of the closed joint, the same doorway a caller of
    // IncreaseDoorwayCulled would name.
    EXPECT_EQ(culling->DoorwayCullCount(DoorwayTo(2, 1)), 1);

    // In the second hall the start room's doorway is not facing it any more: released.
    Stand(2, false);
    // From tile 2 the first hall is visible again through the reopened doorway; the start room
    // stays hidden, being two doorways away.
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true, true, false, false}));
    EXPECT_EQ(culling->DoorwayCullCount(DoorwayTo(2, 1)), 0);
    // Going back closes it a second time, so the block follows the camera's tile and is not spent
    // after one use.
    Stand(1, true);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false, false, false}));

    // An occlusion doorway whose doorway is not joined blocks nothing.
    auto* loose = SceneObject::Create("loose")->AddComponent<OcclusionDoorway>();
    EXPECT_EQ(loose->ConnectedDoorway(), nullptr);
    EXPECT_EQ(loose->ConnectedOcclusionDoorway(), nullptr);
}

} // namespace DungeonCullingTests
