#pragma once
// An attribute's grab offset for a handler: its rotation mirrored ((x, y, z, w) to (-x, y, z, -w)) for a
// mirrored handler; position and scale as authored.
#include "packages/common/transforms/TransformStruct.h"
#include "packages/interaction/contracts/AttributeKinds.h"
#include "packages/interaction/contracts/IGrabHandler.h"

namespace Verrin::Interaction::Attributes {

inline Common::TransformStruct GetMirroredGrabOffset(const IGrabOffsetAttribute& attribute,
                                                     const Handlers::IGrabHandler& grabHandler) {
    Common::TransformStruct offset = attribute.GrabOffset();
    if (grabHandler.IsMirrored()) {
        const Engine::Quaternion r = offset.localRotation();
        offset.SetLocalRotation(Engine::Quaternion(-r.x, r.y, r.z, -r.w));
    }
    return offset;
}

} // namespace Verrin::Interaction::Attributes
