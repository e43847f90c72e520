/*
 * Checks an ambient probe, stores it and publishes its packed form as global shader vectors, one
 * for each property id.
 */
#include "engine/render/RenderSettings.h"

#include <cmath>

#include "engine/base/Exceptions.h"
#include "engine/render/AmbientProbe.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderPropertySheet.h"

namespace Engine {

void RenderSettings::SetAmbientProbe(const SphericalHarmonicsL2& probe) {
    // The whole probe is checked before the first write, so a rejected one leaves no global half
    // updated.
    for (const auto& channel : probe.coefficients)
        for (float k : channel)
            if (!std::isfinite(k)) throw ArgumentException("An ambient probe's coefficients must be finite.", "value");
    _ambientProbe = probe;
    const auto packed = AmbientProbe::Pack(probe);
    const auto& ids = AmbientProbe::ShaderIds();
    for (std::size_t i = 0; i < ids.size(); ++i) Shader::SetGlobalVector(ids[i], packed[i]);
}

} // namespace Engine
