#pragma once
// A push of blown air on an entity: blowing props raise it, whatever moves the entity in the air reads it.
#include <optional>

#include "engine/math/Vector3.h"

namespace WildWeave {

struct EntityAirPushedEvent {
    Engine::Vector3 _force;
    std::optional<Engine::Vector3> SourcePosition;

    EntityAirPushedEvent() = default;
    EntityAirPushedEvent(Engine::Vector3 force, std::optional<Engine::Vector3> sourcePosition)
        : _force(force), SourcePosition(sourcePosition) {}

    Engine::Vector3 Force() const noexcept { return _force; }
    void SetForce(Engine::Vector3 value) noexcept { _force = value; }
};

} // namespace WildWeave
