#pragma once
// A holder that names its kind, so a grabbable can choose the prepared grab offset that suits it.
#include "packages/input/actions/InputSource.h"
#include "packages/interaction/contracts/GrabOffsetType.h"
#include "packages/interaction/contracts/IGrabHandler.h"

namespace Verrin::Interaction::GrabOffset {

class IGrabOffsetGrabHandler : public Handlers::IGrabHandler {
public:
    // The holder's kind, or null.
    virtual GrabOffset::GrabOffsetType* GrabOffsetType() const = 0;
};

// The kind of holder per hand source on a platform.
class IGrabOffsetTypeHandler {
public:
    virtual ~IGrabOffsetTypeHandler() = default;
    virtual GrabOffsetType* GetGrabOffsetType(Input::InputSource source) const = 0;
};

} // namespace Verrin::Interaction::GrabOffset
