#pragma once
// Editor data for a bounds field: the space its box is edited in and the colour it is drawn in.
// Declared beside the field as a static constant; nothing reads it at run time.
#include "engine/math/Color.h"
#include "packages/common/math/BoundsSpace.h"

namespace Verrin::Common {

struct EditableBoundsAttribute {
    BoundsSpace Space = BoundsSpace::Local;
    Engine::Color Color{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};

    constexpr EditableBoundsAttribute() = default;
    constexpr explicit EditableBoundsAttribute(BoundsSpace space) : Space(space) {}
    constexpr EditableBoundsAttribute(BoundsSpace space, Engine::Color color) : Space(space), Color(color) {}
};

} // namespace Verrin::Common
