#pragma once
// A push for the target entity's bodies: a force in a force mode, optionally from a point.
#include <optional>

#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsTypes.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/dispatch/EntityEventInvokeBuilder.h"

namespace WildWeave {

struct EntityPushedEvent {
    Engine::Vector3 Force;
    Engine::ForceMode ForceMode = Engine::ForceMode::Force;
    std::optional<Engine::Vector3> SourcePosition;
};

struct EntityPushedEventExtensions {
    // The push from the source, to be sent: PushEvent(source, ...).To(target).Invoke().
    static Verrin::Entities::Events::EntityEventInvokeBuilder<EntityPushedEvent> PushEvent(
        Verrin::Entities::Entity sourceEntity, Engine::Vector3 force, std::optional<Engine::Vector3> sourcePosition,
        Engine::ForceMode forceMode) {
        // Aimed at the source for now: To(target) makes it the source.
        return Verrin::Entities::Events::EntityEventInvokeBuilder<EntityPushedEvent>(
            sourceEntity, EntityPushedEvent{force, forceMode, sourcePosition});
    }
};

} // namespace WildWeave
