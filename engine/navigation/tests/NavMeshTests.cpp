/*
 * Builds small navigation meshes from boxes, scene colliders and rendered meshes, then checks what
 * path, ray and nearest-point queries return on them. Geometry goes from build sources through
 * NavMeshBuilder into NavMeshData, which must be added to NavMesh before the static queries can
 * see it. That registry is shared by the whole process, so the fixture clears it around each test
 * and releases the data the test recorded. Expected numbers come from the geometry less the
 * default agent radius of 0.5 m, with tolerances for the voxels the mesh is built from.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Application.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace NavMeshTests {

using namespace Engine;

namespace {

// The box is only translated, so it stays aligned with the axes and spans centre plus and minus
// half the size. A floor 1 m thick therefore needs its centre at y = -0.5 for its top to lie at 0.
NavMeshBuildSource BoxSource(Vector3 centre, Vector3 size, int32_t area = NavMeshAreas::Walkable) {
    NavMeshBuildSource s;
    s.shape = NavMeshBuildSourceShape::Box;
    s.transform = Matrix4x4::Translate(centre);
    s.size = size;
    s.area = area;
    return s;
}

// A 20 x 20 floor (top at y = 0) with a wall along z across its middle, 12 m long, leaving 4 m at each end.
std::vector<NavMeshBuildSource> FloorWithWall() {
    // The wall covers x -0.5..0.5, y 0..2 and z -6..6. Once the radius is taken off, the mesh is
    // closed for |x| below 1 and |z| below 6.5, the figures many checks below rest on.
    return {BoxSource(Vector3(0, -0.5f, 0), Vector3(20, 1, 20)), BoxSource(Vector3(0, 1, 0), Vector3(1, 2, 12))};
}

// Sums the straight legs between neighbouring corners. Starting at 1 makes an empty path or a
// single corner give 0 without computing size() - 1, which would wrap around on an empty vector.
float PathLength(const std::vector<Vector3>& corners) {
    float length = 0.0f;
    for (std::size_t i = 1; i < corners.size(); ++i) length += (corners[i] - corners[i - 1]).magnitude();
    return length;
}

// Gives each test an empty scene, physics world and mesh registry, and keeps handles to built data
// so that it does not outlive the test.
class NavMeshTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application::Reset();
        Physics::Reset();
        NavMesh::Reset();
        // Several tests provoke errors on purpose; they read them through LogCapture, so the echo
        // would only clutter the test output.
        Log::SetEchoToStderr(false);
    }
    void TearDown() override {
        // A test may have destroyed its data already. The handle then yields null and the entry is
        // skipped, so nothing is destroyed twice.
        for (const Handle<NavMeshData>& d : built)
            if (NavMeshData* data = d.Get()) Object::DestroyImmediate(data);
        NavMesh::Reset();
        Application::Reset();
        Physics::Reset();
    }

    // Builds the data and makes it visible to the queries in one step. The handle is stored before
    // the check so that data which fails it is still released. The check is an EXPECT because the
    // ASSERT macros return without a value and cannot be used in a function that returns one.
    NavMeshData* BuildAndAdd(const std::vector<NavMeshBuildSource>& sources, NavMeshBuildSettings settings = {}) {
        NavMeshData* data = NavMeshBuilder::BuildNavMeshData(settings, sources);
        built.push_back(data);
        EXPECT_FALSE(data->empty());
        NavMesh::AddNavMeshData(data);
        return data;
    }

    // Data is owned by nobody; what a test built is released after it.
    std::vector<Handle<NavMeshData>> built;
};

} // namespace

TEST_F(NavMeshTest, PathGoesAroundTheObstacle) {
    NavMeshData* data = BuildAndAdd(FloorWithWall());
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath(Vector3(-5, 0, 0), Vector3(5, 0, 0), NavMesh::AllAreas, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete);
    const std::vector<Vector3>& c = path.corners();
    // Start, goal and at least one turn: two corners would mean a straight line through the wall.
    ASSERT_GE(c.size(), 3u);
    EXPECT_NEAR(c.front().x, -5.0f, 0.05f);
    EXPECT_NEAR(c.back().x, 5.0f, 0.05f);
    EXPECT_NEAR(c.back().z, 0.0f, 0.05f);
    // It turns past an end of the wall (z beyond 6 plus the agent's radius, give or take a voxel)...
    float furthest = 0.0f;
    // The absolute value lets the path pass either end of the wall, since both ways round are
    // equally long.
    for (const Vector3& p : c) furthest = std::max(furthest, std::fabs(p.z));
    EXPECT_GT(furthest, 6.3f);
    EXPECT_LT(furthest, 7.0f);
    // ...so it is longer than the straight line but no longer than going round by the corners.
    EXPECT_GT(PathLength(c), 2.0f * std::sqrt(25.0f + 36.0f));
    // The bounds are about 15.6 m, for turning exactly at the wall's end (z = 6), and 18.2 m, for
    // turning at z = 7 with 1 m to spare.
    EXPECT_LT(PathLength(c), 2.0f * std::sqrt(25.0f + 49.0f) + 1.0f);
    for (const Vector3& p : c) EXPECT_NEAR(p.y, 0.0f, 0.3f);

    Vector3 buffer[16];
    // The return value is the number of corners written. Sixteen slots hold the whole path, while
    // the array of two below is filled and the rest of the path is dropped.
    EXPECT_EQ(path.GetCornersNonAlloc(buffer), static_cast<int>(c.size()));
    EXPECT_EQ(buffer[0], c[0]);
    Vector3 small[2];
    EXPECT_EQ(path.GetCornersNonAlloc(small), 2);
    // Destroying the data here is allowed although it is recorded in built, because TearDown skips
    // handles whose object is gone.
    Object::DestroyImmediate(data);
}

TEST_F(NavMeshTest, TiledBuildJoinsItsTiles) {
    // Built without small tiles first, as the reference length that the tiled mesh has to match.
    NavMeshData* whole = NavMeshBuilder::BuildNavMeshData({}, FloorWithWall());
    built.push_back(whole);
    EXPECT_EQ(whole->tileCount(), 1);
    NavMeshPath path;
    NavMesh::AddNavMeshData(whole);
    ASSERT_TRUE(NavMesh::CalculatePath(Vector3(-5, 0, 0), Vector3(5, 0, 0), NavMesh::AllAreas, path));
    const float wholeLength = PathLength(path.corners());
    // Takes the single-tile mesh out of the queries; otherwise the next path could run over it and
    // hide a missing link between tiles.
    NavMesh::RemoveAllNavMeshData();

    // Tiles of 32 voxels (about 5.3 m): the 20 m floor takes 4 x 4 of them.
    NavMeshBuildSettings small;
    small.tileSize = 32;
    NavMeshData* tiled = BuildAndAdd(FloorWithWall(), small);
    EXPECT_EQ(tiled->tileCount(), 16);
    ASSERT_TRUE(NavMesh::CalculatePath(Vector3(-5, 0, 0), Vector3(5, 0, 0), NavMesh::AllAreas, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete);
    // Tile borders may shift a corner slightly, but a path forced to detour by an unjoined border
    // would be longer than this allows.
    EXPECT_NEAR(PathLength(path.corners()), wholeLength, 0.3f);
    // Open floor stays open across the tile edges.
    NavMeshHit hit;
    // Raycast returns true when something blocks the ray, so false means a clear line. These two
    // rays run lengthwise over open floor and cross several tile borders.
    EXPECT_FALSE(NavMesh::Raycast(Vector3(-8, 0, -8), Vector3(-8, 0, 8), hit, NavMesh::AllAreas));
    EXPECT_FALSE(NavMesh::Raycast(Vector3(-8, 0, 8), Vector3(8, 0, 8), hit, NavMesh::AllAreas));
    EXPECT_TRUE(NavMesh::Raycast(Vector3(-5, 0, 0), Vector3(5, 0, 0), hit, NavMesh::AllAreas));
    // The nearest point is found across tiles, without limit and within one.
    ASSERT_TRUE(NavMesh::SamplePosition(Vector3(30, 5, 30), hit, std::numeric_limits<float>::infinity(), NavMesh::AllAreas));
    // The floor ends at 10 and the mesh stops one radius earlier, so the corner nearest to (30,
    // 30) is at 9.5 on both axes.
    EXPECT_NEAR(hit.position.x, 9.5f, 0.3f);
    EXPECT_NEAR(hit.position.z, 9.5f, 0.3f);
    EXPECT_TRUE(NavMesh::SamplePosition(Vector3(5.33f, 0.3f, 5.33f), hit, 0.5f, NavMesh::AllAreas));
    NavMesh::RemoveAllNavMeshData();

    // A 200 m corridor is wider than one tile at the default size.
    NavMeshData* corridor = BuildAndAdd({BoxSource(Vector3(0, -0.5f, 0), Vector3(200, 1, 4))});
    EXPECT_GT(corridor->tileCount(), 1);
    ASSERT_TRUE(NavMesh::CalculatePath(Vector3(-98, 0, 0), Vector3(98, 0, 0), NavMesh::AllAreas, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete);
    // From -98 to 98 is 196 m in a straight line. The tight tolerance shows that crossing tiles
    // adds no zigzag.
    EXPECT_NEAR(PathLength(path.corners()), 196.0f, 0.1f);
}

TEST_F(NavMeshTest, ReusedPathKeepsItsStorage) {
    BuildAndAdd(FloorWithWall());
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath(Vector3(-5, 0, 0), Vector3(5, 0, 0), NavMesh::AllAreas, path));
    // The first path goes round the wall and has at least three corners. The second needs only
    // two, so it fits the vector's capacity and the address must not change. A longer second path
    // could move the storage and would prove nothing.
    const Vector3* storage = path.corners().data();
    ASSERT_TRUE(NavMesh::CalculatePath(Vector3(-5, 0, 3), Vector3(-5, 0, -3), NavMesh::AllAreas, path));
    EXPECT_EQ(path.corners().size(), 2u);  // a straight line on one side of the wall
    EXPECT_EQ(path.corners().data(), storage);
    // An invalid result clears the corners.
    EXPECT_FALSE(NavMesh::CalculatePath(Vector3(-5, 50, 0), Vector3(5, 0, 0), NavMesh::AllAreas, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathInvalid);
    EXPECT_TRUE(path.corners().empty());
}

TEST_F(NavMeshTest, PartialPathEndsAtTheNearestReachablePoint) {
    // An island 3 m away that no walk reaches.
    std::vector<NavMeshBuildSource> sources = {BoxSource(Vector3(0, -0.5f, 0), Vector3(10, 1, 10)),
                                               BoxSource(Vector3(11, -0.5f, 0), Vector3(4, 1, 4))};
    BuildAndAdd(sources);
    NavMeshPath path;
    // A partial path still returns true; only the status tells it from one that reaches the
    // target.
    ASSERT_TRUE(NavMesh::CalculatePath(Vector3(-3, 0, 0), Vector3(11, 0, 0), NavMesh::AllAreas, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathPartial);
    ASSERT_FALSE(path.corners().empty());
    // The floor's edge at x = 5 less the radius of 0.5 gives 4.5, on the side facing the island.
    EXPECT_NEAR(path.corners().back().x, 4.5f, 0.3f);  // the floor's edge less the agent's radius
    EXPECT_NEAR(path.corners().back().z, 0.0f, 0.3f);
}

TEST_F(NavMeshTest, RayStopsAtTheObstacleOrReachesTheTarget) {
    BuildAndAdd(FloorWithWall());
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::Raycast(Vector3(-5, 0, 0), Vector3(5, 0, 0), hit, NavMesh::AllAreas));
    EXPECT_TRUE(hit.hit);
    // The ray starts at x = -5 and stops at -0.5 - 0.5 = -1, which also gives the distance of 4
    // checked below.
    EXPECT_NEAR(hit.position.x, -1.0f, 0.2f);  // wall face at -0.5, less the agent's radius
    EXPECT_NEAR(hit.position.z, 0.0f, 0.01f);
    EXPECT_NEAR(hit.distance, 4.0f, 0.2f);
    // The normal points away from the wall, back towards where the ray came from.
    EXPECT_NEAR(hit.normal.x, -1.0f, 0.05f);
    // Masks hold one bit per area, so the area index has to be shifted before comparing.
    EXPECT_EQ(hit.mask, 1 << NavMeshAreas::Walkable);

    // At z = 8 the ray passes the wall's end, which blocks only up to 6.5 with the radius added.
    EXPECT_FALSE(NavMesh::Raycast(Vector3(-5, 0, 8), Vector3(5, 0, 8), hit, NavMesh::AllAreas));
    EXPECT_FALSE(hit.hit);
    EXPECT_NEAR(hit.position.x, 5.0f, 0.01f);
    EXPECT_NEAR(hit.position.y, 0.0f, 0.3f);

    // A source off the mesh is blocked at once with an infinite stop point.
    EXPECT_TRUE(NavMesh::Raycast(Vector3(-50, 0, 0), Vector3(5, 0, 0), hit, NavMesh::AllAreas));
    // A blocked ray and a source off the mesh both return true; the infinite position is what
    // tells them apart.
    EXPECT_TRUE(std::isinf(hit.position.x));
    EXPECT_TRUE(std::isinf(hit.distance));
}

TEST_F(NavMeshTest, NearestPointWithinADistance) {
    BuildAndAdd(FloorWithWall());
    struct Case {
        Vector3 source;
        float maxDistance;
        bool found;
        // Zero means that the distance is not compared, as for rows that find nothing and for the
        // unlimited one.
        float expectedDistance;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // Inside the wall the nearest mesh is 0.5 + 0.5 = 1 m away, so 0.5 misses and 2.5 finds it.
    // The last row lies 0.3 m outside the mesh edge at 9.5, beyond its limit of 0.1.
    const Case cases[] = {
        {Vector3(3, 0.5f, 3), 1.0f, true, 0.5f},   // above the floor
        {Vector3(3, 0.5f, 3), 0.1f, false, 0},     // too far for 0.1
        {Vector3(0, 0, 0), 0.5f, false, 0},        // inside the wall: the mesh is 1 m away
        {Vector3(0, 0, 0), 2.5f, true, 1.0f},
        {Vector3(0, 30, 0), inf, true, 0},         // unlimited
        {Vector3(3, 3.5f, 3), 4.0f, true, 3.5f},   // a head above the floor
        {Vector3(3, 4.5f, 3), 4.0f, false, 0},
        {Vector3(9.8f, 0, 0), 0.1f, false, 0},     // the eroded border
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.source.x << "," << c.source.y << "," << c.source.z << " within " << c.maxDistance);
        NavMeshHit hit;
        EXPECT_EQ(NavMesh::SamplePosition(c.source, hit, c.maxDistance, NavMesh::AllAreas), c.found);
        // The flag in the result has to agree with the return value on a miss as well.
        EXPECT_EQ(hit.hit, c.found);
        if (c.found && c.expectedDistance > 0) {
            EXPECT_NEAR(hit.distance, c.expectedDistance, 0.25f);
        }
        if (c.found) {
            // The tolerance above would let a result slip past the limit, so the limit is checked
            // exactly.
            EXPECT_LE(hit.distance, c.maxDistance);
        }
    }
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition(Vector3(3, 0.5f, 3), hit, 1.0f, NavMesh::AllAreas));
    EXPECT_NEAR(hit.position.x, 3.0f, 0.01f);
    EXPECT_NEAR(hit.position.y, 0.0f, 0.2f);
    // A mask without the floor's area finds nothing.
    EXPECT_FALSE(NavMesh::SamplePosition(Vector3(3, 0.5f, 3), hit, 1.0f, 1 << NavMeshAreas::Jump));
}

TEST_F(NavMeshTest, AreasReachTheQueries) {
    std::vector<NavMeshBuildSource> sources = {BoxSource(Vector3(0, -0.5f, 0), Vector3(10, 1, 10), NavMeshAreas::Jump),
                                               // Not walkable: blocks but gives no mesh.
                                               BoxSource(Vector3(20, -0.5f, 0), Vector3(10, 1, 10), NavMeshAreas::NotWalkable)};
    BuildAndAdd(sources);
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition(Vector3(0, 0, 0), hit, 1.0f, NavMesh::AllAreas));
    EXPECT_EQ(hit.mask, 1 << NavMeshAreas::Jump);
    // The same point is found with all areas, so only the mask can cause this miss.
    EXPECT_FALSE(NavMesh::SamplePosition(Vector3(0, 0, 0), hit, 1.0f, 1 << NavMeshAreas::Walkable));
    EXPECT_FALSE(NavMesh::SamplePosition(Vector3(20, 0, 0), hit, 1.0f, NavMesh::AllAreas));
}

TEST_F(NavMeshTest, BuildsFromSceneColliders) {
    SceneObject* floor = SceneObject::Create("Floor");
    floor->transform().SetPosition(Vector3(0, -0.5f, 0));
    floor->transform().SetLocalScale(Vector3(2, 1, 2));
    floor->AddComponent<BoxCollider>()->SetSize(Vector3(10, 1, 10));  // 20 x 20 once scaled
    SceneObject* wall = SceneObject::Create("Wall", &floor->transform());
    wall->transform().SetPosition(Vector3(0, 1, 0));
    wall->AddComponent<BoxCollider>()->SetSize(Vector3(0.5f, 2, 6));  // 1 x 2 x 12 under the parent's scale
    // Neither a trigger nor an excluded layer counts.
    SceneObject* trigger = SceneObject::Create("Trigger");
    trigger->transform().SetPosition(Vector3(5, 1, 5));
    auto* t = trigger->AddComponent<BoxCollider>();
    t->SetSize(Vector3(3, 2, 3));
    t->SetIsTrigger(true);
    SceneObject* ignored = SceneObject::Create("Ignored");
    ignored->SetLayer(8);
    ignored->transform().SetPosition(Vector3(-5, 1, -5));
    ignored->AddComponent<SphereCollider>()->SetRadius(1.5f);

    std::vector<NavMeshBuildSource> sources;
    // The mask has every bit set except that of layer 8, the layer of the ignored sphere.
    NavMeshBuilder::CollectSources(nullptr, ~(1 << 8), NavMeshCollectGeometry::PhysicsColliders, NavMeshAreas::Walkable, sources);
    ASSERT_EQ(sources.size(), 2u);
    BuildAndAdd(sources);

    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath(Vector3(-5, 0, 0), Vector3(5, 0, 0), NavMesh::AllAreas, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete);
    EXPECT_GT(path.corners().size(), 2u);
    NavMeshHit hit;
    // These two points lie where the trigger and the ignored sphere stand. Had either been
    // collected, the mesh would have a hole there and nothing would be found within 0.2 m.
    EXPECT_TRUE(NavMesh::SamplePosition(Vector3(5, 0, 5), hit, 0.2f, NavMesh::AllAreas));
    EXPECT_TRUE(NavMesh::SamplePosition(Vector3(-5, 0, -5), hit, 0.2f, NavMesh::AllAreas));

    // Only the subtree under a given root.
    sources.clear();
    // The root's own collider counts, not just those of its children: the wall has no children and
    // still gives one source. AllAreas is passed as the layer mask here, and the 0 is the area.
    NavMeshBuilder::CollectSources(wall, NavMesh::AllAreas, NavMeshCollectGeometry::PhysicsColliders, 0, sources);
    EXPECT_EQ(sources.size(), 1u);
}

TEST_F(NavMeshTest, BuildsFromRenderedMeshes) {
    SceneObject* ground = SceneObject::Create("Ground");
    Mesh* plane = Mesh::CreatePrimitive(PrimitiveType::Plane);
    ground->AddComponent<MeshFilter>()->SetSharedMesh(plane);
    ground->AddComponent<MeshRenderer>();
    SceneObject* hidden = SceneObject::Create("Hidden");
    hidden->transform().SetPosition(Vector3(30, 0, 0));
    hidden->AddComponent<MeshFilter>()->SetSharedMesh(plane);
    // A disabled renderer keeps its object out of the collection even though its filter has a
    // mesh.
    hidden->AddComponent<MeshRenderer>()->SetEnabled(false);

    std::vector<NavMeshBuildSource> sources;
    NavMeshBuilder::CollectSources(nullptr, NavMesh::AllAreas, NavMeshCollectGeometry::RenderMeshes, 0, sources);
    ASSERT_EQ(sources.size(), 1u);
    BuildAndAdd(sources);
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition(Vector3(1, 0.2f, 1), hit, 0.5f, NavMesh::AllAreas));
    EXPECT_FALSE(NavMesh::SamplePosition(Vector3(30, 0, 0), hit, 0.5f, NavMesh::AllAreas));
    // Both filters share this mesh, so the test that created it releases it once.
    Object::DestroyImmediate(plane);
}

TEST_F(NavMeshTest, QueriesBeforeAnyMeshFindNothingAndSaySoOnce) {
    LogCapture log;
    NavMeshHit hit;
    NavMeshPath path;
    EXPECT_FALSE(NavMesh::SamplePosition(Vector3::zero(), hit, 1.0f, NavMesh::AllAreas));
    // With no mesh at all a ray counts as blocked, the same answer as for a source off the mesh.
    EXPECT_TRUE(NavMesh::Raycast(Vector3::zero(), Vector3(1, 0, 0), hit, NavMesh::AllAreas));
    EXPECT_TRUE(std::isinf(hit.position.x));
    EXPECT_FALSE(NavMesh::CalculatePath(Vector3::zero(), Vector3(1, 0, 0), NavMesh::AllAreas, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathInvalid);
    // Three queries have failed by now but only the first was logged, which keeps a query repeated
    // every frame from flooding the log.
    EXPECT_EQ(log.Count(LogType::Error), 1u);
    EXPECT_TRUE(log.Contains(LogType::Error, "before any navigation mesh was added"));

    // A released mesh is gone from the queries, and the next miss is reported again.
    NavMeshData* data = BuildAndAdd(FloorWithWall());
    EXPECT_TRUE(NavMesh::SamplePosition(Vector3(3, 0, 3), hit, 1.0f, NavMesh::AllAreas));
    // The data is destroyed without being removed first; the registry has to drop it by itself, as
    // the count of 0 below shows.
    Object::DestroyImmediate(data);
    EXPECT_FALSE(NavMesh::SamplePosition(Vector3(3, 0, 3), hit, 1.0f, NavMesh::AllAreas));
    EXPECT_EQ(NavMesh::navMeshDataCount(), 0);
    // The capture has counted since the start of the test: one error from before the mesh was
    // added and one from after its release.
    EXPECT_EQ(log.Count(LogType::Error), 2u);

    EXPECT_THROW(NavMesh::AddNavMeshData(nullptr), NullReferenceException);
}

TEST_F(NavMeshTest, InstancesAndBadInput) {
    NavMeshData* data = NavMeshBuilder::BuildNavMeshData({}, FloorWithWall());
    NavMeshDataInstance instance = NavMesh::AddNavMeshData(data);
    EXPECT_TRUE(instance.valid());
    // Adding the same data again returns the existing instance and does not enter it twice, so the
    // single Remove below is enough to empty the registry.
    EXPECT_EQ(NavMesh::AddNavMeshData(data), instance);
    EXPECT_EQ(NavMesh::navMeshDataCount(), 1);
    LogCapture log;
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition(Vector3(std::nanf(""), 0, 0), hit, 1.0f, NavMesh::AllAreas));
    EXPECT_TRUE(log.Contains(LogType::Error, "not finite"));
    EXPECT_FALSE(NavMesh::SamplePosition(Vector3::zero(), hit, -1.0f, NavMesh::AllAreas));
    instance.Remove();
    EXPECT_FALSE(instance.valid());
    EXPECT_EQ(NavMesh::navMeshDataCount(), 0);
    // Removing the instance only took the data out of the queries. It was never recorded in built,
    // so it has to be destroyed here.
    Object::DestroyImmediate(data);

    NavMeshBuildSettings bad;
    bad.agentRadius = 0.0f;
    EXPECT_THROW(NavMeshBuilder::BuildNavMeshData(bad, FloorWithWall()), ArgumentException);
    for (const int32_t tileSize : {0, 8, 5000}) {
        NavMeshBuildSettings badTiles;
        badTiles.tileSize = tileSize;
        EXPECT_THROW(NavMeshBuilder::BuildNavMeshData(badTiles, FloorWithWall()), ArgumentException) << tileSize;
    }
    EXPECT_THROW(NavMeshBuilder::BuildNavMeshData({}, {BoxSource(Vector3::zero(), Vector3::one(), 16)}), ArgumentException);
    NavMeshBuildSource broken;
    broken.vertices = {Vector3::zero(), Vector3::one()};
    // With two vertices the valid indices are 0 and 1, so index 2 points past the end and has to
    // be refused before it is read.
    broken.indices = {0, 1, 2};
    EXPECT_THROW(NavMeshBuilder::BuildNavMeshData({}, {broken}), ArgumentException);
    EXPECT_THROW(NavMeshBuilder::BuildNavMeshData({}, {BoxSource(Vector3::zero(), Vector3(5000, 1, 5000))}), ArgumentException);

    // Nothing walkable gives an empty mesh, which queries treat as none.
    NavMeshData* empty = NavMeshBuilder::BuildNavMeshData({}, {});
    EXPECT_TRUE(empty->empty());
    NavMesh::AddNavMeshData(empty);
    // The empty data is accepted by AddNavMeshData, unlike null, which throws.
    EXPECT_FALSE(NavMesh::SamplePosition(Vector3::zero(), hit, 10.0f, NavMesh::AllAreas));
    Object::DestroyImmediate(empty);
}

TEST_F(NavMeshTest, SpheresAndCapsulesBlockAlongTheirAxes) {
    SceneObject* floor = SceneObject::Create("Floor");
    floor->transform().SetPosition(Vector3(0, -0.5f, 0));
    floor->AddComponent<BoxCollider>()->SetSize(Vector3(20, 1, 20));
    SceneObject* ball = SceneObject::Create("Ball");
    ball->transform().SetPosition(Vector3(4, 0.5f, 0));
    ball->AddComponent<SphereCollider>()->SetRadius(1.0f);
    // A capsule lying along x from -5 to -1.
    SceneObject* log = SceneObject::Create("Log");
    log->transform().SetPosition(Vector3(-3, 0.5f, 0));
    auto* capsule = log->AddComponent<CapsuleCollider>();
    capsule->SetDirection(0);
    // The height includes the round ends: 4 m centred on x = -3 gives -5 to -1, with the straight
    // part from -4.5 to -1.5.
    capsule->SetHeight(4.0f);
    capsule->SetRadius(0.5f);

    std::vector<NavMeshBuildSource> sources;
    NavMeshBuilder::CollectSources(nullptr, NavMesh::AllAreas, NavMeshCollectGeometry::PhysicsColliders, 0, sources);
    ASSERT_EQ(sources.size(), 3u);
    BuildAndAdd(sources);

    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::Raycast(Vector3(4, 0, -6), Vector3(4, 0, 6), hit, NavMesh::AllAreas));
    // The ball is widest 1 m from its centre, so with the radius the ray along z stops near -1.5.
    EXPECT_NEAR(hit.position.z, -1.5f, 0.3f);  // the ball's edge less the agent's radius
    // The middle and both ends of the straight part are tried. A capsule standing upright would
    // block only about x -4 to -2, so the outer two rays would pass and show the wrong axis.
    for (float x : {-4.5f, -3.0f, -1.5f}) {
        SCOPED_TRACE(x);
        EXPECT_TRUE(NavMesh::Raycast(Vector3(x, 0, -6), Vector3(x, 0, 6), hit, NavMesh::AllAreas));
        EXPECT_NEAR(hit.position.z, -1.0f, 0.3f);
    }
    // Both rays run clear: x = -6.5 is 1.5 m past the capsule's end, and x = 0 lies between the
    // blocked strips, which end at -0.5 and begin again at 2.5.
    EXPECT_FALSE(NavMesh::Raycast(Vector3(-6.5f, 0, -6), Vector3(-6.5f, 0, 6), hit, NavMesh::AllAreas));
    EXPECT_FALSE(NavMesh::Raycast(Vector3(0, 0, -6), Vector3(0, 0, 6), hit, NavMesh::AllAreas));
}

} // namespace NavMeshTests
