#include "engine/render/AmbientProbe.h"

#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Shader.h"

namespace Engine {

const std::array<int, 7>& AmbientProbe::ShaderIds() {
    static const std::array<int, 7> ids = [] {
        std::array<int, 7> out{};
        for (std::size_t i = 0; i < out.size(); ++i) out[i] = Shader::PropertyToID(kShaderNames[i]);
        return out;
    }();
    return ids;
}

std::array<Vector4, 7> AmbientProbe::Pack(const SphericalHarmonicsL2& sh) noexcept {
    std::array<Vector4, 7> out{};
    for (int c = 0; c < 3; ++c) {
        const float* k = sh.coefficients[c];
        out[c] = Vector4(k[3], k[1], k[2], k[0] - k[6]);
        out[3 + c] = Vector4(k[4], k[5], 3.0f * k[6], k[7]);
    }
    out[6] = Vector4(sh.coefficients[0][8], sh.coefficients[1][8], sh.coefficients[2][8], 1.0f);
    return out;
}

Color AmbientProbe::Evaluate(const std::array<Vector4, 7>& p, Vector3 n) noexcept {
    const Vector4 linear(n.x, n.y, n.z, 1.0f);
    const Vector4 quadratic(n.x * n.y, n.y * n.z, n.z * n.z, n.x * n.z);
    const float last = n.x * n.x - n.y * n.y;
    const float c[3] = {p[6].x, p[6].y, p[6].z};
    float out[3];
    for (int i = 0; i < 3; ++i) out[i] = Vector4::Dot(p[i], linear) + Vector4::Dot(p[3 + i], quadratic) + c[i] * last;
    return Color(out[0], out[1], out[2], 1.0f);
}

void AmbientProbe::SetVectors(const SphericalHarmonicsL2& sh, MaterialPropertyBlock& block) {
    const auto packed = Pack(sh);
    const auto& ids = ShaderIds();
    for (std::size_t i = 0; i < ids.size(); ++i) block.SetVector(ids[i], packed[i]);
}

} // namespace Engine
