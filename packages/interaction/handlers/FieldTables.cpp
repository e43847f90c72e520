/*
 * Describes TouchHandler's palm transform to the field tables: reading goes through the handle,
 * which gives null once the target is destroyed, and writing goes through SetCenterPalmTransform,
 * under a name that keeps registration to one time.
 */
#include "packages/interaction/handlers/FieldTables.h"

#include "engine/scene/Transform.h"
#include "engine/scene/data/FieldTable.h"
#include "packages/interaction/handlers/TouchHandler.h"

namespace Verrin::Interaction::Handlers {

void RegisterInteractionHandlersFieldTables() {
    Engine::FieldTables::RegisterOnce("Verrin.Interaction.Handlers", [] {
        Engine::FieldTableBuilder<TouchHandler>("Verrin.Interaction.Handlers.TouchHandler", "Verrin.Interaction")
            .Field("_centerPalmTransform", [](const TouchHandler& h) { return h._centerPalmTransform.Get(); },
                   &TouchHandler::SetCenterPalmTransform)
            .Register();
    });
}

} // namespace Verrin::Interaction::Handlers
