#pragma once
// Bound into the next scene's container by a scene transition: the name of the scene left.
#include <string>

namespace Verrin::WildWeave {

struct LastScene {
    std::string Scene;
};

} // namespace Verrin::WildWeave
