#pragma once
// Position, rotation and scale of a scene object and its place in the hierarchy. Every scene object has
// exactly one; it cannot be destroyed on its own. World values are computed from the parent chain:
// position, rotation and scale are world space, the local* values parent-relative.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace Engine {

enum class Space { World = 0, Self = 1 };

class Transform final : public Component {
public:
    // Local pose.
    Vector3 localPosition() const noexcept { return _localPosition; }
    void SetLocalPosition(Vector3 value);
    Quaternion localRotation() const noexcept { return _localRotation; }
    void SetLocalRotation(Quaternion value);
    Vector3 localScale() const noexcept { return _localScale; }
    void SetLocalScale(Vector3 value);
    Vector3 localEulerAngles() const { return _localRotation.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
    void SetLocalPositionAndRotation(Vector3 position, Quaternion rotation);

    // World pose.
    Vector3 position() const;
    void SetPosition(Vector3 value);
    Quaternion rotation() const;
    void SetRotation(Quaternion value);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    void SetPositionAndRotation(Vector3 position, Quaternion rotation);
    void GetPositionAndRotation(Vector3& position, Quaternion& rotation) const;
    // The world scale as a vector: exact without skew, an approximation under rotated non-uniform scales.
    Vector3 lossyScale() const;

    // Axes in world space; setting one turns the object so that the axis points that way.
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    Vector3 forward() const { return rotation() * Vector3::forward(); }
    void SetRight(Vector3 value) { SetRotation(Quaternion::FromToRotation(Vector3::right(), value)); }
    void SetUp(Vector3 value) { SetRotation(Quaternion::FromToRotation(Vector3::up(), value)); }
    void SetForward(Vector3 value) { SetRotation(Quaternion::LookRotation(value)); }

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const;

    // Points get position, rotation and scale; directions only rotation; vectors rotation and scale.
    Vector3 TransformPoint(Vector3 point) const;
    Vector3 InverseTransformPoint(Vector3 point) const;
    Vector3 TransformDirection(Vector3 direction) const { return rotation() * direction; }
    Vector3 InverseTransformDirection(Vector3 direction) const;
    Vector3 TransformVector(Vector3 vector) const;
    Vector3 InverseTransformVector(Vector3 vector) const;

    void Translate(Vector3 translation, Space relativeTo = Space::Self);
    void Rotate(Vector3 eulers, Space relativeTo = Space::Self);
    void Rotate(Vector3 axis, float angle, Space relativeTo = Space::Self);
    void RotateAround(Vector3 point, Vector3 axis, float angle);
    // Turns forward towards the target (nothing when the target is at the position).
    void LookAt(Vector3 worldPosition, Vector3 worldUp = Vector3::up());
    void LookAt(const Transform& target, Vector3 worldUp = Vector3::up()) { LookAt(target.position(), worldUp); }

    // Hierarchy ----------------------------------------------------------------------------------------
    Transform* parent() const noexcept;
    Transform& root() noexcept;
    std::size_t childCount() const noexcept;
    Transform& GetChild(std::size_t index) const;
    // A descendant by name, or by a path of names separated by '/'; null when there is none.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const noexcept;

    // Re-parents (null: to the root of the object's scene). With worldPositionStays the world position,
    // rotation and (as far as it can be kept) scale stay the same; otherwise the local values do. Moving
    // under an object of another scene moves the object into that scene. Throws InvalidOperationException
    // when the new parent is this transform or one of its descendants, or belongs to another template.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    void DetachChildren();

    std::size_t GetSiblingIndex() const noexcept;
    void SetSiblingIndex(std::size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // Set by every change of the local pose (not by a parent's change); cleared only by the caller.
    bool hasChanged() const noexcept { return _hasChanged; }
    void SetHasChanged(bool value) noexcept { _hasChanged = value; }

    // Engine bookkeeping for systems that mirror transforms (physics): every local-pose, parent or layer
    // change stamps the transform with the next value of one global clock, so a mirror can skip what has
    // not changed since it last looked. Unlike hasChanged, nobody clears it.
    uint64_t changeStamp() const noexcept { return _changeStamp; }
    static uint64_t changeClock() noexcept { return s_changeClock; }
    void StampChange() noexcept { _changeStamp = ++s_changeClock; }

    Transform() = default;

protected:
    bool CanDestroy() const override;

private:
    friend class SceneObject;
    friend struct Detail::SceneObjectCloner;

    void Touch() noexcept {
        _hasChanged = true;
        StampChange();
    }
    // World rotation-and-scale as a 3x3 (in a 4x4 without translation).
    Matrix4x4 worldRotationScale() const;

    Vector3 _localPosition = Vector3::zero();
    Quaternion _localRotation = Quaternion::identity();
    Vector3 _localScale = Vector3::one();
    bool _hasChanged = true;
    uint64_t _changeStamp = ++s_changeClock;
    inline static uint64_t s_changeClock = 0;
};

} // namespace Engine
