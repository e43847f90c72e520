#pragma once
// Whether a location has an occupant, and whether an attribute occupies a location.
#include "packages/interaction/contracts/AttributeKinds.h"
#include "packages/interaction/contracts/ISnapLocation.h"

namespace Verrin::Interaction::Snapping {

inline bool IsOccupied(const ISnapLocation& location) { return location.OccupiedBy() != nullptr; }
inline bool IsOccupying(const Attributes::ISnapToLocationAttribute& attribute) {
    return attribute.OccupyingLocation() != nullptr;
}

} // namespace Verrin::Interaction::Snapping
