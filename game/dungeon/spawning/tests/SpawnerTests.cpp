// The area and point spawners over a dungeon the layout generator makes from tiles built in code: counts,
// poses, snapping, depth curves, densities, marker chances, nested markers and reproducible spawns.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/RandomScope.h"
#include "engine/di/SceneContext.h"
#include "engine/dungeon/Doorway.h"
#include "engine/dungeon/DungeonArchetype.h"
#include "engine/dungeon/DungeonFlow.h"
#include "engine/dungeon/DungeonFlowBuilder.h"
#include "engine/dungeon/RuntimeDungeon.h"
#include "engine/dungeon/Tile.h"
#include "engine/dungeon/TileSet.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/dungeon/spawning/DungeonEntityAreaSpawner.h"
#include "game/dungeon/spawning/DungeonEntityPointSpawner.h"
#include "game/dungeon/spawning/DungeonSpawningRegistration.h"
#include "game/dungeon/spawning/EntitySpawnArea.h"
#include "game/dungeon/spawning/EntitySpawnPoint.h"
#include "game/dungeon/spawning/SpawnScopeSeed.h"
#include "packages/entities-spawning/EntityPrefabSpawner.h"
#include "packages/entities/proxies/EntityBehavior.h"
#include "packages/entities/proxies/testing/SceneEntityFixture.h"
#include "packages/scene/SceneContextRegistry.h"

namespace SpawnerTests {

using namespace WildWeave::Spawners;
using Engine::Vector3;

namespace {

// Gives the first number drawn under a scope seeded with `seed`. The marker tests use it to work
// out for themselves the draw that decides a spawn, and compare the outcome with it.
float FirstDraw(int32_t seed) {
    Engine::RandomScope scope(seed);
    return Engine::Random::value();
}

// Shared ground for the tests that need a scene. SetUp provides a registered scene context and
// three spawnable entities. Dungeon(), or the test itself, must set `holder` before AreaSpawner()
// or PointSpawner() is called, because both add their component to it without a null check.
class SpawnerTest : public SceneEntityTest::SceneEntityFixture {
protected:
    void SetUp() override {
        SceneEntityFixture::SetUp();
        RegisterDungeonSpawningFieldTables();
        // Clearing comes before registering, so that the context made below is the one found for
        // the active scene.
        Verrin::Scene::SceneContextRegistry::Clear();
        Verrin::Entities::Spawning::EntityPrefabSpawner::OnInitialize();
        context = std::make_shared<Engine::DI::SceneContext>(nullptr);
        Verrin::Scene::SceneContextRegistry::Register(*Engine::SceneManager::GetActiveScene(), context);
        // Both multipliers are static and outlive a test. They are put back to 1 here and again in
        // TearDown, because a value left over would scale the counts of the next test.
        DungeonEntityAreaSpawner::GlobalAreaDensityMultiplier = 1.0f;
        DungeonEntityPointSpawner::GlobalPointSpawnChanceMultiplier = 1.0f;
        // Each entity gets a prop of its own with the same name, so the name of a spawned child
        // tells which entity was chosen.
        urn = Entity("Urn", Prop("Urn"));
        enemy = Entity("Enemy", Prop("Enemy"));
        other = Entity("Other", Prop("Other"));
    }
    void TearDown() override {
        // The objects are kept as handles, and one whose handle gives null is skipped. This runs
        // before the base fixture is torn down.
        for (auto& handle : owned)
            if (Engine::Object* o = handle.Get()) Engine::Object::DestroyImmediate(o);
        Verrin::Scene::SceneContextRegistry::Clear();
        DungeonEntityAreaSpawner::GlobalAreaDensityMultiplier = 1.0f;
        DungeonEntityPointSpawner::GlobalPointSpawnChanceMultiplier = 1.0f;
        SceneEntityFixture::TearDown();
    }

    // Records an object for destruction in TearDown and returns the same pointer, so a creation
    // can be wrapped in place. Whatever a test makes with `new` or as a template goes through
    // here.
    template <class T>
    T* Own(T* object) {
        owned.emplace_back(object);
        return object;
    }
    Engine::ObjectTemplate* Prop(const std::string& name) {
        Engine::ObjectTemplate* prop = Own(Engine::ObjectTemplate::Create(name));
        // The root carries an EntityBehavior because the template is wrapped as an EntityPrefab in
        // Entity().
        prop->root().AddComponent<Verrin::Entities::EntityBehavior>();
        return prop;
    }
    SpawnableDungeonEntity* Entity(const char* name, Engine::ObjectTemplate* prop) {
        auto* entity = Own(new SpawnableDungeonEntity(name));
        entity->SetEntityPrefab(Verrin::Entities::Spawning::EntityPrefab(prop));
        return entity;
    }
    static std::vector<WeightedProvider> List(std::vector<SpawnableDungeonEntityProvider*> providers) {
        std::vector<WeightedProvider> list;
        // Equal weights of 1, so no provider in a list is favoured over another.
        for (auto* p : providers) list.emplace_back(ProviderHandle(p), 1.0f);
        return list;
    }

    // A 10 x 10 room with doorways on the walls named ("n" +z, "s" -z), a spawn volume of 8 x 2 x 8 and a
    // spawn marker, when asked.
    Engine::ObjectTemplate* Room(const std::string& name, const std::string& walls, bool area, bool marker) {
        // The room is a template, not a placed object. Its children are found later by the names
        // "Spawn Volume" and "Spawn Marker" in Spawned() and CountIn(), so these names must stay
        // the same in all three places.
        Engine::ObjectTemplate* room = Own(Engine::ObjectTemplate::Create(name));
        auto* tile = room->root().AddComponent<Engine::Tile>();
        tile->SetBoundsCenter(Vector3(0, 2, 0));
        tile->SetBoundsSize(Vector3(10, 4, 10));
        for (char wall : walls) {
            Engine::SceneObject* door = Engine::SceneObject::Create(name + " door " + wall, &room->root().transform());
            // A letter other than 'n' counts as the south wall. For 's' the door stands at z = -5
            // and is turned by 180 degrees, so that its forward points out of the room, as it does
            // at z = 5 without a turn.
            door->transform().SetLocalPositionAndRotation(Vector3(0, 0, wall == 'n' ? 5.0f : -5.0f),
                                                          Engine::Quaternion::Euler(0, wall == 'n' ? 0.0f : 180.0f, 0));
            door->AddComponent<Engine::Doorway>()->SetSocketSize({2.0f, 3.0f});
        }
        if (area) {
            Engine::SceneObject* o = Engine::SceneObject::Create("Spawn Volume", &room->root().transform());
            auto* volume = o->AddComponent<EntitySpawnArea>();
            // With a height of 2 the centre at y = 1 puts the volume's bottom on the room's floor
            // at y = 0. Its footprint of 8 x 8 is the 64 square units that the density test
            // reckons with.
            volume->SetBoundsCenter(Vector3(0, 1, 0));
            volume->SetBoundsSize(Vector3(8, 2, 8));
            volume->SetSpawnableEntities(List({enemy}));
        }
        if (marker) {
            Engine::SceneObject* o = Engine::SceneObject::Create("Spawn Marker", &room->root().transform());
            o->transform().SetLocalPosition(Vector3(3, 0, 3));
            // The marker lists only the urn and the volume only the enemy, so what is found under
            // each holder also shows which list it came from.
            o->AddComponent<EntitySpawnPoint>()->SetSpawnableEntities(List({urn}));
        }
        return room;
    }
    Engine::TileSet* Set(const std::string& name, Engine::ObjectTemplate* tile) {
        auto* set = Own(new Engine::TileSet(name));
        set->AddTile(tile, 1.0f);
        return set;
    }
    // Start, `length - 2` rooms, goal; every tile with a volume and a marker.
    Engine::RuntimeDungeon* Dungeon(int32_t length) {
        Engine::TileSet* starts = Set("Starts", Room("Start", "n", true, true));
        Engine::TileSet* rooms = Set("Rooms", Room("Room", "ns", true, true));
        Engine::TileSet* goals = Set("Goals", Room("Goal", "s", true, true));
        auto* archetype = Own(new Engine::DungeonArchetype("Halls"));
        archetype->tileSets().emplace_back(rooms);
        auto* flow = Own(new Engine::DungeonFlow("Halls Flow"));
        // The same number at both ends of the range leaves the length of the main path no room to
        // vary.
        flow->SetLength({length, length});
        Engine::DungeonFlowBuilder(*flow).AddNode(starts, "Start").AddLine(archetype, 1.0f).AddNode(goals, "Goal").Complete();
        // Nothing is generated yet. The spawners are added to this same holder afterwards, and the
        // test then calls Generate() itself, which is why generating on start is switched off
        // below.
        holder = Node("Dungeon Holder");
        auto* runtime = holder->AddComponent<Engine::RuntimeDungeon>();
        runtime->SetGenerateOnStart(false);
        runtime->generator().SetDungeonFlow(flow);
        // With a fixed layout seed each Generate() call starts from the same seed, so differences
        // between runs come from the spawners' settings and seeds.
        runtime->generator().SetShouldRandomizeSeed(false);
        runtime->generator().SetSeed(9);
        return runtime;
    }
    // Adds the spawner beside the RuntimeDungeon on `holder`, so Dungeon() has to be called first.
    // `allowed` is the spawner's own list; a volume's list must share an entity with it before
    // anything can spawn.
    DungeonEntityAreaSpawner* AreaSpawner(std::vector<SpawnableDungeonEntityProvider*> allowed) {
        auto* spawner = holder->AddComponent<DungeonEntityAreaSpawner>();
        spawner->SetEntityPrefabs(List(std::move(allowed)));
        return spawner;
    }
    // The counterpart for markers, with the same need for a `holder` that is already set.
    DungeonEntityPointSpawner* PointSpawner(std::vector<SpawnableDungeonEntityProvider*> allowed) {
        auto* spawner = holder->AddComponent<DungeonEntityPointSpawner>();
        spawner->SetEntityPrefabs(List(std::move(allowed)));
        return spawner;
    }

    // What each tile's volumes and markers hold: "<tile>/<child name> x z" in tile order.
    static std::vector<std::string> Spawned(const Engine::RuntimeDungeon& runtime) {
        std::vector<std::string> out;
        const Engine::Dungeon* dungeon = runtime.generator().currentDungeon();
        // Without a current dungeon the result is empty, the same as for a dungeon in which
        // nothing spawned. Tests therefore assert that Generate() succeeded before they read it.
        if (dungeon == nullptr) return out;
        int index = 0;
        for (const Engine::Handle<Engine::Tile>& tile : dungeon->allTiles()) {
            std::vector<Engine::Transform*> holders;
            // The volume's children are listed before the marker's, and a tile that lacks one of
            // the holders just skips it. The fixed order lets two runs be compared as plain lists.
            for (const char* name : {"Spawn Volume", "Spawn Marker"})
                if (Engine::Transform* t = tile->transform().Find(name)) holders.push_back(t);
            for (Engine::Transform* t : holders)
                for (std::size_t i = 0; i < t->childCount(); ++i) {
                    const Engine::Transform* child = &t->GetChild(static_cast<int32_t>(i));
                    // std::to_string writes six decimals, so two lines are equal when the name,
                    // the tile index and both coordinates agree to that precision. The height is
                    // left out.
                    out.push_back(std::to_string(index) + "/" + child->sceneObject().name() + " " +
                                  std::to_string(child->position().x) + " " + std::to_string(child->position().z));
                }
            // The index rises for tiles with no spawns as well, so it stays the tile's place in
            // allTiles().
            ++index;
        }
        return out;
    }
    // A missing holder and an empty one both count as 0, so a check for 0 does not prove that the
    // holder exists.
    static std::size_t CountIn(const Engine::Tile& tile, const char* holder) {
        const Engine::Transform* t = tile.transform().Find(holder);
        return t == nullptr ? 0 : t->childCount();
    }

    std::shared_ptr<Engine::DI::SceneContext> context;
    std::vector<Engine::Handle<Engine::Object>> owned;
    // Set by Dungeon() or by the test itself, and null until then.
    Engine::SceneObject* holder = nullptr;
    SpawnableDungeonEntity* urn = nullptr;
    SpawnableDungeonEntity* enemy = nullptr;
    SpawnableDungeonEntity* other = nullptr;
};

} // namespace

TEST(SpawnScopeSeeds, ProductsWrapAsUnsigned32BitAndASeedOfZeroStillSeparatesTheScopes) {
    struct Case {
        int32_t seed;
        uint32_t a, b;
        int32_t expected;
    };
    // The product is taken modulo 2^32 and read back as signed. INT32_MAX x 2 is 0xFFFFFFFE, which
    // is -2, and INT32_MAX x 4 x 3 wraps to 0xFFFFFFF4, which is -12. A plain product with a seed
    // of 0 would be 0 for every scope, so there SeedOfZeroBase takes the seed's place.
    const std::vector<Case> cases = {
        {7, 2, 3, 42},
        {-7, 2, 3, -42},
        {INT32_MAX, 2, 1, static_cast<int32_t>(0xFFFFFFFEu)},
        {INT32_MAX, 4, 3, static_cast<int32_t>(0x7FFFFFFFu * 12u)},
        {0, 2, 1, static_cast<int32_t>(SeedOfZeroBase * 2u)},
    };
    for (const Case& c : cases) EXPECT_EQ(ScopeSeed(c.seed, c.a, c.b), c.expected) << c.seed << " x " << c.a << " x " << c.b;
    // With a seed of 0 the tiles' scopes (and their draws) still differ.
    EXPECT_NE(ScopeSeed(0, 2), ScopeSeed(0, 3));
    // Different seeds alone would not be enough, because what the spawners act on is the number
    // drawn from them.
    EXPECT_NE(FirstDraw(ScopeSeed(0, 2)), FirstDraw(ScopeSeed(0, 3)));
    EXPECT_LT(ScopeSeed(0, 1), 0) << "no run seed the game draws is negative";
}

TEST(SpawnCounts, TheExpectedCountIsRoundedUpWithTheProbabilityOfItsFraction) {
    struct Case {
        float expected, draw;
        int32_t count;
    };
    // The count goes up when the draw is below the fraction: 2.3 gives 3 for a draw of 0.29 but 2
    // for 0.31. A whole number has a fraction of 0, and no draw is below that, so 4.0 stays 4 even
    // with a draw of 0. NaN must give 0 instead of an undefined conversion to an integer.
    const std::vector<Case> cases = {{2.3f, 0.29f, 3}, {2.3f, 0.31f, 2}, {2.3f, 0.9f, 2}, {0.0f, 0.0f, 0},
                                     {NAN, 0.0f, 0},   {4.0f, 0.0f, 4},  {0.5f, 0.4f, 1}, {0.5f, 0.6f, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(DungeonEntityAreaSpawner::StochasticRound(c.expected, c.draw), c.count) << c.expected << " with " << c.draw;
}

TEST(SpawnSubdivision, SplitsHalveTheLongestSideAndLeavesAreShrunkByOneOrToTheirCentralQuarter) {
    struct SplitCase {
        Vector3 size;
        Vector3 childSize;
        Vector3 offset;
    };
    // The offset is half of the child's side along the split axis. A side of 8 gives two children
    // of 4 with their centres 2 to either side of the parent's centre, and the other two sides are
    // unchanged.
    const std::vector<SplitCase> splits = {
        {{8, 2, 4}, {4, 2, 4}, {2, 0, 0}},
        {{2, 2, 2}, {1, 2, 2}, {0.5f, 0, 0}}, // a cube splits along x first
        {{2, 6, 4}, {2, 3, 4}, {0, 1.5f, 0}},
        {{2, 4, 4}, {2, 2, 4}, {0, 1, 0}}, // y before z
    };
    for (const SplitCase& c : splits) {
        // The centre is away from the origin, so a split that placed its children around zero
        // instead of around the parent would fail.
        EntitySpawnArea::Node node(Engine::Bounds(Vector3(1, 1, 1), c.size));
        // This has to be checked before Split(), since it holds for a node that has not been
        // split.
        EXPECT_EQ(&node.GetWholeChild(), &node) << "a whole node is its own whole child";
        node.Split();
        ASSERT_TRUE(node.IsSplit);
        EXPECT_EQ(node.ChildA->Bounds.size(), c.childSize);
        EXPECT_EQ(node.ChildB->Bounds.size(), c.childSize);
        // ChildA is the half on the negative side. The pose test below relies on this order when
        // it expects its first pose at negative x.
        EXPECT_EQ(node.ChildA->Bounds.center(), Vector3(1, 1, 1) - c.offset);
        EXPECT_EQ(node.ChildB->Bounds.center(), Vector3(1, 1, 1) + c.offset);
    }
    struct ShrinkCase {
        Vector3 size;
        Vector3 extents;
    };
    // Extents are half sizes. A side of 10 has a half of 5 and keeps 4, so 1 is lost at each face.
    // The other outcome is an eighth of the full size on all three axes together: 1.5 gives 0.1875
    // and 8 gives 1. For 2.2 the subtraction would leave only 0.1, less than 2.2 / 8 = 0.275, so
    // the larger box is kept.
    const std::vector<ShrinkCase> shrinks = {
        {{3, 3, 3}, {0.5f, 0.5f, 0.5f}},
        {{1.5f, 8, 8}, {0.1875f, 1, 1}}, // x - 1 is not positive: a quarter
        {{10, 4, 10}, {4, 1, 4}},
        {{2.2f, 2.2f, 2.2f}, {0.275f, 0.275f, 0.275f}}, // s is shorter than q
    };
    for (const ShrinkCase& c : shrinks) {
        const Engine::Bounds shrunk = EntitySpawnArea::ShrinkLeaf(Engine::Bounds(Vector3(0, 5, 0), c.size));
        EXPECT_EQ(shrunk.extents(), c.extents) << c.size.x << " " << c.size.y << " " << c.size.z;
        // Shrinking changes the size only; a leaf's centre stays where it was.
        EXPECT_EQ(shrunk.center(), Vector3(0, 5, 0));
    }
}

TEST_F(SpawnerTest, PosesFillOneLeafEachAndSnapToTheFloorWhenOneIsWithinReach) {
    // A box of height 1 centred at y = -0.5 has its top at y = 0, the height that snapped poses
    // are expected to reach.
    Box("Floor", Vector3(0, -0.5f, 0), Vector3(40, 1, 40));
    Engine::SceneObject* o = Node("Volume", Vector3(0, 3, 0));
    auto* area = o->AddComponent<EntitySpawnArea>();
    // Around the node at y = 3 this box covers x from -4 to 4, y from 2 to 4 and z from -2 to 2,
    // which are the limits tested below.
    area->SetBoundsSize(Vector3(8, 2, 4));
    area->SetRotationBehavior(RotationBehavior::None);
    // A fixed state makes the poses of this test the same on each run.
    Engine::Random::InitState(3);

    struct Case {
        int32_t count;
        SpawnSnapping snapping;
        float expectedY; // NaN: anywhere in the box's height
    };
    // The floor lies 2 to 4 units below the points of the box, well within the reach of 10, so all
    // five poses of the last case must land on it. A count of 0 must end at once without a pose.
    const std::vector<Case> cases = {{0, SpawnSnapping::None, NAN}, {1, SpawnSnapping::None, NAN}, {2, SpawnSnapping::None, NAN},
                                     {5, SpawnSnapping::ToFloor, 0.0f}};
    for (const Case& c : cases) {
        area->SetSpawnSnapping(c.snapping);
        // Poses are handed out one at a time: Next() fills `pose` and returns false when there are
        // no more, so the loop below ends only if the sequence stops by itself.
        auto poses = area->GetSpawnPoses(c.count);
        std::vector<SpawnPose> got;
        SpawnPose pose;
        while (poses.Next(pose)) got.push_back(pose);
        ASSERT_EQ(got.size(), static_cast<std::size_t>(c.count));
        for (const SpawnPose& p : got) {
            EXPECT_LE(std::abs(p.position.x), 4.0f);
            EXPECT_LE(std::abs(p.position.z), 2.0f);
            // NaN stands for "no exact height" and compares unequal even to itself, so it has to
            // be tested with isnan.
            if (std::isnan(c.expectedY)) {
                EXPECT_GE(p.position.y, 2.0f);
                EXPECT_LE(p.position.y, 4.0f);
            } else {
                EXPECT_NEAR(p.position.y, c.expectedY, 1e-3f);
            }
            EXPECT_EQ(p.rotation, Engine::Quaternion::identity());
        }
        if (c.count == 2) {
            // One split across x: one pose in each half, ChildA (negative x) first, 1 inside its faces.
            EXPECT_LE(got[0].position.x, -1.0f);
            // The second half covers x from 0 to 4, and a leaf loses at least 1 at each face, so
            // its pose cannot come closer to the middle than x = 1.
            EXPECT_GE(got[1].position.x, 1.0f);
        }
    }

    // No floor within 10 units below: the point itself.
    Engine::SceneObject* high = Node("High Volume", Vector3(0, 30, 0));
    auto* above = high->AddComponent<EntitySpawnArea>();
    above->SetSpawnSnapping(SpawnSnapping::ToFloor);
    // A box of side 2 around the node at y = 30 gives heights from 29 to 31. The floor at 0 is at
    // least 29 below, so the height must stay within that range.
    const SpawnPose unsnapped = above->GetRandomPoseInBounds(Engine::Bounds(Vector3::zero(), Vector3(2, 2, 2)));
    EXPECT_GE(unsnapped.position.y, 29.0f);
    EXPECT_LE(unsnapped.position.y, 31.0f);
}

TEST_F(SpawnerTest, EverySnappingAndTurningKindPlacesAndTurnsThePose) {
    Box("Floor", Vector3(0, -0.5f, 0), Vector3(40, 1, 40));
    Box("Back Wall", Vector3(0, 2, -3.5f), Vector3(40, 4, 1)); // its face at z = -3
    Engine::SceneObject* o = Node("Volume", Vector3(0, 2, 0));
    // Without a turn the volume's forward is +z, which leaves the back wall at z = -3 behind it.
    o->transform().SetRotation(Engine::Quaternion::Euler(0, 0, 0));
    auto* area = o->AddComponent<EntitySpawnArea>();
    // A box without size leaves the random position no room, so each case can expect an exact
    // point.
    const Engine::Bounds point(Vector3::zero(), Vector3::zero()); // the pose's point is the volume's origin
    struct Case {
        SpawnSnapping snapping;
        RotationBehavior turning;
        Vector3 position;
    };
    // From (0, 2, 0) the floor case changes only y, to 0, and the wall case changes only z, to -3.
    // The wall reaches from y = 0 to y = 4, so it does stand at the height of the point.
    const std::vector<Case> cases = {
        {SpawnSnapping::None, RotationBehavior::None, {0, 2, 0}},
        {SpawnSnapping::ToFloor, RotationBehavior::Random, {0, 0, 0}},
        {SpawnSnapping::ToWall, RotationBehavior::LookForward, {0, 2, -3}},
    };
    Engine::Random::InitState(8);
    for (const Case& c : cases) {
        area->SetSpawnSnapping(c.snapping);
        area->SetRotationBehavior(c.turning);
        const SpawnPose pose = area->GetRandomPoseInBounds(point);
        // The distance between the two points is compared, so one tolerance covers all three axes.
        EXPECT_NEAR((pose.position - c.position).magnitude(), 0.0f, 1e-3f) << static_cast<int>(c.snapping);
        const Vector3 forward = pose.rotation * Vector3::forward();
        const Vector3 up = pose.rotation * Vector3::up();
        switch (c.turning) {
            case RotationBehavior::None: EXPECT_EQ(pose.rotation, Engine::Quaternion::identity()); break;
            case RotationBehavior::Random:
                // The heading itself is random and is not tested. An upright up vector and a level
                // forward show that there is no tilt.
                EXPECT_NEAR(up.y, 1.0f, 1e-4f) << "turned about the world up axis only";
                EXPECT_NEAR(forward.y, 0.0f, 1e-4f);
                break;
            case RotationBehavior::LookForward: EXPECT_EQ(forward, o->transform().forward()); break;
        }
    }
}

TEST_F(SpawnerTest, TheSameSeedsFillAGeneratedDungeonWithTheSameEntitiesAtTheSamePlaces) {
    Engine::RuntimeDungeon* runtime = Dungeon(6);
    auto* areas = AreaSpawner({enemy});
    // With the constant curve below, a volume expects 64 x 0.05 = 3.2 enemies at every depth, so
    // the start tile takes part as well.
    areas->SetDensity(0.05f);
    areas->SetPathDistribution(Engine::AnimationCurve::Constant(0, 1, 1));
    auto* points = PointSpawner({urn});
    std::vector<std::vector<std::string>> runs;
    // The repeated 21 must give the same list and 22 a different one, while the layout seed stays
    // the same throughout.
    for (int32_t seed : {21, 21, 22}) {
        // The seeds are set before Generate(), because the spawns are already in place when it
        // returns.
        areas->Seed = seed;
        points->Seed = seed;
        ASSERT_TRUE(runtime->Generate());
        runs.push_back(Spawned(*runtime));
    }
    // Two empty lists would also be equal, so the comparison below means something only if the
    // first run spawned something.
    ASSERT_FALSE(runs[0].empty());
    EXPECT_EQ(runs[0], runs[1]);
    EXPECT_NE(runs[0], runs[2]);
    // Every marker takes its urn (chance 1) and the volumes hold only enemies.
    const Engine::Dungeon& dungeon = *runtime->generator().currentDungeon();
    for (const Engine::Handle<Engine::Tile>& tile : dungeon.allTiles()) EXPECT_EQ(CountIn(*tile, "Spawn Marker"), 1u);
    for (const std::string& line : runs[2])
        EXPECT_TRUE(line.find("Urn") != std::string::npos || line.find("Enemy") != std::string::npos) << line;

    // A disabled spawner spawns nothing.
    areas->SetEnabled(false);
    // Both spawners have to be off, since either one alone would still put children under its own
    // holders.
    points->SetEnabled(false);
    ASSERT_TRUE(runtime->Generate());
    EXPECT_TRUE(Spawned(*runtime).empty());
}

TEST_F(SpawnerTest, CountsFollowTheDensityTheMultipliersAndThePathCurveAtEachTilesDepth) {
    Engine::RuntimeDungeon* runtime = Dungeon(5);
    auto* areas = AreaSpawner({enemy});
    areas->SetDensity(0.05f); // 64 square units: 3.2 per volume at full strength
    areas->Seed = 4;
    struct Case {
        float densityMultiplier, global;
        bool overrideCurve; // a constant 1 instead of the spawner's linear curve
    };
    // At depth 0.5 the first case expects 3.2 x 0.5 = 1.6, so 1 or 2 enemies. With the global
    // multiplier at 2 the same tile expects 64 x 2 x 0.05 x 2 x 0.5 = 6.4, so 6 or 7. The last
    // case has a density multiplier of 0 and must give exactly 0 despite the full curve.
    const std::vector<Case> cases = {{1, 1, false}, {2, 1, false}, {1, 2, false}, {1, 1, true}, {0, 1, true}};
    for (const Case& c : cases) {
        areas->DensityMultiplier = c.densityMultiplier;
        DungeonEntityAreaSpawner::GlobalAreaDensityMultiplier = c.global;
        // The spawner is reused from case to case, so an override has to be removed again for its
        // own curve to count.
        if (c.overrideCurve) areas->OverridePathDistribution = Engine::AnimationCurve::Constant(0, 1, 1);
        else areas->OverridePathDistribution.reset();
        ASSERT_TRUE(runtime->Generate());
        for (const Engine::Handle<Engine::Tile>& tile : runtime->generator().currentDungeon()->allTiles()) {
            // The linear curve gives back the depth itself, so `d` serves directly as the
            // strength. A tile at depth 0 expects nothing.
            const float d = tile->placement().normalizedPathDepth;
            // The global multiplier enters twice: in the measure and in the count (one volume: the share is 1).
            const float expected = 64.0f * c.global * 0.05f * c.densityMultiplier * c.global * (c.overrideCurve ? 1.0f : d);
            const std::size_t count = CountIn(*tile, "Spawn Volume");
            // The fraction is settled by a draw, so either neighbouring whole number is right; an
            // expected count that is already whole allows just that one.
            EXPECT_GE(count, static_cast<std::size_t>(std::floor(expected))) << "depth " << d << " expected " << expected;
            EXPECT_LE(count, static_cast<std::size_t>(std::ceil(expected))) << "depth " << d << " expected " << expected;
        }
    }
}

TEST_F(SpawnerTest, AVolumeOnlySpawnsWhatTheSpawnersListAllowsAndAMarkerOnlyWhatItsCurvesAllowAtTheDepth) {
    Engine::RuntimeDungeon* runtime = Dungeon(5);
    auto* areas = AreaSpawner({other}); // the volumes list only the enemy
    // This density would give 64 x 0.5 = 32 per volume, so a count of 0 can only come from the two
    // lists having nothing in common.
    areas->SetDensity(0.5f);
    areas->SetPathDistribution(Engine::AnimationCurve::Constant(0, 1, 1));
    auto* points = PointSpawner({urn});
    // The curve falls from 1 at depth 0 to 0 at depth 1, so the first tile of the main path must
    // get its urn and the last must not. The tiles between depend on their draws and are not
    // checked.
    points->SetPathDistribution(Engine::AnimationCurve::Linear(0, 1, 1, 0)); // nothing at the goal
    ASSERT_TRUE(runtime->Generate());
    const Engine::Dungeon& dungeon = *runtime->generator().currentDungeon();
    for (const Engine::Handle<Engine::Tile>& tile : dungeon.allTiles()) EXPECT_EQ(CountIn(*tile, "Spawn Volume"), 0u);
    EXPECT_EQ(CountIn(*dungeon.mainPathTiles().front(), "Spawn Marker"), 1u) << "chance 1 at the start";
    EXPECT_EQ(CountIn(*dungeon.mainPathTiles().back(), "Spawn Marker"), 0u) << "chance 0 at the goal";

    // A table whose chance is 0 at the depth spawns nothing either (count 0).
    areas->SetEntityPrefabs(List({enemy}));
    enemy->SetChanceMultiplier([](const SpawnableDungeonEntityProvider&, float) { return 0.0f; });
    ASSERT_TRUE(runtime->Generate());
    for (const Engine::Handle<Engine::Tile>& tile : runtime->generator().currentDungeon()->allTiles())
        EXPECT_EQ(CountIn(*tile, "Spawn Volume"), 0u);
    enemy->ClearChanceMultiplier();
}

TEST_F(SpawnerTest, AMarkerSpawnsWhenItsDrawIsBelowItsChanceAndANestedMarkerTakesTheNextCounter) {
    // No dungeon is generated here. TrySpawning() is called directly, so the test chooses the
    // depth, the tile's number and the counter itself.
    holder = Node("Spawner");
    auto* points = holder->AddComponent<DungeonEntityPointSpawner>();
    points->SetEntityPrefabs(List({urn}));
    DungeonEntityPointSpawner::GlobalPointSpawnChanceMultiplier = 1.0f;
    Engine::SceneObject* o = Node("Marker");
    auto* marker = o->AddComponent<EntitySpawnPoint>();
    marker->SetSpawnableEntities(List({urn}));
    // The chance is the product of the curve and the multipliers: 0.4 x 0.5 x 1 = 0.2, the limit
    // that the draw is compared with in the loop.
    marker->SetPathDistribution(Engine::AnimationCurve::Constant(0, 1, 0.4f));
    marker->SetChanceOfSpawningMultiplier(0.5f);
    std::vector<Verrin::Entities::Entity> raised;
    marker->DidSpawnEvent().Add(Engine::Delegate<void(Verrin::Entities::Entity)>::FromLambda(
        this, [&raised](Verrin::Entities::Entity e) { raised.push_back(e); }));
    int spawnedCount = 0;
    int skipped = 0;
    for (int32_t seed = 1; seed <= 30; ++seed) {
        points->Seed = seed;
        // Urns from earlier seeds stay under the marker, so only the difference in the child count
        // tells what this attempt did.
        const std::size_t before = o->transform().childCount();
        uint32_t m = 2;
        points->TrySpawning(*marker, 0.5f, 2, m);
        // The counter moves on whether or not the marker spawned, so a skipped marker does not
        // change the seeds of those after it.
        EXPECT_EQ(m, 3u);
        // The scope seed is the run seed times the tile's number times the counter before the
        // call: for seed 1 that is 1 x 2 x 2 = 4.
        const bool expected = FirstDraw(ScopeSeed(seed, 2, 2)) < 0.2f;
        EXPECT_EQ(o->transform().childCount() - before, expected ? 1u : 0u) << "seed " << seed;
        (expected ? spawnedCount : skipped)++;
    }
    // Both outcomes must occur among the 30 seeds, otherwise the loop would have tested only one
    // side of the limit.
    EXPECT_GT(spawnedCount, 0);
    EXPECT_GT(skipped, 0);
    // The event is raised once for each spawn and not for a skipped attempt.
    EXPECT_EQ(raised.size(), static_cast<std::size_t>(spawnedCount));

    // A table whose prop carries a marker of its own (chance 0.5) for a candle.
    Engine::ObjectTemplate* table = Prop("Table");
    // The nested marker sits on a child of the template, so each placed table brings its own copy
    // of it.
    Engine::SceneObject* top = Engine::SceneObject::Create("Top", &table->root().transform());
    auto* nested = top->AddComponent<EntitySpawnPoint>();
    SpawnableDungeonEntity* candle = Entity("Candle", Prop("Candle"));
    nested->SetSpawnableEntities(List({candle}));
    nested->SetChanceOfSpawningMultiplier(0.5f);
    SpawnableDungeonEntity* tables = Entity("Tables", table);
    // The nested marker is served by the same spawner, so the candle must be on this list beside
    // the tables.
    points->SetEntityPrefabs(List({tables, candle}));
    marker->SetSpawnableEntities(List({tables}));
    marker->SetPathDistribution(Engine::AnimationCurve::Constant(0, 1, 1));
    // The outer chance becomes 1, so each seed places a table and only the nested draw is left to
    // decide.
    marker->SetChanceOfSpawningMultiplier(1.0f);
    int candles = 0;
    for (int32_t seed = 1; seed <= 20; ++seed) {
        points->Seed = seed;
        uint32_t m = 2;
        points->TrySpawning(*marker, 0.5f, 3, m);
        EXPECT_EQ(m, 4u) << "the nested attempt used counter 3";
        // Children of earlier seeds are still there, and the table just placed is the last one.
        Engine::Transform& placed = o->transform().GetChild(static_cast<int32_t>(o->transform().childCount() - 1));
        ASSERT_EQ(placed.sceneObject().name(), "Table(Clone)");
        Engine::Transform* placedTop = placed.Find("Top");
        ASSERT_NE(placedTop, nullptr);
        // The tile's number is 3 here, and the nested marker draws with counter 3 after the table
        // used 2. For seed 1 the scope seed is 1 x 3 x 3 = 9.
        const bool expected = FirstDraw(ScopeSeed(seed, 3, 3)) < 0.5f;
        EXPECT_EQ(placedTop->childCount(), expected ? 1u : 0u) << "seed " << seed;
        candles += expected ? 1 : 0;
    }
    EXPECT_GT(candles, 0);
    // Twenty candles would mean that the nested chance of 0.5 had no effect.
    EXPECT_LT(candles, 20);
}

} // namespace SpawnerTests
