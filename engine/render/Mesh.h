#pragma once
// A mesh asset: vertex positions, normals and texture coordinates, and triangles as vertex indices in one
// or more sub-meshes, with a local bounding box. Triangles wind clockwise seen from their front side.
//
// Made with `new` (or Mesh::CreatePrimitive, or copied with `new Mesh(other)`) and owned by nobody:
// release it with Object::Destroy or DestroyImmediate.
//
// Setting triangles recalculates the bounds; setting vertices does not (call RecalculateBounds). Calls
// that would leave triangles pointing past the vertices throw ArgumentException and change nothing.
//
// Blend shapes are named by index in the order they were added; a skinned-mesh renderer keeps a weight
// for each. Only the names are kept, since nothing is deformed.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/PrimitiveType.h"

namespace Engine {

class ComputeBuffer;

// What a vertex carries, and where. Stream 0 holds position (float3) then normal (float3) when there are
// normals; stream 1 holds colour (4 bytes, 0..255 per channel) when there are colours, then the first
// texture coordinates (float2) when there are some. A stream with nothing in it does not exist.
enum class VertexAttribute : int32_t { Position = 0, Normal = 1, Color = 3, TexCoord0 = 4 };

// How the GPU may use a mesh's vertex buffers (flags): Raw lets a shader read them as bytes.
enum class GraphicsBufferTarget : int32_t { Vertex = 1, Index = 2, Raw = 32, Structured = 16 };
constexpr GraphicsBufferTarget operator|(GraphicsBufferTarget a, GraphicsBufferTarget b) noexcept {
    return static_cast<GraphicsBufferTarget>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr GraphicsBufferTarget operator&(GraphicsBufferTarget a, GraphicsBufferTarget b) noexcept {
    return static_cast<GraphicsBufferTarget>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}
constexpr GraphicsBufferTarget operator~(GraphicsBufferTarget a) noexcept {
    return static_cast<GraphicsBufferTarget>(~static_cast<int32_t>(a));
}

class Mesh : public Object {
public:
    Mesh();
    explicit Mesh(std::string name);
    // A new mesh with the source's name, geometry and bounds.
    Mesh(const Mesh& source);
    Mesh& operator=(const Mesh&) = delete;

    // Unit cube, sphere of radius 0.5, capsule of height 2 and radius 0.5 along y, 10 x 10 plane in x-z
    // facing up, 1 x 1 quad in x-y facing -z; all centred on the origin, named after the shape.
    static Mesh* CreatePrimitive(PrimitiveType type);

    int vertexCount() const noexcept { return static_cast<int>(_vertices.size()); }
    const std::vector<Vector3>& vertices() const noexcept { return _vertices; }
    // Normals and uv of another length are cut or padded with zeros to the new count.
    void SetVertices(std::vector<Vector3> vertices);

    // Empty, or one per vertex.
    const std::vector<Vector3>& normals() const noexcept { return _normals; }
    void SetNormals(std::vector<Vector3> normals);
    const std::vector<Vector2>& uv() const noexcept { return _uv; }
    void SetUV(std::vector<Vector2> uv);

    // Per-vertex colours (none, or one per vertex).
    const std::vector<Color>& colors() const noexcept { return _colors; }
    void SetColors(std::vector<Color> colors);

    // The vertex layout (see VertexAttribute): -1 for an attribute the mesh lacks.
    bool HasVertexAttribute(VertexAttribute attribute) const noexcept;
    int GetVertexAttributeStream(VertexAttribute attribute) const noexcept;
    int GetVertexAttributeOffset(VertexAttribute attribute) const noexcept;
    int vertexBufferCount() const noexcept;
    // Bytes per vertex of a stream. ArgumentOutOfRangeException for a stream the mesh lacks.
    int GetVertexBufferStride(int stream) const;
    // A new GPU buffer holding a copy of the stream (vertexCount elements of its stride), for shaders
    // that read vertices themselves; the caller releases it. ArgumentOutOfRangeException for a stream
    // the mesh lacks; InvalidOperationException for a mesh without vertices.
    ComputeBuffer* GetVertexBuffer(int stream) const;
    // The packed bytes of a stream, as GetVertexBuffer fills its buffer.
    std::vector<std::byte> PackVertexStream(int stream) const;
    GraphicsBufferTarget vertexBufferTarget() const noexcept { return _vertexBufferTarget; }
    void SetVertexBufferTarget(GraphicsBufferTarget target) noexcept { _vertexBufferTarget = target; }

    int subMeshCount() const noexcept { return static_cast<int>(_subMeshes.size()); }
    // Extra sub-meshes start empty; dropped ones lose their triangles.
    void SetSubMeshCount(int count);
    // The triangles of every sub-mesh, in sub-mesh order.
    std::vector<int> triangles() const;
    // Makes the mesh one sub-mesh holding these triangles.
    void SetTriangles(std::vector<int> triangles);
    const std::vector<int>& GetTriangles(int subMesh) const;
    // Indices in one sub-mesh (three per triangle). ArgumentOutOfRangeException for a sub-mesh the mesh
    // does not have.
    uint32_t GetIndexCount(int subMesh) const;
    void SetTriangles(std::vector<int> triangles, int subMesh, bool calculateBounds = true);

    const Bounds& bounds() const noexcept { return _bounds; }
    void SetBounds(const Bounds& bounds) noexcept { _bounds = bounds; }
    // The box around every vertex (a zero box at the origin for a mesh without vertices).
    void RecalculateBounds();
    // Each vertex gets the normalised sum of the normals of the triangles using it, weighted by area.
    void RecalculateNormals();

    // Bind poses: the inverse of each bone's transform at binding, in bone order.
    const std::vector<Matrix4x4>& bindposes() const noexcept { return _bindposes; }
    int bindposeCount() const noexcept { return static_cast<int>(_bindposes.size()); }
    void SetBindposes(std::vector<Matrix4x4> bindposes) { _bindposes = std::move(bindposes); }

    // Blend shapes ---------------------------------------------------------------------------------
    int blendShapeCount() const noexcept { return static_cast<int>(_blendShapes.size()); }
    // The new shape's index. ArgumentException for an empty name or one the mesh has already.
    int AddBlendShape(std::string name);
    // ArgumentOutOfRangeException for an index outside 0..blendShapeCount-1.
    const std::string& GetBlendShapeName(int shapeIndex) const;
    // -1 for a name the mesh does not have.
    int GetBlendShapeIndex(std::string_view name) const;
    void ClearBlendShapes() noexcept { _blendShapes.clear(); }

    // Drops all geometry, the blend shapes, the bind poses and the bounds; the name stays.
    void Clear();

private:
    void CheckSubMesh(int subMesh) const;
    void CheckIndices(const std::vector<int>& triangles, std::size_t vertexCount) const;

    std::vector<Vector3> _vertices;
    std::vector<Vector3> _normals;
    std::vector<Vector2> _uv;
    std::vector<Color> _colors;
    GraphicsBufferTarget _vertexBufferTarget = GraphicsBufferTarget::Vertex;
    std::vector<std::vector<int>> _subMeshes{1};
    std::vector<std::string> _blendShapes;
    std::vector<Matrix4x4> _bindposes;
    Bounds _bounds;
};

} // namespace Engine
