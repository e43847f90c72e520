/*
 * Holds the sizes a UI element asks for. Each size setter passes its value through Checked before
 * assigning, so a throw leaves the old size in place, and creation makes sure a RectTransform sits
 * on the same object.
 */
#include "engine/ui/LayoutElement.h"

#include <cmath>

#include "engine/base/Exceptions.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

namespace {
// Negative values pass, since they mean that a size is not set; NaN and both infinities throw.
float Checked(float value, const char* name) {
    if (!std::isfinite(value)) throw ArgumentException(std::string("A layout size (") + name + ") must be finite.", name);
    return value;
}
} // namespace

LayoutElement::LayoutElement() {
    // The static's initializer runs once, at the first construction, so later elements skip the
    // registration.
    static const bool registered = (ComponentTypes::Register<LayoutElement>(), true);
    (void)registered;
}

void LayoutElement::SetMinWidth(float width) { _minWidth = Checked(width, "minWidth"); }
void LayoutElement::SetMinHeight(float height) { _minHeight = Checked(height, "minHeight"); }
void LayoutElement::SetPreferredWidth(float width) { _preferredWidth = Checked(width, "preferredWidth"); }
void LayoutElement::SetPreferredHeight(float height) { _preferredHeight = Checked(height, "preferredHeight"); }
void LayoutElement::SetFlexibleWidth(float width) { _flexibleWidth = Checked(width, "flexibleWidth"); }
void LayoutElement::SetFlexibleHeight(float height) { _flexibleHeight = Checked(height, "flexibleHeight"); }

void LayoutElement::OnComponentCreated() {
    if (GetComponent<RectTransform>() == nullptr) sceneObject().AddComponent<RectTransform>();
}

} // namespace Engine
