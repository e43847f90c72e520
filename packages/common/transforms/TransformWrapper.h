#pragma once
// The transform contract over one engine scene transform, which the scene owns. The wrapper keeps a
// handle, so once the scene object is destroyed IsNull() turns true and every member except IsNull,
// RealTransform and up raises NullReferenceException(REAL_TRANSFORM_IS_NULL) without changing
// anything. up goes straight to the engine transform and so fails with the engine's own error.
#include "engine/core/Handle.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"
#include "packages/common/transforms/ITransform.h"

namespace Verrin::Common {

class TransformWrapper : public ITransform {
public:
    static constexpr const char* REAL_TRANSFORM_IS_NULL = "The real Transform in TransformWrapper is null.";

    TransformWrapper() = default;
    explicit TransformWrapper(Engine::Transform* realTransform) : _realTransform(realTransform) {}
    explicit TransformWrapper(Engine::Transform& realTransform) : _realTransform(&realTransform) {}

    // Null once the engine transform is gone; a dead handle is kept until it is replaced.
    const Engine::Handle<Engine::Transform>& RealTransform() const noexcept { return _realTransform; }
    void SetRealTransform(Engine::Transform* value) noexcept { _realTransform = value; }

    bool IsNull() const final { return _realTransform.IsNull(); }

    Engine::Vector3 position() const final { return Real().position(); }
    void SetPosition(Engine::Vector3 value) final { Real().SetPosition(value); }
    Engine::Quaternion rotation() const final { return Real().rotation(); }
    void SetRotation(Engine::Quaternion value) final { Real().SetRotation(value); }
    Engine::Vector3 scale() const final { return Real().lossyScale(); }

    Engine::Vector3 localPosition() const override { return Real().localPosition(); }
    void SetLocalPosition(Engine::Vector3 value) override { Real().SetLocalPosition(value); }
    Engine::Quaternion localRotation() const override { return Real().localRotation(); }
    void SetLocalRotation(Engine::Quaternion value) override { Real().SetLocalRotation(value); }
    Engine::Vector3 localScale() const final { return Real().localScale(); }
    void SetLocalScale(Engine::Vector3 value) final { Real().SetLocalScale(value); }

    Engine::Vector3 right() const final { return Real().right(); }
    void SetRight(Engine::Vector3 value) final { Real().SetRight(value); }
    Engine::Vector3 up() const final { return _realTransform->up(); }
    void SetUp(Engine::Vector3 value) final { _realTransform->SetUp(value); }
    Engine::Vector3 forward() const final { return Real().forward(); }
    void SetForward(Engine::Vector3 value) final { Real().SetForward(value); }
    // Through rotation(), which checks the engine transform first.
    Engine::Vector3 left() const final { return ITransform::left(); }
    void SetLeft(Engine::Vector3 value) final { ITransform::SetLeft(value); }
    Engine::Vector3 down() const final { return ITransform::down(); }
    void SetDown(Engine::Vector3 value) final { ITransform::SetDown(value); }
    Engine::Vector3 back() const final { return ITransform::back(); }
    void SetBack(Engine::Vector3 value) final { ITransform::SetBack(value); }

private:
    // The engine transform, or the wrapper's own error when it is absent or destroyed.
    Engine::Transform& Real() const;

    Engine::Handle<Engine::Transform> _realTransform;
};

} // namespace Verrin::Common
