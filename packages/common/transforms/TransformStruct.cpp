/*
 * Builds a transform value from an engine transform or a matrix, and hashes one. The hash has to
 * agree with operator==, so each float passes through HashFloat before the vector and quaternion
 * hashes mix the bits and GetHashCode joins the three fields.
 */
#include "packages/common/transforms/TransformStruct.h"

#include <bit>
#include <cmath>

#include "engine/scene/Transform.h"
#include "packages/common/transforms/TransformUtil.h"

namespace Verrin::Common {

namespace Detail {

// Raw bits would give +0 and -0 different hashes (0 and 0x80000000) although they compare equal,
// which breaks lookups in hashed containers.
int32_t HashFloat(float value) noexcept {
    if (value == 0.0f) return 0;              // +0 and -0
    if (std::isnan(value)) return 0x7FC00000; // every NaN alike
    return std::bit_cast<int32_t>(value);
}

namespace {
// Left shifts wrap (done unsigned); right shifts are arithmetic.
int32_t ShiftLeft(int32_t value, int bits) noexcept {
    return static_cast<int32_t>(static_cast<uint32_t>(value) << bits);
}
} // namespace

int32_t HashVector(Engine::Vector3 v) noexcept {
    // The shifts make the component's place count: (1, 0, 0) gives 0x3F800000, (0, 1, 0) gives
    // 0xFE000000 and (0, 0, 1) gives 0x0FE00000.
    return HashFloat(v.x) ^ ShiftLeft(HashFloat(v.y), 2) ^ (HashFloat(v.z) >> 2);
}

int32_t HashQuaternion(Engine::Quaternion q) noexcept {
    return HashFloat(q.x) ^ ShiftLeft(HashFloat(q.y), 2) ^ (HashFloat(q.z) >> 2) ^ (HashFloat(q.w) >> 1);
}

} // namespace Detail

TransformStruct::TransformStruct(const Engine::Transform& transform, bool useLocal)
    : _localPosition(useLocal ? transform.localPosition() : transform.position()),
      _localRotation(useLocal ? transform.localRotation() : transform.rotation()),
      _localScale(useLocal ? transform.localScale() : transform.lossyScale()) {}

TransformStruct::TransformStruct(const Engine::Matrix4x4& trsMatrix, bool ignoreScale)
    : _localPosition(TransformUtil::GetPosition(trsMatrix)),
      _localRotation(TransformUtil::GetRotation(trsMatrix)),
      _localScale(ignoreScale ? Engine::Vector3::one() : TransformUtil::GetScale(trsMatrix)) {}

int32_t TransformStruct::GetHashCode() const noexcept {
    // Wrapping 32-bit arithmetic, done unsigned to stay defined.
    uint32_t h = static_cast<uint32_t>(Detail::HashVector(_localPosition)) * 397u;
    h ^= static_cast<uint32_t>(Detail::HashQuaternion(_localRotation));
    // The position is multiplied twice, the rotation once and the scale not at all, so the same
    // vector counts differently as position and as scale.
    h *= 397u;
    h ^= static_cast<uint32_t>(Detail::HashVector(_localScale));
    return static_cast<int32_t>(h);
}

} // namespace Verrin::Common
