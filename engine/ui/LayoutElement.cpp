#include "engine/ui/LayoutElement.h"

#include <cmath>

#include "engine/base/Exceptions.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

LayoutElement::LayoutElement() {
    static const bool registered = (ComponentTypes::Register<LayoutElement>(), true);
    (void)registered;
}

void LayoutElement::SetPreferredWidth(float width) {
    if (!std::isfinite(width)) throw ArgumentException("A preferred width must be finite.", "width");
    _preferredWidth = width;
}

void LayoutElement::SetPreferredHeight(float height) {
    if (!std::isfinite(height)) throw ArgumentException("A preferred height must be finite.", "height");
    _preferredHeight = height;
}

void LayoutElement::OnComponentCreated() {
    if (GetComponent<RectTransform>() == nullptr) sceneObject().AddComponent<RectTransform>();
}

} // namespace Engine
