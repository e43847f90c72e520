/*
 * Builds and caches the mesh of a UI element. A change only marks the graphic dirty; the late
 * update or a read through mesh() then calls Rebuild, which records the rectangle, populates the
 * mesh and passes it through the modifiers. The recorded rectangle serves both as the quad's shape
 * and as the value later compared to notice a resize.
 */
#include "engine/ui/Graphic.h"

#include <cmath>
#include <exception>
#include <string>
#include <utility>

#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void VertexHelper::PopulateUIVertex(UIVertex& vertex, int32_t index) const {
    if (index < 0 || index >= currentVertCount())
        throw ArgumentOutOfRangeException("index", "There is no vertex " + std::to_string(index) + " in the mesh.");
    vertex = _vertices[static_cast<std::size_t>(index)];
}

void VertexHelper::SetUIVertex(const UIVertex& vertex, int32_t index) {
    if (index < 0 || index >= currentVertCount())
        throw ArgumentOutOfRangeException("index", "There is no vertex " + std::to_string(index) + " in the mesh.");
    _vertices[static_cast<std::size_t>(index)] = vertex;
}

// All three indices are checked before any is stored, so a refused triangle leaves the index list
// unchanged. The vertices must therefore be added first.
void VertexHelper::AddTriangle(int32_t a, int32_t b, int32_t c) {
    for (int32_t i : {a, b, c})
        if (i < 0 || i >= currentVertCount())
            throw ArgumentOutOfRangeException("index", "A triangle names vertex " + std::to_string(i) + ", which is not in the mesh.");
    _indices.insert(_indices.end(), {a, b, c});
}

void VertexHelper::Clear() noexcept {
    _vertices.clear();
    _indices.clear();
}

Graphic::Graphic() {
    static const bool registered = (ComponentTypes::Register<Graphic>(), true);
    (void)registered;
}

// Copies only the settings. The copy starts dirty with an empty mesh and a rebuild count of 0, so
// it builds its own mesh.
Graphic::Graphic(const Graphic& other)
    : SceneComponent(other), _color(other._color), _raycastTarget(other._raycastTarget) {}

void Graphic::OnComponentCreated() {
    if (GetComponent<RectTransform>() == nullptr) sceneObject().AddComponent<RectTransform>();
}

RectTransform& Graphic::rectTransform() const {
    RectTransform* rect = GetComponent<RectTransform>();
    if (rect == nullptr) throw NullReferenceException("The graphic '" + sceneObject().name() + "' has no rectangle.");
    return *rect;
}

void Graphic::SetColor(Color color) {
    if (!std::isfinite(color.r) || !std::isfinite(color.g) || !std::isfinite(color.b) || !std::isfinite(color.a))
        throw ArgumentException("A graphic's colour must have finite channels.", "color");
    // Setting the same colour again costs no rebuild.
    if (color == _color) return;
    _color = color;
    SetVerticesDirty();
}

bool Graphic::verticesDirty() const {
    if (_dirty) return true;
    const RectTransform* rect = GetComponent<RectTransform>();
    // Catches a resize that nobody reported, by comparing with the rectangle of the last build.
    return rect != nullptr && !(rect->rect() == _builtRect);
}

const VertexHelper& Graphic::mesh() {
    if (verticesDirty()) Rebuild();
    return _mesh;
}

void Graphic::OnPopulateMesh(VertexHelper& mesh) {
    // A rectangle spanning x -50..50 and y -25..25 gives (-50, -25), (-50, 25), (50, 25) and (50,
    // -25). The two triangles share the diagonal from corner 0 to corner 2.
    const Rect r = _builtRect;
    const Vector3 corners[4] = {{r.xMin(), r.yMin(), 0.0f}, {r.xMin(), r.yMax(), 0.0f}, {r.xMax(), r.yMax(), 0.0f}, {r.xMax(), r.yMin(), 0.0f}};
    const Vector4 uvs[4] = {{0, 0, 0, 0}, {0, 1, 0, 0}, {1, 1, 0, 0}, {1, 0, 0, 0}};
    for (int i = 0; i < 4; ++i) mesh.AddVert(UIVertex{corners[i], _color, uvs[i], Vector4()});
    mesh.AddTriangle(0, 1, 2);
    mesh.AddTriangle(2, 3, 0);
}

void Graphic::Rebuild() {
    const RectTransform* rect = GetComponent<RectTransform>();
    _builtRect = rect == nullptr ? Rect() : rect->rect();
    // Cleared before the mesh is populated, so a SetVerticesDirty made during the build survives
    // and causes another one.
    _dirty = false;
    ++_rebuilds;
    _mesh.Clear();
    OnPopulateMesh(_mesh);
    std::vector<IMeshModifier*> modifiers;
    GetComponents(modifiers);
    for (IMeshModifier* modifier : modifiers) {
        // A modifier that is not a Behaviour has no enabled state and always runs.
        if (const auto* behaviour = dynamic_cast<const Behaviour*>(modifier); behaviour != nullptr && !behaviour->isActiveAndEnabled())
            continue;
        // A modifier may throw halfway through its edits; this copy restores the mesh it was
        // given, and the next modifier continues from there.
        VertexHelper before = _mesh;
        try {
            modifier->ModifyMesh(_mesh);
        } catch (const std::exception& e) {
            _mesh = std::move(before);
            Log::Exception(e, this);
        }
    }
}

void Graphic::LateUpdate() {
    if (verticesDirty()) Rebuild();
}

Graphic* BaseMeshEffect::graphic() const { return GetComponent<Graphic>(); }

// Only marks the mesh; the effect's enabled state is read when the rebuild runs.
void BaseMeshEffect::OnComponentEnable() {
    if (Graphic* g = graphic()) g->SetVerticesDirty();
}

void BaseMeshEffect::OnComponentDisable() {
    if (Graphic* g = graphic()) g->SetVerticesDirty();
}

} // namespace Engine
