#pragma once
// A transform as a plain value without a parent: copied, compared and hashed. World and local members
// read and write the same three fields. A value made with {} is all zeros (rotation (0, 0, 0, 0),
// scale (0, 0, 0)); Identity() is the identity.
#include <cstddef>
#include <cstdint>
#include <functional>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Pose.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "packages/common/transforms/ITransform.h"

namespace Engine {
class Transform;
}

namespace Verrin::Common {

namespace Detail {
// Float hash under which +0 and -0 (equal) and every NaN (equal under identity equality) agree.
int32_t HashFloat(float value) noexcept;
int32_t HashVector(Engine::Vector3 v) noexcept;
int32_t HashQuaternion(Engine::Quaternion q) noexcept;
// Identity equality: as ==, except that NaN equals NaN.
constexpr bool IdentityEquals(float a, float b) noexcept { return a == b || (a != a && b != b); }
} // namespace Detail

struct TransformStruct : TransformValueDefaults<TransformStruct> {
    constexpr TransformStruct() = default;
    constexpr TransformStruct(Engine::Vector3 position, Engine::Quaternion rotation)
        : _localPosition(position), _localRotation(rotation), _localScale(Engine::Vector3::one()) {}
    constexpr TransformStruct(Engine::Vector3 position, Engine::Quaternion rotation, Engine::Vector3 scale)
        : _localPosition(position), _localRotation(rotation), _localScale(scale) {}
    // useLocal: the engine transform's local values; otherwise its world position and rotation and its
    // lossy world scale.
    explicit TransformStruct(const Engine::Transform& transform, bool useLocal = false);
    // Decomposed with TransformUtil::GetPosition, GetRotation and (unless ignoreScale) GetScale.
    explicit TransformStruct(const Engine::Matrix4x4& trsMatrix, bool ignoreScale = false);

    // The position and rotation as the engine's pose; the scale is dropped.
    constexpr operator Engine::Pose() const { return {_localPosition, _localRotation}; }

    static constexpr TransformStruct Identity() {
        return {Engine::Vector3::zero(), Engine::Quaternion::identity(), Engine::Vector3::one()};
    }

    // Any transform's world position and rotation and its local scale, read from its own type.
    template <ReadableTransform T>
    static TransformStruct Copy(const T& transform) {
        return {transform.position(), transform.rotation(), transform.localScale()};
    }

    Engine::Vector3 localPosition() const noexcept { return _localPosition; }
    void SetLocalPosition(Engine::Vector3 value) noexcept { _localPosition = value; }
    Engine::Quaternion localRotation() const noexcept { return _localRotation; }
    void SetLocalRotation(Engine::Quaternion value) noexcept { _localRotation = value; }
    Engine::Vector3 localScale() const noexcept { return _localScale; }
    void SetLocalScale(Engine::Vector3 value) noexcept { _localScale = value; }

    // Against another value: positions and scales exactly (NaN never equal, +0 equals -0), rotations
    // by identity equality (NaN equals NaN).
    friend constexpr bool operator==(const TransformStruct& a, const TransformStruct& b) noexcept {
        return a.EqualsValues(b._localPosition, b._localRotation, b._localScale);
    }
    // Against any transform, by its local values and whatever its type.
    template <ReadableTransform T>
    bool Equals(const T& other) const {
        return EqualsValues(other.localPosition(), other.localRotation(), other.localScale());
    }
    // False when there is no other transform.
    bool Equals(const ITransform* other) const { return other != nullptr && Equals(*other); }

    int32_t GetHashCode() const noexcept;

private:
    constexpr bool EqualsValues(Engine::Vector3 p, Engine::Quaternion r, Engine::Vector3 s) const noexcept {
        return _localPosition.ExactlyEquals(p) && Detail::IdentityEquals(_localRotation.x, r.x) &&
               Detail::IdentityEquals(_localRotation.y, r.y) && Detail::IdentityEquals(_localRotation.z, r.z) &&
               Detail::IdentityEquals(_localRotation.w, r.w) && _localScale.ExactlyEquals(s);
    }

    Engine::Vector3 _localPosition;
    Engine::Quaternion _localRotation;
    Engine::Vector3 _localScale;
};

} // namespace Verrin::Common

template <>
struct std::hash<Verrin::Common::TransformStruct> {
    std::size_t operator()(const Verrin::Common::TransformStruct& t) const noexcept {
        return static_cast<std::size_t>(static_cast<uint32_t>(t.GetHashCode()));
    }
};
