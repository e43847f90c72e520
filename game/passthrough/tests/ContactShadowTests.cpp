// The contact shadows: the capsule bound, the casters' world shapes, the editor reset, the grid over
// the surfaces, the per-cell lists and limits, and what reaches the shaders frame by frame.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "ContactShadowFixture.h"
#include "engine/core/Jobs.h"
#include "engine/core/NativeArray.h"
#include "engine/input/HeadsetPassthrough.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"

namespace ContactShadowTests {

using namespace Verrin::WildWeave::Passthrough::ContactShadows;
using ContactShadowTesting::ContactShadowFixture;
using Engine::Quaternion;
using Engine::Vector2;
using Engine::Vector3;
using Verrin::Common::Axis;

namespace {

// Compares the length of the difference, not each component, so the tolerance is a distance.
bool Near(Vector3 a, Vector3 b, float tolerance = 1e-4f) { return (a - b).magnitude() < tolerance; }

class ContactShadowTest : public ContactShadowFixture {};

} // namespace

// The expected value is the squared distance to the capsule's midpoint, less the squared length
// and the squared radius. Beside the capsule from -1 to 1 the distance is 1, the length 2 and the
// radius 0.1, giving 1 - 4.01 = -3.01. In the last row the point lies on End itself, yet its
// distance is taken from the midpoint (2, 0, 0), so the result is 1 - 4 = -3.
TEST(ContactShadowBound, TheCapsuleBoundIsTheMidpointDistanceLessTheLengthAndRadius) {
    const struct {
        const char* what;
        Vector3 position, start, end;
        float radius;
        float expected;
    } cases[] = {
        {"a point on a sphere's centre", {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, 0.5f, -0.25f},
        {"two metres from a sphere", {2, 0, 0}, {0, 0, 0}, {0, 0, 0}, 0.5f, 4.0f - 0.25f},
        {"beside a capsule's middle", {0, 1, 0}, {-1, 0, 0}, {1, 0, 0}, 0.1f, 1.0f - (4.0f + 0.01f)},
        {"the midpoint counts, not the nearer end", {3, 0, 0}, {1, 0, 0}, {3, 0, 0}, 0.0f, 1.0f - 4.0f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(SimpleCapsuleSqrDistance(c.position, c.start, c.end, c.radius), c.expected, 1e-5f) << c.what;
}

// Each caster's capsule in world space: its axis turned by the object's rotation, its centre through the
// whole matrix, length and radius scaled by x of the lossy scale; height 0 is a sphere.
TEST(ContactShadowPreparation, CastersAreTurnedMovedAndScaledIntoTheWorld) {
    // Start is the end on the positive side of the axis. In the row scaled by (2, 3, 4) the centre
    // (0, 1, 0) goes through the whole matrix to y = 3, while the length 1 and radius 0.5 are
    // doubled by x; half the length either side gives y = 4 and y = 2. In the turned row a quarter
    // turn about y carries +z onto +x, so Start is (1, 0, 0).
    const struct {
        const char* what;
        CapsuleShadowCasterData data;
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
        Vector3 start, end;
        float radius;
    } cases[] = {
        {"upright", {{0, 0, 0}, Axis::Y, 1.0f, 0.25f}, {0, 1, 0}, Quaternion::identity(), {1, 1, 1},
         {0, 1.5f, 0}, {0, 0.5f, 0}, 0.25f},
        {"along x, off centre", {{0, 1, 0}, Axis::X, 2.0f, 0.1f}, {5, 0, 0}, Quaternion::identity(), {1, 1, 1},
         {6, 1, 0}, {4, 1, 0}, 0.1f},
        {"along z, turned a quarter about y", {{0, 0, 0}, Axis::Z, 2.0f, 0.1f}, {0, 0, 0}, Quaternion::Euler(0, 90, 0),
         {1, 1, 1}, {1, 0, 0}, {-1, 0, 0}, 0.1f},
        {"scaled by x only", {{0, 1, 0}, Axis::Y, 1.0f, 0.5f}, {0, 0, 0}, Quaternion::identity(), {2, 3, 4},
         {0, 4, 0}, {0, 2, 0}, 1.0f},
        {"a sphere", {{0, 0, 0}, Axis::Y, 0.0f, 0.3f}, {1, 2, 3}, Quaternion::Euler(10, 20, 30), {1, 1, 1},
         {1, 2, 3}, {1, 2, 3}, 0.3f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::NativeArray<CapsuleShadowCasterData> inputs(1, Engine::Allocator::Temp);
        Engine::NativeArray<CasterTransform> transforms(1, Engine::Allocator::Temp);
        Engine::NativeArray<CapsuleShadowCasterGPU> output(1, Engine::Allocator::Temp);
        inputs[0] = c.data;
        transforms[0] = CasterTransform{Engine::Matrix4x4::TRS(c.position, c.rotation, c.scale), c.rotation, c.scale};
        // Execute is called directly for index 0, so the arithmetic is tested without the job
        // scheduler.
        PrepareShadowCastersJob{inputs, transforms, output}.Execute(0);
        EXPECT_TRUE(Near(output[0].Start, c.start)) << output[0].Start.x << " " << output[0].Start.y << " " << output[0].Start.z;
        EXPECT_TRUE(Near(output[0].End, c.end));
        EXPECT_NEAR(output[0].Radius, c.radius, 1e-5f);
        // Native arrays are released by hand. The checks above are EXPECTs, which carry on after a
        // failure, so a failing row still reaches these lines.
        inputs.Dispose();
        transforms.Dispose();
        output.Dispose();
    }
}

// A collider's height includes its round caps, while a caster's height is the straight part
// between them. A capsule of height 2 and radius 0.4 gives 2 - 0.8 = 1.2; one of height 0.5 would
// give -0.3 and is held at 0, which is a sphere. Directions 0 and 2 map to the axes X and Z.
TEST_F(ContactShadowTest, ResetCopiesTheShapeOfASphereOrACapsuleCollider) {
    enum class Shape { None, Sphere, Capsule };
    const struct {
        const char* what;
        Shape shape;
        float colliderHeight;
        int direction;
        Vector3 center;
        float radius, height;
        Axis axis;
    } cases[] = {
        {"no collider keeps the shape", Shape::None, 0, 0, {0, 0, 0}, 0.25f, 1.0f, Axis::Y},
        {"a sphere has no straight part", Shape::Sphere, 0, 0, {0, 0.2f, 0}, 0.4f, 0.0f, Axis::Y},
        {"a capsule along z", Shape::Capsule, 2.0f, 2, {0, 0.2f, 0}, 0.4f, 1.2f, Axis::Z},
        {"a capsule shorter than its caps is a sphere", Shape::Capsule, 0.5f, 0, {0, 0.2f, 0}, 0.4f, 0.0f, Axis::X},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::SceneObject* object = Engine::SceneObject::Create("Prop");
        if (c.shape == Shape::Sphere) {
            auto* sphere = object->AddComponent<Engine::SphereCollider>();
            // The centre and radius are written out here, and the table's center and radius are
            // the expected results; a change to one needs a change to the other.
            sphere->SetCenter({0, 0.2f, 0});
            sphere->SetRadius(0.4f);
        } else if (c.shape == Shape::Capsule) {
            auto* capsule = object->AddComponent<Engine::CapsuleCollider>();
            capsule->SetCenter({0, 0.2f, 0});
            capsule->SetRadius(0.4f);
            capsule->SetHeight(c.colliderHeight);
            capsule->SetDirection(c.direction);
        }
        // The caster is added after the collider so that Reset finds a shape to copy. In the row
        // without a collider the expected values are the caster's own defaults.
        auto* caster = object->AddComponent<Caster>();
        caster->Reset();
        EXPECT_TRUE(Near(caster->Center(), c.center));
        EXPECT_FLOAT_EQ(caster->Radius(), c.radius);
        EXPECT_NEAR(caster->Height(), c.height, 1e-5f);
        EXPECT_EQ(caster->HeightAxis(), c.axis);
        Engine::Object::DestroyImmediate(object);
    }
}

// The cell count is rounded down, so 0.35 gives 3 and 1.29 gives 12, while 0.1 must still give 1
// in spite of float rounding. Negative and NaN sizes are here because converting such a float to
// an unsigned integer is undefined in C++, so they have to become 0 before the conversion.
TEST(ContactShadowGrid, WholeCellsOfATenthOfAMetreCoverASurface) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        const char* what;
        float width, height;
        uint32_t x, y;
    } cases[] = {
        {"a metre square", 1.0f, 1.0f, 10, 10},
        {"parts of a cell are dropped", 0.35f, 1.29f, 3, 12},
        {"narrower than a cell", 0.05f, 1.0f, 0, 10},
        {"one cell", 0.1f, 0.1f, 1, 1},
        {"a negative size has no cells", -1.0f, -1.0f, 0, 0},
        {"an unknown size has no cells", nan, 1.0f, 0, 10},
    };
    for (const auto& c : cases) {
        const GridCellCounts cells = ContactShadowManager::GridResolutionOf(c.width, c.height);
        EXPECT_EQ(cells.x, c.x) << c.what;
        EXPECT_EQ(cells.y, c.y) << c.what;
    }
}

// One caster over a metre-square surface without a scene plane (10 × 10 cells), a scene-plane surface
// laid as a floor after it: the shaders get the casters, the cells' lists and each surface's values.
TEST_F(ContactShadowTest, TheCellsUnderACasterListItAndTheShadersGetTheFrame) {
    // The wall is made before the floor, and the offsets checked below depend on that order.
    MakeManager();
    Surface& wall = MakeSurface({1, 1});
    Engine::SceneObject* floorObject = Engine::SceneObject::Create("Floor");
    // A quarter turn about x lays the surface flat, its local y running along world z, so a
    // caster's height above the floor is its world y.
    floorObject->transform().SetPositionAndRotation({10, 0, 0}, Quaternion::Euler(90, 0, 0));
    floorObject->AddComponent<Engine::ScenePlane>()->SetDimensions({2.0f, 0.5f});
    floorObject->AddComponent<Engine::MeshRenderer>();
    // No fallback size is set here, so the 2 × 0.5 checked below can come only from the scene
    // plane.
    Surface& floor = *floorObject->AddComponent<Surface>();
    // On the wall (0.05 + 0.5) / 0.1 = 5.5 in both directions, so the caster sits over column 5 of
    // row 5, which is cell 5 × 10 + 5 = 55.
    MakeCaster({0.05f, 0.05f, -0.1f});
    // Above the floor's local point (0.25, 0.15): cell (12, 4) of 20 × 5.
    MakeCaster({10.25f, 0.1f, 0.15f});
    Frame();

    EXPECT_EQ(BlockVector(wall, "_ShadowSurfaceDimensions"), Engine::Vector4(1, 1, 0, 0));
    EXPECT_EQ(BlockVector(wall, "_ShadowSurfaceGridResolution"), Engine::Vector4(10, 10, 0, 0));
    EXPECT_EQ(BlockFloat(wall, "_ShadowSurfaceIndexOffset"), 0.0f);
    EXPECT_EQ(BlockVector(floor, "_ShadowSurfaceDimensions"), Engine::Vector4(2, 0.5f, 0, 0)) << "the plane's size";
    EXPECT_EQ(BlockVector(floor, "_ShadowSurfaceGridResolution"), Engine::Vector4(20, 5, 0, 0));
    // The floor's cells follow the wall's 10 × 10 in the shared buffers, so its offset is 100; its
    // own 20 × 5 bring the total to 200.
    EXPECT_EQ(BlockFloat(floor, "_ShadowSurfaceIndexOffset"), 100.0f);
    EXPECT_FLOAT_EQ(GlobalFloat("_ContactShadowDistance"), 0.3f);

    Engine::ComputeBuffer* casters = GlobalBuffer("_ContactShadowCasters");
    Engine::ComputeBuffer* ranges = GlobalBuffer("_ContactShadowCastersIndexRanges");
    Engine::ComputeBuffer* indices = GlobalBuffer("_ContactShadowCastersIndices");
    // The lines below dereference these pointers, so a missing buffer must end the test here.
    ASSERT_NE(casters, nullptr);
    ASSERT_NE(ranges, nullptr);
    ASSERT_NE(indices, nullptr);
    EXPECT_EQ(casters->count(), 2);
    // Two vectors of three floats and a radius make 7 × 4 = 28 bytes. This has to match the layout
    // the shader reads, as do the 8 bytes of a range's start and count.
    EXPECT_EQ(casters->stride(), 28);
    EXPECT_EQ(ranges->count(), 200);
    EXPECT_EQ(ranges->stride(), 8);
    EXPECT_EQ(indices->count(), 200 * 16);
    EXPECT_EQ(indices->stride(), 4);
    const GpuCaster first = casters->GetData<GpuCaster>().at(0);
    EXPECT_TRUE(Near(first.Start, {0.05f, 0.05f, -0.1f}));
    EXPECT_TRUE(Near(first.End, first.Start)) << "a sphere";

    EXPECT_EQ(CellCasters(55), std::vector<uint32_t>{0}) << "the wall's cell under the first caster";
    EXPECT_TRUE(CellCasters(0).empty()) << "the wall's far corner";
    // Within a surface the index runs along x first: 100 for the wall, 4 full rows of 20, then
    // column 12, which is 192.
    EXPECT_EQ(CellCasters(100 + 4 * 20 + 12), std::vector<uint32_t>{1}) << "the floor's cell under the second";
    EXPECT_TRUE(CellCasters(100).empty());
    // Start depends on the cell's place alone, not on how many casters earlier cells hold: cell
    // 107 starts at 1712 even though most cells before it are empty.
    EXPECT_EQ(ranges->GetData<IndexRange>().at(100 + 7).Start, 16u * 107u) << "each cell owns 16 slots";
}

// Two limits are tested in two scenes: the number of casters in a frame, then the number listed
// for one cell. In both the casters registered first keep their places.
TEST_F(ContactShadowTest, CastersPastTheLimitsCastNoShadow) {
    MakeManager();
    MakeSurface({1, 1});
    // 256 casters far away, then one over cell 55.
    for (int i = 0; i < Manager::MaxCasters; ++i) MakeCaster({0, 0, 20.0f + static_cast<float>(i)});
    MakeCaster({0.05f, 0.05f, -0.05f});
    Frame();
    EXPECT_EQ(GlobalBuffer("_ContactShadowCasters")->count(), 256);
    EXPECT_TRUE(CellCasters(55).empty()) << "the 257th caster";
    // Begins the second half with an empty scene, so the 257 casters above do not count in it.
    TearDown();
    SetUp();

    MakeManager();
    MakeSurface({1, 1});
    // All 17 stand at the same point, so distance cannot decide which one is dropped.
    for (int i = 0; i < Manager::MaxCastersPerCell + 1; ++i) MakeCaster({0.05f, 0.05f, -0.05f});
    Frame();
    const std::vector<uint32_t> listed = CellCasters(55);
    // An ASSERT, because front and back on an empty vector are undefined.
    ASSERT_EQ(listed.size(), 16u);
    EXPECT_EQ(listed.front(), 0u);
    EXPECT_EQ(listed.back(), 15u) << "the 17th is left out, in registration order";
}

// The thin surface has 0 × 10 = 0 cells and is made first, so an offset of 0 for the wall shows
// that it took no room in the buffers. The caster is 0.05 from the wall's centre at x = 5, which
// is cell 55 again.
TEST_F(ContactShadowTest, ASurfaceNarrowerThanACellHasNoCellsAndTakesNoPlace) {
    MakeManager();
    Surface& thin = MakeSurface({0.05f, 1.0f});
    Surface& wall = MakeSurface({1, 1}, {5, 0, 0});
    MakeCaster({5.05f, 0.05f, -0.05f});
    Frame();
    EXPECT_EQ(BlockVector(thin, "_ShadowSurfaceGridResolution"), Engine::Vector4(0, 10, 0, 0));
    EXPECT_EQ(BlockFloat(wall, "_ShadowSurfaceIndexOffset"), 0.0f);
    EXPECT_EQ(GlobalBuffer("_ContactShadowCastersIndexRanges")->count(), 100);
    EXPECT_EQ(CellCasters(55), std::vector<uint32_t>{0});
}

// Buffers are made once and only remade larger; without surfaces they stay as they were, without
// casters they go; the frame's work arrays never outlive the frame; disabling releases everything.
TEST_F(ContactShadowTest, BuffersGrowOnlyStayWithoutSurfacesAndGoWithTheLastCaster) {
    Manager& manager = MakeManager();
    Surface& wall = MakeSurface({1, 1});
    Caster& a = MakeCaster({0.05f, 0.05f, -0.05f});
    Caster& b = MakeCaster({0.15f, 0.05f, -0.05f});
    Frame();
    // Counted after the whole frame, so this catches a work array that was allocated and not
    // disposed of.
    EXPECT_EQ(Engine::NativeContainers::LiveCount(Engine::Allocator::TempJob), 0);
    // A handle to the buffer becomes null when that buffer is destroyed, so it follows this one
    // buffer even after the manager has moved on to another.
    const Engine::Handle<Engine::ComputeBuffer> two(manager.CastersBuffer());
    ASSERT_EQ(two->count(), 2);

    Caster& c = MakeCaster({0.25f, 0.05f, -0.05f});
    Frame();
    EXPECT_TRUE(two.IsNull()) << "too small: remade";
    const Engine::Handle<Engine::ComputeBuffer> three(manager.CastersBuffer());
    EXPECT_EQ(three->count(), 3);

    // With a and b disabled c moves up to index 0. Its x of 0.25 gives (0.25 + 0.5) / 0.1 = 7.5,
    // so column 7 of row 5, cell 57.
    a.SetEnabled(false);
    b.SetEnabled(false);
    Frame();
    EXPECT_EQ(manager.CastersBuffer(), three.Get()) << "large enough: kept";
    // The buffer has room for three casters, but one element is uploaded: the upload follows the
    // casters in use, not the capacity.
    EXPECT_EQ(three->lastUpload().size, sizeof(GpuCaster));
    EXPECT_TRUE(CellCasters(50).empty()) << "c is now caster 0, over cell 57";
    EXPECT_EQ(CellCasters(57), std::vector<uint32_t>{0});

    wall.SetEnabled(false);
    // Taken before the frame without surfaces, so that an equal count afterwards shows that the
    // frame uploaded nothing.
    const int64_t uploads = three->uploadCount();
    Frame();
    EXPECT_EQ(manager.CastersBuffer(), three.Get());
    EXPECT_EQ(three->uploadCount(), uploads) << "nothing scheduled, nothing uploaded";
    EXPECT_EQ(GlobalBuffer("_ContactShadowCasters"), three.Get());

    c.SetEnabled(false);
    Frame();
    EXPECT_TRUE(three.IsNull());
    EXPECT_EQ(manager.IndicesBuffer(), nullptr);
    EXPECT_EQ(GlobalBuffer("_ContactShadowCasters"), nullptr);

    // Both come back so that the manager has buffers to release when it is disabled below.
    c.SetEnabled(true);
    wall.SetEnabled(true);
    Frame();
    // Without this check a missing buffer would give a null handle, and the test for its release
    // would pass with nothing released.
    ASSERT_NE(manager.IndexRangesBuffer(), nullptr);
    const Engine::Handle<Engine::ComputeBuffer> ranges(manager.IndexRangesBuffer());
    manager.SetEnabled(false);
    // No frame runs between disabling and this check, so the release has to happen in the
    // disabling itself.
    EXPECT_TRUE(ranges.IsNull());
    EXPECT_EQ(manager.CastersBuffer(), nullptr);
    const int64_t before = Engine::NativeContainers::LiveCount(Engine::Allocator::TempJob);
    // Steps once more with a caster and a surface still enabled, so a manager still hooked to the
    // frame would make and bind its buffers again.
    Frame();
    EXPECT_EQ(GlobalBuffer("_ContactShadowCasters"), nullptr) << "unhooked: nothing made or bound";
    EXPECT_EQ(before, 0);
}

} // namespace ContactShadowTests
