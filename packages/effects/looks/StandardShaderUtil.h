#pragma once
// Switches a material of the standard shader between its four blend modes: the "RenderType" tag, the
// blend factors, depth writing, the three alpha keywords and the render queue, set together. A value
// outside the four changes nothing.
#include <cstdint>

namespace Engine {
class Material;
}

namespace Verrin::Effects {

enum class StandardBlendMode : int32_t { Opaque = 0, Cutout = 1, Fade = 2, Transparent = 3 };

class StandardShaderUtil {
public:
    StandardShaderUtil() = delete;
    static void SetStandardShaderBlendMode(Engine::Material& material, StandardBlendMode blendMode);
};

} // namespace Verrin::Effects
