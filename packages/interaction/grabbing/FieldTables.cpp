/*
 * Describes three component types to the engine's field tables, so that their named fields can be
 * read and written from outside the classes. Plain fields go in as member pointers, while those
 * held as handles go through a getter lambda and the handler's own setter.
 */
#include "packages/interaction/grabbing/FieldTables.h"

#include <vector>

#include "engine/scene/Transform.h"
#include "engine/scene/data/FieldTable.h"
#include "packages/common/math/RangeCodec.h"
#include "packages/interaction/grabbing/BasicGrabTrigger.h"
#include "packages/interaction/grabbing/GrabTrigger.h"
#include "packages/interaction/grabbing/UserGrabHandler.h"

namespace Verrin::Interaction::Handlers {

void RegisterInteractionGrabbingFieldTables() {
    Engine::FieldTables::RegisterOnce("Verrin.Interaction.Grabbing", [] {
        using Engine::FieldTableBuilder;
        // No field is listed for GrabTrigger itself; its table is what BasicGrabTrigger's table
        // names as base.
        FieldTableBuilder<GrabTrigger>("Verrin.Interaction.Handlers.GrabTrigger", "Verrin.Interaction").Register();
        FieldTableBuilder<BasicGrabTrigger>("Verrin.Interaction.Handlers.BasicGrabTrigger", "Verrin.Interaction")
            .Base<GrabTrigger>()
            .Field("_ignoreLayers", &BasicGrabTrigger::_ignoreLayers)
            .Field("_scoreMultiplier", &BasicGrabTrigger::_scoreMultiplier)
            .Field("_distanceRange", &BasicGrabTrigger::_distanceRange)
            .Field("_overrideShouldDisableHandCollisionOnGrab", &BasicGrabTrigger::_overrideShouldDisableHandCollisionOnGrab)
            .Register();
        // The palm and the triggers are written through setters because those also rebuild the
        // cached wrappers, which would otherwise keep following the old transforms.
        FieldTableBuilder<UserGrabHandler>("Verrin.Interaction.Handlers.UserGrabHandler", "Verrin.Interaction")
            .Field("_isLeftHand", &UserGrabHandler::_isLeftHand)
            .Field("_centerPalmTransform", [](const UserGrabHandler& h) { return h._centerPalmTransform.Get(); },
                   &UserGrabHandler::SetCenterPalmTransform)
            .Field(
                "_grabTriggers",
                [](const UserGrabHandler& h) {
                    // A destroyed trigger reads as null here and keeps its slot; SetGrabTriggers
                    // skips nulls on the way back in.
                    std::vector<GrabTrigger*> triggers;
                    for (const auto& trigger : h._grabTriggers) triggers.push_back(trigger.Get());
                    return triggers;
                },
                &UserGrabHandler::SetGrabTriggers)
            .Register();
    });
}

} // namespace Verrin::Interaction::Handlers
