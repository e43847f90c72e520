// The builder's mesh (normals and texture coordinates only when one per vertex), and the prototype
// bar: its 24 corners, outward faces, the child placed at the ends, and the calls that do nothing.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/Exceptions.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/EngineFixture.h"
#include "packages/mesh-building/DrawMesh.h"
#include "packages/mesh-building/MeshBuilder.h"

namespace MeshBuildingTests {

using Engine::Vector3;
using Verrin::MeshBuilding::DrawMesh;
using Verrin::MeshBuilding::MeshBuilder;

// Wound 0, 2, 1, so the cross product of its edges points along -z, matching the normals the test
// assigns. Returned by value, so each case alters its own builder.
MeshBuilder Triangle() {
    MeshBuilder builder;
    builder.Vertices() = {{0, 0, 0}, {1, 0, 0}, {0, 2, 0}};
    builder.AddTriangle(0, 2, 1);
    return builder;
}

// Covers a list that matches the three vertices, one too short, one too long and one empty;
// normals and texture coordinates are judged separately.
TEST(MeshBuilderTest, NormalsAndTextureCoordinatesOnlyWhenOnePerVertex) {
    struct Case {
        std::size_t normals, uvs;
        bool hasNormals, hasUVs;
    };
    for (const Case c : {Case{3, 3, true, true}, Case{2, 3, false, true}, Case{3, 4, true, false}, Case{0, 0, false, false}}) {
        // Names the case by two digits: 23 means two normals and three texture coordinates.
        SCOPED_TRACE(c.normals * 10 + c.uvs);
        MeshBuilder builder = Triangle();
        builder.Normals().assign(c.normals, Vector3{0, 0, -1});
        builder.UVs().assign(c.uvs, Engine::Vector2{0.5f, 0.5f});
        Engine::Mesh* mesh = builder.CreateMesh();
        EXPECT_EQ(mesh->vertexCount(), 3);
        EXPECT_EQ(mesh->triangles(), (std::vector<int>{0, 2, 1}));
        EXPECT_EQ(mesh->normals().empty(), !c.hasNormals);
        EXPECT_EQ(mesh->uv().empty(), !c.hasUVs);
        // The largest x comes from the second vertex and the largest y from the third, so the box
        // must span the whole triangle.
        EXPECT_EQ(mesh->bounds().max(), (Vector3{1, 2, 0}));
        Engine::Object::DestroyImmediate(mesh);
    }
}

class DrawMeshTest : public EngineTesting::EngineFixture {
protected:
    // The child is attached before the component is added, but Instantiate is left to each test.
    DrawMesh* Make() {
        Engine::SceneObject* object = Engine::SceneObject::Create("Drawing");
        Engine::SceneObject::Create("Cube")->transform().SetParent(&object->transform());
        return object->AddComponent<DrawMesh>();
    }
};

// Follows the full order of calls. The points passed in lie far from the bar, so the bounds
// checked below also show that their values do not shape it.
TEST_F(DrawMeshTest, TheSecondPointBuildsAClosedBarWithOutwardFaces) {
    DrawMesh* draw = Make();
    draw->Instantiate(Engine::Color(1, 0, 0, 1));
    ASSERT_NE(draw->Filter(), nullptr);
    EXPECT_NE(draw->sceneObject().GetComponent<Engine::MeshRenderer>(), nullptr);
    ASSERT_NE(draw->Filter()->sharedMesh(), nullptr);
    EXPECT_EQ(draw->Filter()->sharedMesh()->vertexCount(), 0);

    EXPECT_EQ(draw->AddPoint({5, 5, 5}), 1);
    EXPECT_EQ(draw->Filter()->sharedMesh()->vertexCount(), 0);
    EXPECT_EQ(draw->AddPoint({9, 9, 9}), 1);

    // Fetched afresh, because the second point replaced the empty mesh and destroyed it.
    const Engine::Mesh* mesh = draw->Filter()->sharedMesh();
    // Six quads of four corners make 24 vertices; two triangles each make 6 * 2 * 3 = 36 indices.
    ASSERT_EQ(mesh->vertexCount(), 24);
    ASSERT_EQ(mesh->triangles().size(), 36u);
    ASSERT_EQ(mesh->normals().size(), 24u);
    ASSERT_EQ(mesh->uv().size(), 24u);
    const Vector3 start{2, 2, 2};
    const Vector3 end{2, 3, 2.5f};
    const Vector3 axis = (end - start).normalized();
    // Quads come in the order they were added: 0 to 3 are the sides, 4 the cap at the start, 5 the
    // cap at the end.
    for (int quad = 0; quad < 6; ++quad) {
        SCOPED_TRACE(quad);
        Vector3 centre = Vector3::zero();
        for (int i = 0; i < 4; ++i) centre = centre + mesh->vertices()[quad * 4 + i] * 0.25f;
        const Vector3 normal = mesh->normals()[quad * 4];
        EXPECT_NEAR(normal.magnitude(), 1.0f, 1e-4f);
        // Outward: away from the axis for a side, along the axis for an end cap.
        const float along = Vector3::Dot(centre - start, axis);
        // What remains after removing the part along the axis: about 0.007 long for a side's
        // centre, and nearly zero for a cap's, which lies on the axis.
        const Vector3 fromAxis = centre - (start + axis * along);
        // The bar is about 1.118 long, so a cap's centre lies at 0 or 1.118 along it and 0.5 tells
        // the two apart.
        const Vector3 outward = fromAxis.magnitude() > 1e-4f ? fromAxis.normalized()
                                                              : (along < 0.5f ? axis * -1.0f : axis);
        // Both are unit vectors, so 0.99 allows roughly 8 degrees between them; a face wound
        // inwards would give about -1.
        EXPECT_GT(Vector3::Dot(normal, outward), 0.99f);
    }
    // The bar's box: 0.02 across, from one end to the other.
    EXPECT_NEAR(mesh->bounds().size().x, 0.02f, 1e-4f);
    // The bar is tilted, so its corners reach slightly past the end points, by about 0.0045 in y
    // and 0.009 in z; hence the wider tolerance.
    EXPECT_NEAR(mesh->bounds().min().y, 2.0f, 0.01f);
    EXPECT_NEAR(mesh->bounds().max().z, 2.5f, 0.01f);
    // The far end is measured last, which leaves the child there.
    EXPECT_EQ(draw->transform().GetChild(0).position(), end);

    // Later points change nothing.
    draw->AddPoint({0, 0, 0});
    // The same pointer shows that no rebuild took place, not merely that the shape is equal.
    EXPECT_EQ(draw->Filter()->sharedMesh(), mesh);
    EXPECT_EQ(mesh->vertexCount(), 24);

    draw->DoneDrawing();
    EXPECT_TRUE(draw->sceneObject().CompareTag("InteractiveObject"));
}

// Watches the meshes through handles, which read as null once their object is destroyed, where a
// raw pointer would dangle.
TEST_F(DrawMeshTest, AMeshItReplacedOrLeftBehindIsDestroyed) {
    DrawMesh* draw = Make();
    draw->Instantiate(Engine::Color());
    Engine::Handle<Engine::Mesh> empty(draw->Filter()->sharedMesh());
    draw->AddPoint({});
    draw->AddPoint({});
    EXPECT_EQ(empty.Get(), nullptr);
    Engine::Handle<Engine::Mesh> bar(draw->Filter()->sharedMesh());
    ASSERT_NE(bar.Get(), nullptr);
    // Destroying the object runs the component's OnDestroy, which has to take the current mesh
    // with it.
    Engine::Object::DestroyImmediate(&draw->sceneObject());
    EXPECT_EQ(bar.Get(), nullptr);
}

TEST_F(DrawMeshTest, WithoutAChildItRefusesAndAddsNothing) {
    Engine::SceneObject* object = Engine::SceneObject::Create("Alone");
    auto* draw = object->AddComponent<DrawMesh>();
    EXPECT_THROW(draw->Instantiate(Engine::Color()), Engine::InvalidOperationException);
    EXPECT_EQ(object->GetComponent<Engine::MeshFilter>(), nullptr);
    EXPECT_EQ(object->GetComponent<Engine::MeshRenderer>(), nullptr);
    // Points before a builder exists are kept or ignored, never built.
    EXPECT_EQ(draw->AddPoint({}), 1);
    // With one point already kept, this call gets as far as the missing builder and returns there,
    // before the child is touched.
    EXPECT_EQ(draw->AddPoint({}), 1);
}

} // namespace MeshBuildingTests
