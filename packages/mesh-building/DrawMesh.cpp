/*
 * Builds a thin closed bar from six flat quads and shows it through the object's mesh filter.
 * Instantiate has to run before the bar can be built: it makes the builder and finds the filter
 * and child. AddPoint uses that child as a measuring frame at each end, AddQuad appends the faces,
 * and Rebuild swaps a new mesh in for the old one.
 */
#include "packages/mesh-building/DrawMesh.h"

#include <array>

#include "engine/base/Exceptions.h"
#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"

namespace Verrin::MeshBuilding {

namespace {

constexpr Engine::Vector3 BarStart{2.0f, 2.0f, 2.0f};
constexpr Engine::Vector3 BarEnd{2.0f, 3.0f, 2.5f};
// Measured from the axis to a corner, not to a face: the section is a square 0.02 across its
// diagonals, with faces about 0.014 wide.
constexpr float HalfWidth = 0.01f;

} // namespace

void DrawMesh::Instantiate(Engine::Color col) {
    (void)col;
    if (transform().childCount() == 0)
        throw Engine::InvalidOperationException("DrawMesh on '" + sceneObject().name() +
                                                "' needs a child object to place the ends of its bar.");
    meshBuilder = std::make_unique<MeshBuilder>();
    Engine::MeshFilter* made = sceneObject().GetComponent<Engine::MeshFilter>();
    if (made == nullptr) made = sceneObject().AddComponent<Engine::MeshFilter>();
    if (sceneObject().GetComponent<Engine::MeshRenderer>() == nullptr) sceneObject().AddComponent<Engine::MeshRenderer>();
    filter = made;
    cube = &transform().GetChild(0);
    Rebuild();
}

int DrawMesh::AddPoint(Engine::Vector3 aPoint) {
    if (!_hasInitialized) {
        _lastPoint = aPoint;
        _hasInitialized = true;
        return 1;
    }
    if (_built || meshBuilder == nullptr) return 1;
    Engine::Transform* end = cube.Get();
    if (end == nullptr) return 1;
    // Set only once builder and child are both present, so a call that returned above leaves a
    // later one free to build.
    _built = true;

    // Each end's corners in the child's frame, facing away from the other end. Turned round, the far
    // end's right is the near end's left, so its corners are taken mirrored to join matching ones.
    end->SetPosition(BarStart);
    end->SetForward(BarStart - BarEnd);
    const Engine::Vector3 nearUp = end->up() * HalfWidth;
    const Engine::Vector3 nearRight = end->right() * HalfWidth;
    const std::array<Engine::Vector3, 4> near{BarStart + nearUp, BarStart + nearRight, BarStart - nearUp,
                                              BarStart - nearRight};
    end->SetPosition(BarEnd);
    end->SetForward(BarEnd - BarStart);
    const Engine::Vector3 farUp = end->up() * HalfWidth;
    const Engine::Vector3 farRight = end->right() * HalfWidth;
    const std::array<Engine::Vector3, 4> far{BarEnd + farUp, BarEnd - farRight, BarEnd - farUp, BarEnd + farRight};

    for (int i = 0; i < 4; ++i) {
        const int next = (i + 1) % 4;
        AddQuad(near[i], near[next], far[next], far[i]);
    }
    // Both lists run the same way round, so this cap takes its corners in reverse to face away
    // from the other.
    AddQuad(near[3], near[2], near[1], near[0]);
    AddQuad(far[0], far[1], far[2], far[3]);
    Rebuild();
    return 1;
}

void DrawMesh::DoneDrawing() { sceneObject().SetTag(InteractiveObjectTag); }

void DrawMesh::AddQuad(Engine::Vector3 a, Engine::Vector3 b, Engine::Vector3 c, Engine::Vector3 d) {
    using Engine::Vector3;
    // For a flat polygon this sum is its normal times twice its area: about 0.0004 long for an end
    // cap, above the cutoff for a zero normal.
    const Vector3 sum = Vector3::Cross(a, b) + Vector3::Cross(b, c) + Vector3::Cross(c, d) + Vector3::Cross(d, a);
    const Vector3 normal = sum.magnitude() < 1e-5f ? Vector3::zero() : sum.normalized();
    auto& vertices = meshBuilder->Vertices();
    // Quads share no vertices, so each face keeps its own flat normal. Starting at 4, the
    // triangles are 4, 5, 6 and 4, 6, 7.
    const int first = static_cast<int>(vertices.size());
    for (const Vector3 corner : {a, b, c, d}) {
        vertices.push_back(corner);
        meshBuilder->Normals().push_back(normal);
    }
    for (const Engine::Vector2 uv : {Engine::Vector2{0, 0}, Engine::Vector2{0, 1}, Engine::Vector2{1, 1}, Engine::Vector2{1, 0}})
        meshBuilder->UVs().push_back(uv);
    meshBuilder->AddTriangle(first, first + 1, first + 2);
    meshBuilder->AddTriangle(first, first + 2, first + 3);
}

void DrawMesh::Rebuild() {
    Engine::Mesh* previous = _mesh.Get();
    Engine::Mesh* mesh = meshBuilder->CreateMesh();
    _mesh = mesh;
    // Switched before the old mesh is destroyed, so the filter is not left holding a destroyed
    // one.
    if (Engine::MeshFilter* shown = filter.Get()) shown->SetSharedMesh(mesh);
    if (previous != nullptr) Engine::Object::DestroyImmediate(previous);
}

void DrawMesh::OnDestroy() {
    if (Engine::Mesh* mesh = _mesh.Get()) Engine::Object::DestroyImmediate(mesh);
    _mesh = {};
}

} // namespace Verrin::MeshBuilding
