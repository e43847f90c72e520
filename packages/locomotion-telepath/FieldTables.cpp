/*
 * Describes the configurable members of Telepath to the engine's field tables, pairing a text name
 * with a pointer to the member. The entries cover tuning values, scene and template handles,
 * colours, materials and layer masks, while run-time state such as isDrawingPath has no entry.
 * Telepath::Awake copies gravity and the line widths as its unscaled originals, so configured
 * values need to be in place before it runs.
 */
#include "packages/locomotion-telepath/FieldTables.h"

#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/scene/data/FieldTable.h"
#include "packages/locomotion-telepath/Telepath.h"

namespace Verrin::Locomotion {

void RegisterLocomotionTelepathFieldTables() {
    // The key identifies this registration, so calling the function again doesn't build the table
    // a second time. The lambda captures nothing and therefore depends on no state of the caller.
    Engine::FieldTables::RegisterOnce("Verrin.Locomotion.Telepath", [] {
        // The strings match the member names exactly, underscores included, but the compiler
        // checks only the pointers. Renaming a member therefore leaves its string, and data that
        // uses it, unchanged until the string is edited too. The interrupt mode goes through an
        // enum codec that pairs names with values, so a new mode needs its own pair there to have
        // a name.
        Engine::FieldTableBuilder<Telepath>("Verrin.Locomotion.Telepath", "Verrin.Locomotion")
            .Field("TimeBetweenTeleports", &Telepath::TimeBetweenTeleports)
            .Field("TimeDelayForFirst", &Telepath::TimeDelayForFirst)
            .Field("DistanceBetweenPoints", &Telepath::DistanceBetweenPoints)
            .Field("MinDistanceForLastPoint", &Telepath::MinDistanceForLastPoint)
            .Field("DashSpeed", &Telepath::DashSpeed)
            .Field("HitDistance", &Telepath::HitDistance)
            .Field("HitCoolDown", &Telepath::HitCoolDown)
            .Field("MaxTelepathPoints", &Telepath::MaxTelepathPoints)
            .Field("_eraseDistanceFromLast", &Telepath::_eraseDistanceFromLast)
            .Field("_eraseAngle", &Telepath::_eraseAngle)
            .Field("numSteps", &Telepath::numSteps)
            .Field("timeDelta", &Telepath::timeDelta)
            .Field("speed", &Telepath::speed)
            .Field("gravity", &Telepath::gravity)
            .Field("useArcRoll", &Telepath::useArcRoll)
            .Field("arcRollDelta", &Telepath::arcRollDelta)
            .Field("rotationLerp", &Telepath::rotationLerp)
            .Field("SlowSpeedOnGazeAway", &Telepath::SlowSpeedOnGazeAway)
            .Field("FullSpeedAngle", &Telepath::FullSpeedAngle)
            .Field("SlowSpeedAngle", &Telepath::SlowSpeedAngle)
            .Field("GazeSlowDownMultiplier", &Telepath::GazeSlowDownMultiplier)
            .Field("GazeSlowDownLerpSpeed", &Telepath::GazeSlowDownLerpSpeed)
            .Field("SlowSpeedOnMovement", &Telepath::SlowSpeedOnMovement)
            .Field("FullMovementThreshold", &Telepath::FullMovementThreshold)
            .Field("FullSlowDownMovementThreshold", &Telepath::FullSlowDownMovementThreshold)
            .Field("MovementSlowDownMultiplier", &Telepath::MovementSlowDownMultiplier)
            .Field("MovementSlowDownLerpSpeed", &Telepath::MovementSlowDownLerpSpeed)
            .Field("ArcRaycast", &Telepath::ArcRaycast)
            .Field("PathLine", &Telepath::PathLine)
            .Field("NextPathLine", &Telepath::NextPathLine)
            .Field("RaycastMarker", &Telepath::RaycastMarker)
            .Field("RaycastCross", &Telepath::RaycastCross)
            .Field("BlockedCross", &Telepath::BlockedCross)
            .Field("KeypointMarker", &Telepath::KeypointMarker)
            .Field("KeypointCircle", &Telepath::KeypointCircle)
            .Field("Success", &Telepath::Success)
            .Field("MarkerSuccess", &Telepath::MarkerSuccess)
            .Field("Failure", &Telepath::Failure)
            .Field("Warning", &Telepath::Warning)
            .Field("NormalPathLine", &Telepath::NormalPathLine)
            .Field("WarningPathLine", &Telepath::WarningPathLine)
            .Field("FloorMask", &Telepath::FloorMask)
            .Field("ArcMask", &Telepath::ArcMask)
            .Field("ArcMaskOffLimits", &Telepath::ArcMaskOffLimits)
            .Field("_interruptMode", &Telepath::_interruptMode,
                   Engine::Codecs::Enum<Telepath::InterruptMode>(
                       {{"CancelPath", Telepath::InterruptMode::CancelPath}, {"NewPath", Telepath::InterruptMode::NewPath}}))
            .Register();
    });
}

} // namespace Verrin::Locomotion
