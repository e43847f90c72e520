/*
 * Writes the data a rounded-rectangle shader needs into a graphic's vertices, and asks for a
 * rebuild when the fill changes.
 */
#include "packages/ui/widgets/UIRoundedRectangleMeshData.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Exceptions.h"
#include "engine/math/Mathf.h"
#include "engine/scene/ComponentTypes.h"

namespace Verrin::UI {

namespace {
// An x of 10 within 0 to 30 gives 1/3. The extent test avoids dividing by 0 on a flat mesh.
float Normalised(float value, float min, float max) {
    const float extent = max - min;
    return extent > 0.0f ? Engine::Mathf::Clamp01((value - min) / extent) : 0.0f;
}
} // namespace

UIRoundedRectangleMeshData::UIRoundedRectangleMeshData() {
    static const bool registered = (Engine::ComponentTypes::Register<UIRoundedRectangleMeshData>(), true);
    (void)registered;
}

void UIRoundedRectangleMeshData::SetFillAmount(float fill) {
    // Infinity is refused too, not clamped to 1.
    if (!std::isfinite(fill)) throw Engine::ArgumentException("The fill amount must be finite.", "fillAmount");
    _fillAmount = Engine::Mathf::Clamp01(fill);
    // With no graphic the value is simply kept, to be written the next time the mesh is modified.
    if (Engine::Graphic* shown = graphic()) shown->SetVerticesDirty();
}

void UIRoundedRectangleMeshData::ModifyMesh(Engine::VertexHelper& mesh) {
    const int32_t count = mesh.currentVertCount();
    // The origin is inside the bounds, as the shader expects.
    float minX = 0.0f, maxX = 0.0f, minY = 0.0f, maxY = 0.0f;
    Engine::UIVertex vertex;
    // A pass of its own: the bounds must be final before the first vertex can be normalised
    // against them.
    for (int32_t i = 0; i < count; ++i) {
        mesh.PopulateUIVertex(vertex, i);
        minX = std::min(minX, vertex.position.x);
        maxX = std::max(maxX, vertex.position.x);
        minY = std::min(minY, vertex.position.y);
        maxY = std::max(maxY, vertex.position.y);
    }
    for (int32_t i = 0; i < count; ++i) {
        // The whole vertex is read back first, so that writing it keeps its position, colour and
        // the other channels.
        mesh.PopulateUIVertex(vertex, i);
        vertex.uv0.z = Normalised(vertex.position.x, minX, maxX);
        vertex.uv0.w = Normalised(vertex.position.y, minY, maxY);
        vertex.uv1.x = _fillAmount;
        mesh.SetUIVertex(vertex, i);
    }
}

} // namespace Verrin::UI
