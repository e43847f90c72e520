#pragma once
// A transform value with its own parent reference (not owned): local values in the fields, world
// values through the parent. Its world scale is the local scale turned by the parent's rotation like a
// direction, not multiplied by the parent's scale. The parent type defaults to the shared contract;
// a concrete parent type binds the math to it. World members raise NullReferenceException while
// there is no parent.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "engine/base/Exceptions.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "packages/common/transforms/ITransform.h"
#include "packages/common/transforms/TransformStruct.h"
#include "packages/common/transforms/TransformUtil.h"

namespace Engine {
class Transform;
}

namespace Verrin::Common {

template <ReadableTransform TParent = ITransform>
struct ParentedTransformStruct : TransformValueDefaults<ParentedTransformStruct<TParent>> {
    constexpr ParentedTransformStruct() = default;
    ParentedTransformStruct(Engine::Vector3 position, Engine::Quaternion rotation, const TParent* parent)
        : _parent(parent), _values(position, rotation) {}
    ParentedTransformStruct(Engine::Vector3 position, Engine::Quaternion rotation, Engine::Vector3 scale,
                            const TParent* parent)
        : _parent(parent), _values(position, rotation, scale) {}
    // The engine transform's local position, rotation and scale.
    ParentedTransformStruct(const Engine::Transform& transform, const TParent* parent)
        : _parent(parent), _values(transform, true) {}
    // As the TransformStruct matrix constructor.
    ParentedTransformStruct(const Engine::Matrix4x4& matrix, const TParent* parent, bool ignoreScale = false)
        : _parent(parent), _values(matrix, ignoreScale) {}

    constexpr bool IsNull() const noexcept { return false; }

    Engine::Vector3 localPosition() const noexcept { return _values.localPosition(); }
    void SetLocalPosition(Engine::Vector3 value) noexcept { _values.SetLocalPosition(value); }
    Engine::Quaternion localRotation() const noexcept { return _values.localRotation(); }
    void SetLocalRotation(Engine::Quaternion value) noexcept { _values.SetLocalRotation(value); }
    Engine::Vector3 localScale() const noexcept { return _values.localScale(); }
    void SetLocalScale(Engine::Vector3 value) noexcept { _values.SetLocalScale(value); }

    Engine::Vector3 position() const { return TransformUtil::TransformPoint(RequireParent(), localPosition(), true); }
    void SetPosition(Engine::Vector3 value) {
        SetLocalPosition(TransformUtil::InverseTransformPoint(RequireParent(), value, true));
    }
    Engine::Quaternion rotation() const { return RequireParent().rotation() * localRotation(); }
    void SetRotation(Engine::Quaternion value) {
        SetLocalRotation(Engine::Quaternion::Inverse(RequireParent().rotation()) * value);
    }
    Engine::Vector3 scale() const { return TransformUtil::TransformDirection(RequireParent(), localScale()); }

    // The translation-rotation-scale matrix of the world values; setting one moves, turns and scales
    // this value to match it (world position and rotation, local scale).
    Engine::Matrix4x4 matrix() const { return TransformUtil::ToMatrix(*this); }
    void SetMatrix(const Engine::Matrix4x4& value) { TransformUtil::FromMatrix(*this, value); }

    // As TransformStruct, and the parents equal: the same object, both absent, or equal by the parent
    // type's own equality where it has one.
    friend bool operator==(const ParentedTransformStruct& a, const ParentedTransformStruct& b) {
        return a._values == b._values && ParentsEqual(a._parent, b._parent);
    }
    // Against any transform's local values; the parent takes no part.
    template <ReadableTransform T>
    bool Equals(const T& other) const {
        return _values.Equals(other);
    }
    bool Equals(const ITransform* other) const { return _values.Equals(other); }

    // As TransformStruct; the parent takes no part.
    int32_t GetHashCode() const noexcept { return _values.GetHashCode(); }

private:
    const TParent& RequireParent() const {
        if (_parent == nullptr) throw Engine::NullReferenceException("The ParentedTransformStruct has no parent.");
        return *_parent;
    }
    static bool ParentsEqual(const TParent* a, const TParent* b) {
        if (a == b) return true;
        if (a == nullptr || b == nullptr) return false;
        if constexpr (std::equality_comparable<TParent>) {
            return *a == *b;
        } else {
            return false;
        }
    }

    const TParent* _parent = nullptr;
    TransformStruct _values;
};

} // namespace Verrin::Common

template <class TParent>
struct std::hash<Verrin::Common::ParentedTransformStruct<TParent>> {
    std::size_t operator()(const Verrin::Common::ParentedTransformStruct<TParent>& t) const noexcept {
        return static_cast<std::size_t>(static_cast<uint32_t>(t.GetHashCode()));
    }
};
