#pragma once
// A shared, mutable transform without a parent: world and local members read and write the same
// three values.
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "packages/common/transforms/ITransform.h"

namespace Engine {
class Transform;
}

namespace Verrin::Common {

class TransformClass final : public ITransform {
public:
    // At the identity: position (0, 0, 0), identity rotation, scale (1, 1, 1).
    TransformClass() = default;
    TransformClass(Engine::Vector3 position, Engine::Quaternion rotation)
        : _position(position), _rotation(rotation) {}
    TransformClass(Engine::Vector3 position, Engine::Quaternion rotation, Engine::Vector3 scale)
        : _position(position), _rotation(rotation), _scale(scale) {}
    // useLocal: the engine transform's local values; otherwise its world position and rotation and its
    // lossy world scale.
    explicit TransformClass(const Engine::Transform& transform, bool useLocal = false);
    // The other's world position, rotation and scale.
    explicit TransformClass(const ITransform& otherTransform)
        : _position(otherTransform.position()), _rotation(otherTransform.rotation()), _scale(otherTransform.scale()) {}
    // Decomposed with TransformUtil::GetPosition, GetRotation and (unless ignoreScale) GetScale.
    explicit TransformClass(const Engine::Matrix4x4& trsMatrix, bool ignoreScale = false);

    TransformClass(const TransformClass&) = default;
    TransformClass& operator=(const TransformClass&) = default;

    // A new transform at the identity on every call; callers may change it freely.
    static TransformClass Identity() { return TransformClass(); }

    Engine::Vector3 position() const override { return _position; }
    void SetPosition(Engine::Vector3 value) override { _position = value; }
    Engine::Quaternion rotation() const override { return _rotation; }
    void SetRotation(Engine::Quaternion value) override { _rotation = value; }
    Engine::Vector3 scale() const override { return _scale; }

    Engine::Vector3 localPosition() const override { return _position; }
    void SetLocalPosition(Engine::Vector3 value) override { _position = value; }
    Engine::Quaternion localRotation() const override { return _rotation; }
    void SetLocalRotation(Engine::Quaternion value) override { _rotation = value; }
    Engine::Vector3 localScale() const override { return _scale; }
    void SetLocalScale(Engine::Vector3 value) override { _scale = value; }

    Engine::Vector3 right() const override { return _rotation * Engine::Vector3::right(); }
    Engine::Vector3 up() const override { return _rotation * Engine::Vector3::up(); }
    Engine::Vector3 forward() const override { return _rotation * Engine::Vector3::forward(); }

private:
    Engine::Vector3 _position = Engine::Vector3::zero();
    Engine::Quaternion _rotation = Engine::Quaternion::identity();
    Engine::Vector3 _scale = Engine::Vector3::one();
};

} // namespace Verrin::Common
