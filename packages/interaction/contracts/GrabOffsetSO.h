#pragma once
// A prepared pose of an object in a holder's grab transform (a data asset), made for the object's x
// scale Scale(), which must be positive.
#include <string>

#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "packages/common/transforms/TransformStruct.h"

namespace Verrin::Interaction::GrabOffset {

class GrabOffsetSO : public Engine::Object {
public:
    GrabOffsetSO() = default;
    explicit GrabOffsetSO(std::string name) : Engine::Object(std::move(name)) {}

    Engine::Vector3 Position() const noexcept { return _position; }
    void SetPosition(Engine::Vector3 value) noexcept { _position = value; }
    Engine::Quaternion Rotation() const noexcept { return _rotation; }
    void SetRotation(Engine::Quaternion value) noexcept { _rotation = value; }
    float Scale() const noexcept { return _scale; }
    // ArgumentOutOfRangeException for a scale that is not positive.
    void SetScale(float value);
    // The position and rotation at unit scale.
    Common::TransformStruct Transform() const { return Common::TransformStruct(_position, _rotation); }

private:
    Engine::Vector3 _position = Engine::Vector3::zero();
    Engine::Quaternion _rotation = Engine::Quaternion::identity();
    float _scale = 1.0f;
};

} // namespace Verrin::Interaction::GrabOffset
