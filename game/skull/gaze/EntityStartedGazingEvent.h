#pragma once
// Tells an entity to look at something for a while (the skull's glances).
#include "packages/entities/core/Entity.h"

namespace WildWeave {

struct EntityStartedGazingEvent {
    float GazeDuration = 0.0f;
    Verrin::Entities::Entity GazeTarget;

    EntityStartedGazingEvent() = default;
    EntityStartedGazingEvent(Verrin::Entities::Entity gazeTarget, float gazeDuration)
        : GazeDuration(gazeDuration), GazeTarget(gazeTarget) {}
};

} // namespace WildWeave
