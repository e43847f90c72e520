#pragma once
// Orders overrider registrations by priority alone, lowest first (as a three-way comparer).
#include "packages/common/physics/OverriderPriority.h"

namespace Verrin::Common {

struct OverriderPriorityComparer {
    int operator()(const OverriderPriority& a, const OverriderPriority& b) const noexcept {
        return a.Priority < b.Priority ? -1 : (a.Priority > b.Priority ? 1 : 0);
    }
};

} // namespace Verrin::Common
