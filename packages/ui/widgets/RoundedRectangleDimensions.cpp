/*
 * Mirrors the rectangle's size into a shader property block whenever the rectangle reports a
 * change, adding the rectangle component on creation if the object lacks one.
 */
#include "packages/ui/widgets/RoundedRectangleDimensions.h"

#include "engine/math/Vector4.h"
#include "engine/render/Shader.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"

namespace Verrin::UI {

namespace {
const Engine::ShaderPropertyId& DimensionsProperty() {
    // Made once on first use, so the name is not turned into an id at each size change.
    static const Engine::ShaderPropertyId id("_Dimensions");
    return id;
}
} // namespace

RoundedRectangleDimensions::RoundedRectangleDimensions() {
    static const bool registered = (Engine::ComponentTypes::Register<RoundedRectangleDimensions>(), true);
    (void)registered;
}

// Only the bases are copied. The block stays empty, so the copy reports null until its own
// rectangle changes.
RoundedRectangleDimensions::RoundedRectangleDimensions(const RoundedRectangleDimensions& other)
    : Engine::Behaviour(other), Engine::IRectDimensionsListener(other) {}

void RoundedRectangleDimensions::OnComponentCreated() {
    if (GetComponent<Engine::RectTransform>() == nullptr) sceneObject().AddComponent<Engine::RectTransform>();
}

void RoundedRectangleDimensions::OnRectTransformDimensionsChange() {
    const Engine::RectTransform* rect = GetComponent<Engine::RectTransform>();
    if (rect == nullptr) return;
    // Later changes overwrite the vector in the same block, so a pointer handed out earlier stays
    // valid.
    if (!_propertyBlock) _propertyBlock.emplace();
    const Engine::Rect size = rect->rect();
    _propertyBlock->SetVector(DimensionsProperty(), Engine::Vector4(size.width(), size.height(), 0.0f, 0.0f));
}

} // namespace Verrin::UI
