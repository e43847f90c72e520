#pragma once
// A prepared grab offset from a GrabOffsetSO for one kind of holder. Without an asset the offset is the
// identity pose at scale 1.
#include "engine/core/Handle.h"
#include "packages/interaction/attributes/BaseAttributeComponent.h"
#include "packages/interaction/contracts/AttributeKinds.h"
#include "packages/interaction/contracts/GrabOffsetSO.h"
#include "packages/interaction/contracts/GrabOffsetType.h"

namespace Verrin::Interaction::Attributes {

class GrabOffsetAttribute : public BaseAttributeComponent<IGrabOffsetAttribute, Interactables::IGrabbable> {
public:
    IGrabOffsetAttribute& Attribute() override { return *this; }

    GrabOffset::GrabOffsetSO* GrabOffsetSO() const noexcept { return _offset.Get(); }
    Common::TransformStruct GrabOffset() const override;
    GrabOffset::GrabOffsetType* GrabOffsetType() const override { return _grabOffsetType.Get(); }
    float Scale() const override;

    // Editor data.
    void SetGrabOffsetSO(GrabOffset::GrabOffsetSO* offset) noexcept { _offset = offset; }
    void SetGrabOffsetType(GrabOffset::GrabOffsetType* type) noexcept { _grabOffsetType = type; }

private:
    Engine::Handle<GrabOffset::GrabOffsetSO> _offset;
    Engine::Handle<GrabOffset::GrabOffsetType> _grabOffsetType;
};

} // namespace Verrin::Interaction::Attributes
