#pragma once
// Entity event asking the entity's surface decals to mark as wet what lies below the plane (the side
// its normal points away from), in the colour given. Raised every physics step while the entity stays
// in water; the decals answer it.
#include "engine/math/Color.h"
#include "engine/math/Plane.h"

namespace Verrin::Rendering {

struct ApplyWetPlaneLitDecalEvent {
    Engine::Plane Plane;
    Engine::Color Color = Engine::Color(1, 1, 1, 1);

    ApplyWetPlaneLitDecalEvent() = default;
    ApplyWetPlaneLitDecalEvent(Engine::Plane plane, Engine::Color color) : Plane(plane), Color(color) {}
};

} // namespace Verrin::Rendering
