/*
 * Reads a grab offset and scale from the referenced offset object on each call, falling back to
 * neutral values when there is none.
 */
#include "packages/interaction/attributes/GrabOffsetAttribute.h"

namespace Verrin::Interaction::Attributes {

Common::TransformStruct GrabOffsetAttribute::GrabOffset() const {
    if (const GrabOffset::GrabOffsetSO* offset = _offset.Get()) return offset->Transform();
    return Common::TransformStruct::Identity();
}

float GrabOffsetAttribute::Scale() const {
    if (const GrabOffset::GrabOffsetSO* offset = _offset.Get()) return offset->Scale();
    // A factor of 1 changes no size.
    return 1.0f;
}

} // namespace Verrin::Interaction::Attributes
