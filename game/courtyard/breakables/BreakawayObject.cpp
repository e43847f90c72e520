#include "game/courtyard/breakables/BreakawayObject.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"

namespace WildWeave {

bool BreakawayObject::ShouldBreak() const {
    // The engine's draw reaches 1; the chance is compared with a value below 1, so a chance of 1 always holds.
    const float draw = std::min(Engine::Random::value(), std::nextafter(1.0f, 0.0f));
    return ChanceToBreak > draw;
}

} // namespace WildWeave
