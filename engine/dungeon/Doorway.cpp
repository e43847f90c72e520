#include "engine/dungeon/Doorway.h"

#include <cmath>

#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Transform.h"

namespace Engine {

Doorway::Doorway() {
    static const bool registered = (ComponentTypes::Register<Doorway>(&Doorway::CopyFields), true);
    (void)registered;
}

bool Doorway::SocketsMatch(Vector2 a, Vector2 b) noexcept {
    constexpr float tolerance = 0.001f;
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
}

Vector3 Doorway::position() const { return transform().position(); }
Vector3 Doorway::forward() const { return transform().forward(); }
Vector3 Doorway::up() const { return transform().up(); }
Vector3 Doorway::right() const { return transform().right(); }

} // namespace Engine
