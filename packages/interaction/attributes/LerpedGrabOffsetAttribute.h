#pragma once
// A grab offset between two assets at an interpolation ratio (stored as given, clamped to 0..1 when
// used): positions and scales interpolate linearly, rotations spherically. Both assets must be set.
#include "engine/core/Handle.h"
#include "packages/interaction/attributes/BaseAttributeComponent.h"
#include "packages/interaction/contracts/AttributeKinds.h"
#include "packages/interaction/contracts/GrabOffsetSO.h"
#include "packages/interaction/contracts/GrabOffsetType.h"

namespace Verrin::Interaction::Attributes {

class LerpedGrabOffsetAttribute : public BaseAttributeComponent<IGrabOffsetAttribute, Interactables::IGrabbable> {
public:
    IGrabOffsetAttribute& Attribute() override { return *this; }

    // NullReferenceException when either asset is missing.
    Common::TransformStruct GrabOffset() const override;
    GrabOffset::GrabOffsetType* GrabOffsetType() const override { return _grabOffsetType.Get(); }
    float Scale() const override;

    float InterpolationRatio() const noexcept { return _interpolationRatio; }
    void SetInterpolationRatio(float value) noexcept { _interpolationRatio = value; }

    // Editor data.
    void SetGrabOffsets(GrabOffset::GrabOffsetSO* start, GrabOffset::GrabOffsetSO* end) noexcept {
        _startGrabOffsetSO = start;
        _endGrabOffsetSO = end;
    }
    void SetGrabOffsetType(GrabOffset::GrabOffsetType* type) noexcept { _grabOffsetType = type; }

private:
    Engine::Handle<GrabOffset::GrabOffsetSO> _startGrabOffsetSO;
    Engine::Handle<GrabOffset::GrabOffsetSO> _endGrabOffsetSO;
    Engine::Handle<GrabOffset::GrabOffsetType> _grabOffsetType;
    float _interpolationRatio = 0.0f;
};

} // namespace Verrin::Interaction::Attributes
