/*
 * Holds mesh data, packs it into vertex buffers and builds the primitive shapes. Vertices come
 * first: normals, colours, texture coordinates and triangle indices are checked against the
 * current vertex count, and SetVertices keeps them consistent when that count changes. The stream
 * queries share one layout, which PackVertexStream must follow byte for byte. Primitives are
 * generated into a plain Geometry and then moved straight into a new mesh, past the checking
 * setters.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>

#include "engine/base/Exceptions.h"
#include "engine/math/Mathf.h"
#include "engine/render/ComputeBuffer.h"

namespace Engine {

Mesh::Mesh() : Mesh(std::string{}) {}

Mesh::Mesh(std::string name) : Object(std::move(name)) {}

// The fields are copied one by one; a field added to the class needs a line here, or copies lose
// it.
Mesh::Mesh(const Mesh& source)
    : Object(source.name()),
      _vertices(source._vertices),
      _normals(source._normals),
      _uv(source._uv),
      _colors(source._colors),
      _vertexBufferTarget(source._vertexBufferTarget),
      _subMeshes(source._subMeshes),
      _blendShapes(source._blendShapes),
      _bindposes(source._bindposes),
      _bounds(source._bounds) {}

// Every sub-mesh is checked against the new count before anything changes, so an index that would
// dangle throws and leaves the mesh as it was. To shrink a mesh below its indices, call Clear or
// replace the triangles first. The bounds are not updated here; RecalculateBounds does that.
void Mesh::SetVertices(std::vector<Vector3> vertices) {
    for (const auto& subMesh : _subMeshes) CheckIndices(subMesh, vertices.size());
    if (!_normals.empty()) _normals.resize(vertices.size());
    if (!_uv.empty()) _uv.resize(vertices.size());
    // Attributes in use follow the vertex count, while empty ones stay empty, meaning absent.
    // Added vertices get white, so they do not darken the mesh.
    if (!_colors.empty()) _colors.resize(vertices.size(), Color(1, 1, 1, 1));
    _vertices = std::move(vertices);
}

void Mesh::SetColors(std::vector<Color> colors) {
    if (!colors.empty() && colors.size() != _vertices.size())
        throw ArgumentException("The number of colours must be 0 or the vertex count.", "colors");
    _colors = std::move(colors);
}

// An attribute counts as present only when the mesh also has vertices.
bool Mesh::HasVertexAttribute(VertexAttribute attribute) const noexcept {
    switch (attribute) {
    case VertexAttribute::Position: return !_vertices.empty();
    case VertexAttribute::Normal: return !_vertices.empty() && !_normals.empty();
    case VertexAttribute::Color: return !_vertices.empty() && !_colors.empty();
    case VertexAttribute::TexCoord0: return !_vertices.empty() && !_uv.empty();
    }
    return false;
}

// Stream 0 holds position and normal, stream 1 colour and texture coordinates.
int Mesh::GetVertexAttributeStream(VertexAttribute attribute) const noexcept {
    if (!HasVertexAttribute(attribute)) return -1;
    return attribute == VertexAttribute::Position || attribute == VertexAttribute::Normal ? 0 : 1;
}

int Mesh::GetVertexAttributeOffset(VertexAttribute attribute) const noexcept {
    if (!HasVertexAttribute(attribute)) return -1;
    switch (attribute) {
    case VertexAttribute::Position: return 0;
    case VertexAttribute::Normal: return 12;
    case VertexAttribute::Color: return 0;
    // Colour comes first in stream 1 and takes 4 bytes, so the texture coordinates move to 0 when
    // there are no colours.
    case VertexAttribute::TexCoord0: return _colors.empty() ? 0 : 4;
    }
    return -1;
}

// Stream 1 exists only when there are colours or texture coordinates; without vertices there are
// no streams at all.
int Mesh::vertexBufferCount() const noexcept {
    if (_vertices.empty()) return 0;
    return _colors.empty() && _uv.empty() ? 1 : 2;
}

int Mesh::GetVertexBufferStride(int stream) const {
    if (stream < 0 || stream >= vertexBufferCount())
        throw ArgumentOutOfRangeException("stream", "The mesh '" + name() + "' has no vertex stream " + std::to_string(stream) + ".");
    // A position or a normal is three floats, 12 bytes. In stream 1 a colour takes 4 bytes and a
    // texture coordinate 8, so a mesh with both has a stride of 12 there.
    if (stream == 0) return _normals.empty() ? 12 : 24;
    return (_colors.empty() ? 0 : 4) + (_uv.empty() ? 0 : 8);
}

// Writes the vertices one after another in the layout given by GetVertexAttributeOffset and
// GetVertexBufferStride; change all three together. Vector3 and Vector2 are copied as raw bytes,
// so they must begin with their tightly packed floats. A stream the mesh lacks throws in
// GetVertexBufferStride, before any packing.
std::vector<std::byte> Mesh::PackVertexStream(int stream) const {
    const int stride = GetVertexBufferStride(stream);
    std::vector<std::byte> bytes(static_cast<std::size_t>(stride) * _vertices.size());
    auto put = [&bytes](std::size_t at, const void* data, std::size_t size) { std::memcpy(bytes.data() + at, data, size); };
    for (std::size_t i = 0; i < _vertices.size(); ++i) {
        const std::size_t base = i * static_cast<std::size_t>(stride);
        if (stream == 0) {
            put(base, &_vertices[i], 12);
            if (!_normals.empty()) put(base + 12, &_normals[i], 12);
            continue;
        }
        std::size_t at = base;
        if (!_colors.empty()) {
            const Color& c = _colors[i];
            // Channels are clamped before scaling, as a value beyond 0..1 would not fit a byte.
            // Rounding is to the nearest step: 0.5 gives 127.5 and is stored as 128.
            const uint8_t rgba[4] = {
                static_cast<uint8_t>(std::lround(std::clamp(c.r, 0.0f, 1.0f) * 255.0f)),
                static_cast<uint8_t>(std::lround(std::clamp(c.g, 0.0f, 1.0f) * 255.0f)),
                static_cast<uint8_t>(std::lround(std::clamp(c.b, 0.0f, 1.0f) * 255.0f)),
                static_cast<uint8_t>(std::lround(std::clamp(c.a, 0.0f, 1.0f) * 255.0f)),
            };
            put(at, rgba, 4);
            at += 4;
        }
        if (!_uv.empty()) put(at, &_uv[i], 8);
    }
    return bytes;
}

ComputeBuffer* Mesh::GetVertexBuffer(int stream) const {
    // Tested first so that an empty mesh gets this message; otherwise every stream number would be
    // reported as out of range.
    if (_vertices.empty()) throw InvalidOperationException("The mesh '" + name() + "' has no vertices.");
    // Packing comes before the allocation, so a bad stream number throws before a buffer exists.
    // Each call makes a new buffer with a snapshot of the data, which later edits of the mesh do
    // not reach.
    const std::vector<std::byte> bytes = PackVertexStream(stream);
    auto* buffer = new ComputeBuffer(vertexCount(), GetVertexBufferStride(stream));
    buffer->SetName(name() + " vertex stream " + std::to_string(stream));
    buffer->SetData(bytes);
    return buffer;
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
    if (!normals.empty() && normals.size() != _vertices.size())
        throw ArgumentException("The number of normals must be 0 or the vertex count.", "normals");
    _normals = std::move(normals);
}

void Mesh::SetUV(std::vector<Vector2> uv) {
    if (!uv.empty() && uv.size() != _vertices.size())
        throw ArgumentException("The number of texture coordinates must be 0 or the vertex count.", "uv");
    _uv = std::move(uv);
}

// Growing adds empty sub-meshes; shrinking drops the last ones with their triangles. The bounds
// stay as they are.
void Mesh::SetSubMeshCount(int count) {
    if (count < 0) throw ArgumentOutOfRangeException("count", "The sub-mesh count cannot be negative.");
    _subMeshes.resize(static_cast<std::size_t>(count));
}

std::vector<int> Mesh::triangles() const {
    std::vector<int> all;
    for (const auto& subMesh : _subMeshes) all.insert(all.end(), subMesh.begin(), subMesh.end());
    return all;
}

// Replaces all sub-meshes with a single one. The indices are checked first, so a throw keeps the
// old triangles.
void Mesh::SetTriangles(std::vector<int> triangles) {
    CheckIndices(triangles, _vertices.size());
    _subMeshes.assign(1, std::move(triangles));
    RecalculateBounds();
}

const std::vector<int>& Mesh::GetTriangles(int subMesh) const {
    CheckSubMesh(subMesh);
    return _subMeshes[static_cast<std::size_t>(subMesh)];
}

uint32_t Mesh::GetIndexCount(int subMesh) const { return static_cast<uint32_t>(GetTriangles(subMesh).size()); }

// Replaces one existing sub-mesh; SetSubMeshCount must have made room for it. With calculateBounds
// false the old box stays, which saves a pass over the vertices when several sub-meshes are filled
// in a row.
void Mesh::SetTriangles(std::vector<int> triangles, int subMesh, bool calculateBounds) {
    CheckSubMesh(subMesh);
    CheckIndices(triangles, _vertices.size());
    _subMeshes[static_cast<std::size_t>(subMesh)] = std::move(triangles);
    if (calculateBounds) RecalculateBounds();
}

void Mesh::CheckSubMesh(int subMesh) const {
    if (subMesh < 0 || subMesh >= subMeshCount())
        throw ArgumentOutOfRangeException("subMesh", "The sub-mesh index is out of range (sub-mesh count " +
                                                         std::to_string(subMeshCount()) + ").");
}

// The vertex count is a parameter because SetVertices checks against the count to come, not the
// current one. An empty list passes, also on a mesh without vertices.
void Mesh::CheckIndices(const std::vector<int>& triangles, std::size_t vertexCount) const {
    if (triangles.size() % 3 != 0)
        throw ArgumentException("The number of triangle indices must be a multiple of 3.", "triangles");
    for (int index : triangles) {
        if (index < 0 || static_cast<std::size_t>(index) >= vertexCount)
            throw ArgumentException("Triangle index " + std::to_string(index) + " is out of range of the " +
                                        std::to_string(vertexCount) + " vertices.",
                                    "triangles");
    }
}

void Mesh::RecalculateBounds() {
    if (_vertices.empty()) {
        _bounds = Bounds();
        return;
    }
    // Both corners start at a real vertex, since starting at zero would pull the origin into the
    // box. All vertices count, including those no triangle uses.
    Vector3 lo = _vertices.front(), hi = _vertices.front();
    for (const Vector3& v : _vertices) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    _bounds.SetMinMax(lo, hi);
}

// Adds each triangle's cross product to its three corners, then normalizes. The product's length
// grows with the area, so a triangle twice as large weighs twice as much in a shared vertex.
// Vertices at the same place but with different indices are not merged, so an edge between them
// stays hard.
void Mesh::RecalculateNormals() {
    std::vector<Vector3> sums(_vertices.size(), Vector3::zero());
    for (const auto& subMesh : _subMeshes) {
        for (std::size_t i = 0; i + 2 < subMesh.size(); i += 3) {
            const auto a = static_cast<std::size_t>(subMesh[i]);
            const auto b = static_cast<std::size_t>(subMesh[i + 1]);
            const auto c = static_cast<std::size_t>(subMesh[i + 2]);
            // Twice the area along the front-facing normal of a clockwise triangle.
            const Vector3 n = Vector3::Cross(_vertices[b] - _vertices[a], _vertices[c] - _vertices[a]);
            sums[a] += n;
            sums[b] += n;
            sums[c] += n;
        }
    }
    for (Vector3& n : sums) n.Normalize();
    _normals = std::move(sums);
}

// Leaves one empty sub-mesh, not zero, so SetTriangles for sub-mesh 0 works right after new
// vertices are set. The name and the vertex buffer target are kept.
void Mesh::Clear() {
    _vertices.clear();
    _normals.clear();
    _uv.clear();
    _colors.clear();
    _subMeshes.assign(1, {});
    _blendShapes.clear();
    _bindposes.clear();
    _bounds = Bounds();
}

int Mesh::AddBlendShape(std::string name) {
    if (name.empty()) throw ArgumentException("A blend shape needs a name.", "name");
    // Unique names let GetBlendShapeIndex stop at the first match. The parameter hides the mesh's
    // own name(), hence this-> in the message.
    if (GetBlendShapeIndex(name) >= 0)
        throw ArgumentException("The mesh '" + this->name() + "' already has a blend shape '" + name + "'.", "name");
    _blendShapes.push_back(std::move(name));
    return blendShapeCount() - 1;
}

const std::string& Mesh::GetBlendShapeName(int shapeIndex) const {
    if (shapeIndex < 0 || shapeIndex >= blendShapeCount())
        throw ArgumentOutOfRangeException("shapeIndex", "Blend shape index " + std::to_string(shapeIndex) +
                                                            " is out of range (the mesh '" + name() + "' has " +
                                                            std::to_string(blendShapeCount()) + ").");
    return _blendShapes[static_cast<std::size_t>(shapeIndex)];
}

// Gives -1 for an unknown name, which GetBlendShapeName would refuse as an index.
int Mesh::GetBlendShapeIndex(std::string_view name) const {
    for (std::size_t i = 0; i < _blendShapes.size(); ++i)
        if (_blendShapes[i] == name) return static_cast<int>(i);
    return -1;
}

// Primitives ---------------------------------------------------------------------------------------------

namespace {

struct Geometry {
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<int> triangles;

    // Pushes to the three vertex arrays together, so they stay equally long, and returns the new
    // vertex's index for use in triangles.
    int Add(Vector3 position, Vector3 normal, Vector2 texcoord) {
        vertices.push_back(position);
        normals.push_back(normal);
        uv.push_back(texcoord);
        return static_cast<int>(vertices.size()) - 1;
    }
    // A cell whose corners are a (-u -v), b (+u -v), c (-u +v), d (+u +v), where cross(u, v) points to the
    // back: the two triangles wind clockwise seen from the front.
    void AddCell(int a, int b, int c, int d) {
        // Both triangles share the diagonal a-d. For MakeQuad, cross(d - a, b - a) = (1, 1, 0) x
        // (1, 0, 0) = (0, 0, -1), which is the face's normal, as RecalculateNormals would compute
        // it.
        triangles.insert(triangles.end(), {a, d, b, d, a, c});
    }
};

// Four vertices centred on `center` spanning u and v, facing `normal`; cross(u, v) must equal -normal.
void AddFace(Geometry& g, Vector3 center, Vector3 u, Vector3 v, Vector3 normal) {
    // u and v are half edges: the corners lie one u and one v either side of the centre, so halves
    // of 0.5 give a face of 1 by 1.
    const int a = g.Add(center - u - v, normal, {0.0f, 0.0f});
    const int b = g.Add(center + u - v, normal, {1.0f, 0.0f});
    const int c = g.Add(center - u + v, normal, {0.0f, 1.0f});
    const int d = g.Add(center + u + v, normal, {1.0f, 1.0f});
    g.AddCell(a, b, c, d);
}

// Each face gets its own four vertices, 24 in all, because a shared corner could hold only one
// normal and the edges would look rounded.
Geometry MakeCube() {
    Geometry g;
    const Vector3 normals[6] = {Vector3::right(), Vector3::left(),    Vector3::up(),
                                Vector3::down(),  Vector3::forward(), Vector3::back()};
    for (const Vector3& n : normals) {
        // v must not be parallel to n, or the cross product below would be zero and the face would
        // collapse; the top and bottom faces therefore use forward in place of up.
        const Vector3 v = std::fabs(n.y) > 0.5f ? Vector3::forward() : Vector3::up();
        const Vector3 u = Vector3::Cross(n, v); // then cross(u, v) = -n
        AddFace(g, n * 0.5f, u * 0.5f, v * 0.5f, n);
    }
    return g;
}

Geometry MakeQuad() {
    Geometry g;
    AddFace(g, Vector3::zero(), Vector3::right() * 0.5f, Vector3::up() * 0.5f, Vector3::back());
    return g;
}

// A grid of 11 by 11 vertices forms 10 by 10 cells, 200 triangles, centred on the origin.
Geometry MakePlane() {
    constexpr int kCells = 10;
    constexpr float kSize = 10.0f;
    Geometry g;
    for (int j = 0; j <= kCells; ++j) {
        for (int i = 0; i <= kCells; ++i) {
            const float s = static_cast<float>(i) / kCells, t = static_cast<float>(j) / kCells;
            g.Add({(s - 0.5f) * kSize, 0.0f, (t - 0.5f) * kSize}, Vector3::up(), {s, t});
        }
    }
    // u runs along +x and v along +z; cross(x, z) = -y, so the cells face up.
    for (int j = 0; j < kCells; ++j) {
        for (int i = 0; i < kCells; ++i) {
            // Rows are 11 vertices long. For j = 1, i = 2 the cell is 13, 14 and, one row further,
            // 24, 25.
            const int a = j * (kCells + 1) + i;
            g.AddCell(a, a + 1, a + kCells + 1, a + kCells + 2);
        }
    }
    return g;
}

// A surface of revolution about y: rings from the bottom pole to the top pole, each a latitude (radians,
// -pi/2 at the bottom) around a centre height. Longitude runs from +x towards +z and latitude upwards; on
// the outside cross(z, y) = -x points inwards, so the cells face out. A pole has one vertex per cell, so
// that no triangle collapses to a line.
struct Ring {
    float latitude;
    float centerY;
};

// Needs at least three rings, ordered from bottom to top: the first and last are treated as poles
// whatever their latitude, and the bands next to them are built as fans. An ordinary ring has
// segments + 1 vertices, the last at the place of the first, so that s can reach 1 at the seam
// without running backwards.
Geometry MakeRevolved(const std::vector<Ring>& rings, float radius, int segments) {
    Geometry g;
    const float bottom = rings.front().centerY - radius;
    const float height = rings.back().centerY + radius - bottom;
    const std::size_t last = rings.size() - 1;
    std::vector<int> starts;
    for (std::size_t j = 0; j < rings.size(); ++j) {
        starts.push_back(static_cast<int>(g.vertices.size()));
        const bool pole = j == 0 || j == last;
        // Exact values replace cos and sin at the poles, where rounding would spread the pole's
        // vertices slightly apart.
        const float cl = pole ? 0.0f : std::cos(rings[j].latitude);
        const float sl = pole ? (j == 0 ? -1.0f : 1.0f) : std::sin(rings[j].latitude);
        const int count = pole ? segments : segments + 1;
        for (int i = 0; i < count; ++i) {
            // A pole vertex sits at the middle of its cell: with 24 segments the first has s = 0.5
            // / 24, halfway between the ring vertices at 0 and 1 / 24.
            const float s = (static_cast<float>(i) + (pole ? 0.5f : 0.0f)) / static_cast<float>(segments);
            const float lon = 2.0f * Mathf::PI * s;
            const Vector3 normal(cl * std::cos(lon), sl, cl * std::sin(lon));
            const Vector3 position = normal * radius + Vector3(0.0f, rings[j].centerY, 0.0f);
            // The second coordinate follows height, not latitude. On the capsule bottom is -1 and
            // height 2, so the lower end of the straight wall, at y = -0.5, gets 0.25.
            g.Add(position, normal, {s, (position.y - bottom) / height});
        }
    }
    for (std::size_t j = 0; j < last; ++j) {
        for (int i = 0; i < segments; ++i) {
            // Rings differ in length, so their first indices come from starts: with 24 segments,
            // 0, 24, 49 and so on.
            const int a = starts[j] + i, c = starts[j + 1] + i;
            if (j == 0) g.triangles.insert(g.triangles.end(), {c + 1, a, c});        // from the bottom pole
            else if (j + 1 == last) g.triangles.insert(g.triangles.end(), {a, c, a + 1}); // to the top pole
            else g.AddCell(a, a + 1, c, c + 1);
        }
    }
    return g;
}

// 17 rings from pole to pole; j = 8 is the equator at latitude 0.
Geometry MakeSphere() {
    constexpr int kRings = 16, kSegments = 24;
    std::vector<Ring> rings;
    for (int j = 0; j <= kRings; ++j)
        rings.push_back({Mathf::PI * (static_cast<float>(j) / kRings - 0.5f), 0.0f});
    return MakeRevolved(rings, 0.5f, kSegments);
}

// Two half spheres of 9 rings each, shifted down and up by 0.5. Both include latitude 0, so the
// band between those two equal circles becomes the straight wall and needs no code of its own.
Geometry MakeCapsule() {
    constexpr int kCapRings = 8, kSegments = 24;
    constexpr float kRadius = 0.5f, kHalfCylinder = 0.5f; // total height 2
    std::vector<Ring> rings;
    for (int j = 0; j <= kCapRings; ++j)
        rings.push_back({0.5f * Mathf::PI * (static_cast<float>(j) / kCapRings - 1.0f), -kHalfCylinder});
    for (int j = 0; j <= kCapRings; ++j)
        rings.push_back({0.5f * Mathf::PI * static_cast<float>(j) / kCapRings, kHalfCylinder});
    return MakeRevolved(rings, kRadius, kSegments);
}

} // namespace

// Each call builds a new mesh, so changing one primitive does not affect another. An unknown type
// throws before the mesh is allocated.
Mesh* Mesh::CreatePrimitive(PrimitiveType type) {
    Geometry g;
    const char* name = nullptr;
    Vector3 size;
    switch (type) {
        case PrimitiveType::Cube: g = MakeCube(); name = "Cube"; size = {1.0f, 1.0f, 1.0f}; break;
        case PrimitiveType::Sphere: g = MakeSphere(); name = "Sphere"; size = {1.0f, 1.0f, 1.0f}; break;
        case PrimitiveType::Capsule: g = MakeCapsule(); name = "Capsule"; size = {1.0f, 2.0f, 1.0f}; break;
        case PrimitiveType::Plane: g = MakePlane(); name = "Plane"; size = {10.0f, 0.0f, 10.0f}; break;
        case PrimitiveType::Quad: g = MakeQuad(); name = "Quad"; size = {1.0f, 1.0f, 0.0f}; break;
        default:
            throw ArgumentOutOfRangeException("type", "Unknown primitive type " +
                                                          std::to_string(static_cast<int>(type)) + ".");
    }
    auto* mesh = new Mesh(name);
    // The fields are set directly, skipping the index check and the bounds calculation of
    // SetTriangles. A new generator must therefore deliver valid indices and arrays of equal
    // length itself, and its case above must give the right size.
    mesh->_vertices = std::move(g.vertices);
    mesh->_normals = std::move(g.normals);
    mesh->_uv = std::move(g.uv);
    mesh->_subMeshes.assign(1, std::move(g.triangles));
    // The nominal box, free of the rounding of the generated rings.
    mesh->_bounds = Bounds(Vector3::zero(), size);
    return mesh;
}

} // namespace Engine
