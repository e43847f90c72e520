/*
 * Checks mesh data from two sources: the built-in primitives and triangles set by hand. The
 * primitives run through one parameterized test, which compares box, channel sizes and winding
 * with a table of cases. The hand-built mesh shows the rules between the channels: triangles may
 * only name existing vertices, a refused change leaves the old data in place, and the bounds
 * follow when triangles are set or on request, not when vertices are. Vertices therefore come
 * first, then triangles.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/render/Mesh.h"
#include "engine/render/tests/RenderTestSupport.h"

namespace Engine {
namespace {

using RenderTest::Near;
using RenderTest::SameBox;

struct PrimitiveCase {
    PrimitiveType type;
    const char* name;
    Vector3 size;
};
// GoogleTest finds this by argument lookup and prints the case's name in failure messages instead
// of its raw bytes.
void PrintTo(const PrimitiveCase& c, std::ostream* os) { *os << c.name; }

class PrimitiveTest : public ::testing::TestWithParam<PrimitiveCase> {};

// Shape, box and winding: recomputing the normals from the triangles must give back (roughly) the
// generated ones, so every triangle faces outwards.
TEST_P(PrimitiveTest, FillsConsistentGeometry) {
    const PrimitiveCase& c = GetParam();
    // CreatePrimitive hands over a raw pointer that the caller owns.
    std::unique_ptr<Mesh> mesh(Mesh::CreatePrimitive(c.type));
    EXPECT_EQ(mesh->name(), c.name);
    EXPECT_TRUE(SameBox(mesh->bounds(), Vector3::zero(), c.size * 0.5f));

    ASSERT_GT(mesh->vertexCount(), 0);
    ASSERT_EQ(mesh->normals().size(), mesh->vertices().size());
    ASSERT_EQ(mesh->uv().size(), mesh->vertices().size());
    const std::vector<int> triangles = mesh->triangles();
    ASSERT_FALSE(triangles.empty());
    EXPECT_EQ(triangles.size() % 3, 0u);

    Bounds grown = mesh->bounds();
    // A little slack for rounding. The plane and the quad have a box of zero thickness along one
    // axis, where the smallest error would put a vertex outside.
    grown.Expand(1e-4f);
    for (const Vector3& v : mesh->vertices()) EXPECT_TRUE(grown.Contains(v)) << v.ToString();

    // Taken as a copy, because RecalculateNormals overwrites the mesh's own.
    const std::vector<Vector3> generated = mesh->normals();
    mesh->RecalculateNormals();
    for (std::size_t i = 0; i < generated.size(); ++i) {
        EXPECT_NEAR(generated[i].magnitude(), 1.0f, 1e-4f);
        // For unit vectors, 0.5 allows up to 60 degrees between the two. That leaves room for
        // averaging over flat triangles on the round shapes, while a reversed triangle would give
        // a negative value.
        EXPECT_GT(Vector3::Dot(generated[i], mesh->normals()[i]), 0.5f) << "vertex " << i;
    }
}

// The last argument turns each case's name into the test's suffix, so names must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Mesh, PrimitiveTest,
                         ::testing::Values(PrimitiveCase{PrimitiveType::Cube, "Cube", {1, 1, 1}},
                                           PrimitiveCase{PrimitiveType::Sphere, "Sphere", {1, 1, 1}},
                                           PrimitiveCase{PrimitiveType::Capsule, "Capsule", {1, 2, 1}},
                                           PrimitiveCase{PrimitiveType::Plane, "Plane", {10, 0, 10}},
                                           PrimitiveCase{PrimitiveType::Quad, "Quad", {1, 1, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MeshTest, QuadFacesBackAndCubeNormalsAreExact) {
    std::unique_ptr<Mesh> quad(Mesh::CreatePrimitive(PrimitiveType::Quad));
    quad->RecalculateNormals();
    for (const Vector3& n : quad->normals()) EXPECT_TRUE(Near(n, Vector3::back()));

    std::unique_ptr<Mesh> cube(Mesh::CreatePrimitive(PrimitiveType::Cube));
    const std::vector<Vector3> generated = cube->normals();
    cube->RecalculateNormals();
    for (std::size_t i = 0; i < generated.size(); ++i) EXPECT_TRUE(Near(cube->normals()[i], generated[i]));
}

TEST(MeshTest, TrianglesAreCheckedAndSetTheBounds) {
    Mesh mesh("Tri");
    mesh.SetVertices({{0, 0, 0}, {0, 2, 0}, {3, 0, 0}, {0, 0, -1}});
    mesh.SetTriangles({0, 1, 2});
    // The box spans all four vertices, from (0, 0, -1) to (3, 2, 0), including the last one, which
    // no triangle uses. Half of that span gives the extents (1.5, 1, 0.5).
    EXPECT_TRUE(SameBox(mesh.bounds(), {1.5f, 1, -0.5f}, {1.5f, 1, 0.5f}));

    // Clockwise seen from -z: the normal points at the viewer.
    mesh.RecalculateNormals();
    EXPECT_TRUE(Near(mesh.normals()[0], Vector3::back()));
    EXPECT_TRUE(Near(mesh.normals()[3], Vector3::zero())); // used by no triangle

    // With four vertices the valid indices are 0 to 3, so 4 is one too many. The next two lines
    // try a negative index and a list that is not a multiple of three.
    EXPECT_THROW(mesh.SetTriangles({0, 1, 4}), ArgumentException);
    EXPECT_THROW(mesh.SetTriangles({0, 1, -1}), ArgumentException);
    EXPECT_THROW(mesh.SetTriangles({0, 1}), ArgumentException);
    // Dropping vertex 2 would orphan the triangle.
    EXPECT_THROW(mesh.SetVertices({{0, 0, 0}, {1, 0, 0}}), ArgumentException);
    EXPECT_THROW(mesh.SetNormals({Vector3::up()}), ArgumentException);
    // None of the refused calls left a partial change: the triangles, vertices and normals are
    // those from before.
    EXPECT_EQ(mesh.triangles(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(mesh.vertexCount(), 4);
    EXPECT_EQ(mesh.normals().size(), 4u);

    mesh.SetSubMeshCount(2);
    mesh.SetTriangles({3, 1, 0}, 1);
    // Without an index, triangles() joins the submeshes in order; GetTriangles gives one of them.
    EXPECT_EQ(mesh.triangles(), (std::vector<int>{0, 1, 2, 3, 1, 0}));
    EXPECT_EQ(mesh.GetTriangles(1), (std::vector<int>{3, 1, 0}));
    EXPECT_THROW(mesh.GetTriangles(2), ArgumentOutOfRangeException);

    // Growing keeps the per-vertex channels in step.
    mesh.SetVertices({{0, 0, 0}, {0, 2, 0}, {3, 0, 0}, {0, 0, -1}, {9, 9, 9}});
    EXPECT_EQ(mesh.normals().size(), 5u);
    EXPECT_TRUE(SameBox(mesh.bounds(), {1.5f, 1, -0.5f}, {1.5f, 1, 0.5f})); // not until asked
    mesh.RecalculateBounds();
    // The new vertex stretches the box to run from (0, 0, -1) to (9, 9, 9), hence center z 4 and
    // extent z 5.
    EXPECT_TRUE(SameBox(mesh.bounds(), {4.5f, 4.5f, 4.0f}, {4.5f, 4.5f, 5.0f}));
}

TEST(MeshTest, CopyIsIndependent) {
    std::unique_ptr<Mesh> cube(Mesh::CreatePrimitive(PrimitiveType::Cube));
    Mesh copy(*cube);
    EXPECT_EQ(copy.name(), "Cube");
    EXPECT_NE(copy.GetInstanceID(), cube->GetInstanceID());
    EXPECT_EQ(copy.triangles(), cube->triangles());
    copy.Clear();
    EXPECT_EQ(copy.vertexCount(), 0);
    // Four corners for each of six faces, not eight shared ones, so that every face can have its
    // own flat normals.
    EXPECT_EQ(cube->vertexCount(), 24);
}

} // namespace
} // namespace Engine
