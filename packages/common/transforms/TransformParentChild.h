#pragma once
// A child's local position, rotation and scale kept against any parent transform: world members are
// computed through the parent (scale as parent scale (x) child scale), local members are the child's
// own. The parent is not owned and can be replaced at any time; while there is none, IsNull and the
// world and direction members raise NullReferenceException and the local members still work.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "packages/common/transforms/ITransform.h"
#include "packages/common/transforms/TransformStruct.h"

namespace Verrin::Common {

class TransformParentChild final : public ITransform {
public:
    // The child all zeros (rotation (0, 0, 0, 0), scale (0, 0, 0)) and no parent.
    TransformParentChild() = default;
    // The child at the identity under parent.
    explicit TransformParentChild(const ITransform* parent) : _child(TransformStruct::Identity()), _parent(parent) {}

    // The child's local values, to change in place.
    TransformStruct& Child() noexcept { return _child; }
    const TransformStruct& Child() const noexcept { return _child; }
    const ITransform* Parent() const noexcept { return _parent; }
    void SetParent(const ITransform* parent) noexcept { _parent = parent; }

    bool IsNull() const override { return RequireParent().IsNull(); }

    Engine::Vector3 position() const override;
    void SetPosition(Engine::Vector3 value) override;
    Engine::Quaternion rotation() const override;
    void SetRotation(Engine::Quaternion value) override;
    Engine::Vector3 scale() const override;

    Engine::Vector3 localPosition() const override { return _child.localPosition(); }
    void SetLocalPosition(Engine::Vector3 value) override { _child.SetLocalPosition(value); }
    Engine::Quaternion localRotation() const override { return _child.localRotation(); }
    void SetLocalRotation(Engine::Quaternion value) override { _child.SetLocalRotation(value); }
    Engine::Vector3 localScale() const override { return _child.localScale(); }
    void SetLocalScale(Engine::Vector3 value) override { _child.SetLocalScale(value); }

private:
    const ITransform& RequireParent() const;

    TransformStruct _child;
    const ITransform* _parent = nullptr;
};

} // namespace Verrin::Common
