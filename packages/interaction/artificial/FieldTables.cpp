#include "packages/interaction/artificial/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "packages/interaction/artificial/ArtificialGrabHandler.h"
#include "packages/interaction/artificial/GrabInteractHandler.h"
#include "packages/interaction/attributes/GrabInteractAttribute.h"

namespace Verrin::Interaction::Handlers {

void RegisterInteractionArtificialFieldTables() {
    Engine::FieldTables::RegisterOnce("Verrin.Interaction.Artificial", [] {
        Engine::FieldTableBuilder<ArtificialGrabHandler>("Verrin.Interaction.Handlers.ArtificialGrabHandler",
                                                         "Verrin.Interaction")
            .Register();
        Engine::FieldTableBuilder<GrabInteractHandler>("Verrin.Interaction.Handlers.GrabInteractHandler",
                                                       "Verrin.Interaction")
            .Register();
        using A = Attributes::GrabInteractAttribute;
        Engine::FieldTableBuilder<A>("Verrin.Interaction.Attributes.GrabInteractAttribute", "Verrin.Interaction")
            .Field("_isHoldInteraction", &A::IsHoldInteraction, &A::SetIsHoldInteraction)
            .Register();
    });
}

} // namespace Verrin::Interaction::Handlers
