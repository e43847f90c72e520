/*
 * Keeps a light's settings within their ranges and flattens a light into the values rendering
 * reads. The setters refuse bad input before they store anything, so a throw leaves the light
 * unchanged. VisibleLight::From copies the settings at the moment of the call, and later changes
 * to the light do not reach the copy.
 */
#include "engine/render/Light.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/math/Mathf.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Transform.h"

namespace Engine {

namespace {
void CheckFinite(float value, const char* what, const char* paramName) {
    if (!std::isfinite(value))
        throw ArgumentException(std::string("A light's ") + what + " must be a finite number.", paramName);
}
} // namespace

Light::Light() {
    // The static's initialiser runs for the first light constructed and is skipped for later ones;
    // the comma expression only supplies a value to store.
    static const bool registered = (ComponentTypes::Register<Light>(), true);
    (void)registered;
}

void Light::SetIntensity(float intensity) {
    // Has to come before the clamp: std::max(0.0f, NaN) yields 0, which would hide the bad value.
    CheckFinite(intensity, "intensity", "intensity");
    _intensity = std::max(0.0f, intensity);
}

void Light::SetColor(Color color) {
    if (!std::isfinite(color.r) || !std::isfinite(color.g) || !std::isfinite(color.b) || !std::isfinite(color.a))
        throw ArgumentException("A light's colour must have finite channels.", "color");
    _color = color;
}

void Light::SetRange(float range) {
    CheckFinite(range, "range", "range");
    _range = std::max(0.0f, range);
}

void Light::SetSpotAngle(float degrees) {
    CheckFinite(degrees, "spot angle", "degrees");
    _spotAngle = Mathf::Clamp(degrees, MinSpotAngle, MaxSpotAngle);
    // Keeps the inner angle within the outer one. Narrowing from 60 to 30 pulls an inner angle of
    // 40 down to 30, and widening again leaves it at 30.
    _innerSpotAngle = std::min(_innerSpotAngle, _spotAngle);
}

void Light::SetInnerSpotAngle(float degrees) {
    CheckFinite(degrees, "inner spot angle", "degrees");
    // Limited by the current outer angle, so to widen both, set the outer one first.
    _innerSpotAngle = Mathf::Clamp(degrees, 0.0f, _spotAngle);
}

void Light::SetBakingOutput(const LightBakingOutput& output) {
    if (output.occlusionMaskChannel < -1 || output.occlusionMaskChannel > 3)
        throw ArgumentOutOfRangeException("occlusionMaskChannel", "An occlusion channel is -1 (none) or 0..3.");
    _bakingOutput = output;
}

VisibleLight VisibleLight::From(const Light& light) {
    VisibleLight v;
    v.lightType = light.type();
    const Color c = light.color();
    const float i = light.intensity();
    // Intensity scales the colour but not alpha: (0.5, 1, 0.25, 1) at intensity 2 becomes (1, 2,
    // 0.5, 1), so channels may exceed 1.
    v.finalColor = Color(c.r * i, c.g * i, c.b * i, c.a);
    v.localToWorldMatrix = light.transform().localToWorldMatrix();
    v.range = light.range();
    v.spotAngle = light.spotAngle();
    v.light = Handle<Light>(const_cast<Light*>(&light));
    return v;
}

} // namespace Engine
