#pragma once
// The ambient probe as lit shaders read it: seven vectors under fixed global names, packed from an
// order-2 probe (SphericalHarmonicsL2) so that a shader's
//   dot(A, (n, 1)) + dot(B, (n.x n.y, n.y n.z, n.z^2, n.x n.z)) + C * (n.x^2 - n.y^2)
// per channel equals SphericalHarmonicsL2::Evaluate(n). A renderer with LightProbeUsage::CustomProvided
// takes these vectors from its property block; every other one from the globals RenderSettings sets.
#include <array>
#include <string_view>

#include "engine/math/SphericalHarmonicsL2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace Engine {

class MaterialPropertyBlock;

struct AmbientProbe {
    // Linear red, green, blue; quadratic red, green, blue; the final (x^2 - y^2) term of all three.
    static constexpr std::array<std::string_view, 7> kShaderNames = {"_SHAr", "_SHAg", "_SHAb", "_SHBr",
                                                                     "_SHBg", "_SHBb", "_SHC"};
    // The ids of kShaderNames, looked up once.
    static const std::array<int, 7>& ShaderIds();

    static std::array<Vector4, 7> Pack(const SphericalHarmonicsL2& sh) noexcept;
    // What a shader computes from the packed vectors for unit normal n (alpha 1).
    static Color Evaluate(const std::array<Vector4, 7>& packed, Vector3 n) noexcept;
    // Writes the seven vectors into `block`, each under its name.
    static void SetVectors(const SphericalHarmonicsL2& sh, MaterialPropertyBlock& block);
};

} // namespace Engine
