#pragma once
// A drawable element of a canvas UI and the per-vertex modifiers of its mesh. Nothing is drawn: the
// graphic keeps the mesh it would draw, so the game and tests can read every vertex.
//
// The mesh is a quad over the graphic's rectangle (vertices lower-left, upper-left, upper-right,
// lower-right; uv0 xy the corner's 0..1 position, the rest 0; the graphic's colour) unless a derived
// graphic populates it otherwise. After it is populated, every enabled IMeshModifier on the object
// changes it, in component order. SetVerticesDirty marks the mesh for rebuilding; a change of the
// rectangle's size or pivot marks it too. It is rebuilt in the late update, or at once when read
// (mesh()), never twice for one dirty mark. A modifier's exception is logged and the mesh stays as the
// modifiers before it left it.
//
// A graphic always has a rectangle: one is added when it is made. Main thread only.
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/scene/SceneComponent.h"

namespace Engine {

class RectTransform;

struct UIVertex {
    Vector3 position;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    Vector4 uv0;
    Vector4 uv1;
};

// A mesh being built: vertices and triangles (three vertex indices each).
class VertexHelper {
public:
    int32_t currentVertCount() const noexcept { return static_cast<int32_t>(_vertices.size()); }
    int32_t currentIndexCount() const noexcept { return static_cast<int32_t>(_indices.size()); }
    // ArgumentOutOfRangeException for an index outside 0..currentVertCount-1.
    void PopulateUIVertex(UIVertex& vertex, int32_t index) const;
    void SetUIVertex(const UIVertex& vertex, int32_t index);
    void AddVert(const UIVertex& vertex) { _vertices.push_back(vertex); }
    // ArgumentOutOfRangeException for an index that is no vertex.
    void AddTriangle(int32_t a, int32_t b, int32_t c);
    void Clear() noexcept;

    const std::vector<UIVertex>& vertices() const noexcept { return _vertices; }
    const std::vector<int32_t>& indices() const noexcept { return _indices; }

private:
    std::vector<UIVertex> _vertices;
    std::vector<int32_t> _indices;
};

class IMeshModifier {
public:
    virtual ~IMeshModifier() = default;
    virtual void ModifyMesh(VertexHelper& mesh) = 0;
};

class Graphic : public SceneComponent {
public:
    // After layout groups, so the mesh follows the frame's layout.
    static constexpr int ExecutionOrder = 30000;

    Graphic();
    Graphic(const Graphic& other);

    Color color() const noexcept { return _color; }
    // ArgumentException for a channel that is not finite.
    void SetColor(Color color);
    bool raycastTarget() const noexcept { return _raycastTarget; }
    void SetRaycastTarget(bool value) noexcept { _raycastTarget = value; }

    void SetVerticesDirty() noexcept { _dirty = true; }
    bool verticesDirty() const;
    // The current mesh, rebuilt first when dirty.
    const VertexHelper& mesh();
    // How many times the mesh was built.
    int64_t rebuildCount() const noexcept { return _rebuilds; }
    void Rebuild();

    RectTransform& rectTransform() const;

    void LateUpdate() override;

protected:
    void OnComponentCreated() override;
    void OnEnable() override { SetVerticesDirty(); }
    // Fills `mesh` (cleared) with the graphic's own shape.
    virtual void OnPopulateMesh(VertexHelper& mesh);

private:
    Color _color{1.0f, 1.0f, 1.0f, 1.0f};
    bool _raycastTarget = true;
    bool _dirty = true;
    Rect _builtRect;
    int64_t _rebuilds = 0;
    VertexHelper _mesh;
};

// A mesh modifier component: marks the vertices of the graphic on its object dirty
// when it is enabled or disabled.
class BaseMeshEffect : public Behaviour, public IMeshModifier {
public:
    BaseMeshEffect(const BaseMeshEffect&) = default;
    // The graphic on the same object, or null.
    Graphic* graphic() const;

protected:
    BaseMeshEffect() = default;
    void OnComponentEnable() override;
    void OnComponentDisable() override;
};

} // namespace Engine
