#pragma once
// Tints the skull character's eyes while present: the colour, with its alpha as the tint's strength.
#include "engine/math/Color.h"

namespace WildWeave {

struct BonewickEyeColorComponent {
    Engine::Color Color = Engine::Color::clear();
};

} // namespace WildWeave
