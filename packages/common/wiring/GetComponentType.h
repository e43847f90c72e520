#pragma once
// Where a wired field looks for its component: on the component's own scene object, on it or its
// ancestors, or on it or its descendants.
#include <cstdint>

namespace Verrin::Common {

enum class GetComponentType : int32_t {
    Self = 0,
    InParents = 1,
    InChildren = 2,
};

} // namespace Verrin::Common
