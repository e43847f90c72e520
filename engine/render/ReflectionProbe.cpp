/*
 * Registers the type when the first probe is constructed, and keeps the intensity finite and
 * non-negative.
 */
#include "engine/render/ReflectionProbe.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Exceptions.h"
#include "engine/scene/ComponentTypes.h"

namespace Engine {

ReflectionProbe::ReflectionProbe() {
    static const bool registered = (ComponentTypes::Register<ReflectionProbe>(), true);
    (void)registered;
}

void ReflectionProbe::SetIntensity(float intensity) {
    // Comes before the clamp, which would keep infinity and turn NaN into 0.
    if (!std::isfinite(intensity))
        throw ArgumentException("A reflection probe's intensity must be a finite number.", "intensity");
    _intensity = std::max(0.0f, intensity);
}

} // namespace Engine
