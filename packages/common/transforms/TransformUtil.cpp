/*
 * Splits matrices into scale and rotation, and applies the transform math to engine transforms.
 * GetRotation relies on GetScale for the column lengths it divides out. The conversions of an
 * engine child read its values and pass them to EngineLocalToWorld or EngineWorldToLocal, the
 * helpers that the header's templates also use for other child types.
 */
#include "packages/common/transforms/TransformUtil.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Transform.h"

namespace Verrin::Common {

using Engine::Matrix4x4;
using Engine::Quaternion;
using Engine::Vector3;

// A column (0, 3, 4, 0) gives 5. Squaring loses the sign, so a mirrored axis reads as a positive
// scale.
Vector3 TransformUtil::GetScale(const Matrix4x4& m) {
    auto length = [](float a, float b, float c, float d) { return std::sqrt(a * a + b * b + c * c + d * d); };
    return {length(m.m00, m.m10, m.m20, m.m30), length(m.m01, m.m11, m.m21, m.m31),
            length(m.m02, m.m12, m.m22, m.m32)};
}

Quaternion TransformUtil::GetRotation(const Matrix4x4& matrix) {
    // Read as they stand, the entries of a scaled matrix would give a quaternion that is not of unit
    // length, and every point turned by it would be scaled as well.
    Matrix4x4 m = matrix;
    const Vector3 s = GetScale(matrix);
    // The test keeps a collapsed axis from dividing 0 by 0, which would spread NaN into the
    // quaternion.
    if (s.x != 0.0f) { m.m00 /= s.x; m.m10 /= s.x; m.m20 /= s.x; }
    if (s.y != 0.0f) { m.m01 /= s.y; m.m11 /= s.y; m.m21 /= s.y; }
    if (s.z != 0.0f) { m.m02 /= s.z; m.m12 /= s.z; m.m22 /= s.z; }

    // The diagonal gives the size of each component. A quarter turn about z has m00 = m11 = 0 and
    // m22 = 1, so w and z are about 0.707 and x and y are 0. The max stops rounding from putting a
    // negative number under the root.
    const float w = 0.5f * std::sqrt(std::max(0.0f, 1.0f + m.m00 + m.m11 + m.m22));
    float x = 0.5f * std::sqrt(std::max(0.0f, 1.0f + m.m00 - m.m11 - m.m22));
    float y = 0.5f * std::sqrt(std::max(0.0f, 1.0f - m.m00 + m.m11 - m.m22));
    float z = 0.5f * std::sqrt(std::max(0.0f, 1.0f - m.m00 - m.m11 + m.m22));
    // The roots are never negative, so the signs come from the off-diagonal differences, with w
    // kept at 0 or above.
    if (x * (m.m21 - m.m12) < 0.0f) x = -x;
    if (y * (m.m02 - m.m20) < 0.0f) y = -y;
    if (z * (m.m10 - m.m01) < 0.0f) z = -z;
    // A mirrored basis is no rotation at all; normalising still gives a usable one.
    return Quaternion::Normalize({x, y, z, w});
}

Quaternion TransformUtil::TransformRotation(const Engine::Transform& t, Quaternion rotation) {
    return t.rotation() * rotation;
}

Quaternion TransformUtil::InverseTransformRotation(const Engine::Transform& t, Quaternion rotation) {
    return Quaternion::Inverse(t.rotation()) * rotation;
}

TransformStruct TransformUtil::ToStruct(const Engine::Transform& t) { return {t.position(), t.rotation(), t.lossyScale()}; }

TransformStruct TransformUtil::ToStruct(const Engine::Transform& t, bool useLocal) { return TransformStruct(t, useLocal); }

std::shared_ptr<TransformWrapper> TransformUtil::ToWrapper(Engine::Transform& t) {
    return std::make_shared<TransformWrapper>(t);
}

TransformStruct TransformUtil::LocalToWorld(const Engine::Transform& parent, const Engine::Transform& child,
                                            bool ignoreScale) {
    return EngineLocalToWorld(parent, child.position(), child.rotation(), child.localScale(), ignoreScale);
}

TransformStruct TransformUtil::WorldToLocal(const Engine::Transform& parent, const Engine::Transform& child,
                                            bool ignoreScale) {
    return EngineWorldToLocal(parent, child.position(), child.rotation(), child.localScale(), ignoreScale);
}

// ignoreScale affects only the returned scale; the point still goes through the parent's scale.
TransformStruct TransformUtil::EngineLocalToWorld(const Engine::Transform& parent, Vector3 position,
                                                  Quaternion rotation, Vector3 scale, bool ignoreScale) {
    return {parent.TransformPoint(position), parent.rotation() * rotation,
            ignoreScale ? Vector3::zero() : parent.TransformDirection(scale)};
}

TransformStruct TransformUtil::EngineWorldToLocal(const Engine::Transform& parent, Vector3 position,
                                                  Quaternion rotation, Vector3 scale, bool ignoreScale) {
    // Undoes EngineLocalToWorld for the same parent, up to rounding, as long as no axis of the
    // parent has zero scale.
    return {parent.InverseTransformPoint(position), Quaternion::Inverse(parent.rotation()) * rotation,
            ignoreScale ? Vector3::zero() : parent.InverseTransformDirection(scale)};
}

} // namespace Verrin::Common
