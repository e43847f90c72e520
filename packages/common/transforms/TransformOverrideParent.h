#pragma once
// An existing transform presented as the child of another one: its world members are its own, its
// local position and rotation are re-expressed relative to the override parent (the user rig keeps its
// head and hands this way, relative to the rig instead of their scene parents). While the override
// parent IsNull the local members fall back to the presented transform's own. The local scale is
// always the presented transform's own. Neither transform is owned.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "packages/common/transforms/ITransform.h"

namespace Verrin::Common {

class TransformOverrideParent final : public ITransform {
public:
    TransformOverrideParent(ITransform& transform, const ITransform& overrideParent)
        : _transform(&transform), _overrideParent(&overrideParent) {}

    bool IsNull() const override { return _transform->IsNull(); }

    Engine::Vector3 position() const override { return _transform->position(); }
    void SetPosition(Engine::Vector3 value) override { _transform->SetPosition(value); }
    Engine::Quaternion rotation() const override { return _transform->rotation(); }
    void SetRotation(Engine::Quaternion value) override { _transform->SetRotation(value); }
    Engine::Vector3 scale() const override { return _transform->scale(); }

    Engine::Vector3 localPosition() const override;
    void SetLocalPosition(Engine::Vector3 value) override;
    Engine::Quaternion localRotation() const override;
    void SetLocalRotation(Engine::Quaternion value) override;
    Engine::Vector3 localScale() const override { return _transform->localScale(); }
    void SetLocalScale(Engine::Vector3 value) override { _transform->SetLocalScale(value); }

private:
    ITransform* _transform;
    const ITransform* _overrideParent;
};

} // namespace Verrin::Common
