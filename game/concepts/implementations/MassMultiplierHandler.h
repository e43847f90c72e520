#pragma once
// Mass concept, for the whole run from load time: a change of a mass concept's multiplier m (During 0,
// not consumed) sets the owner's MassComponent to its original mass x m, recording the original
// (OriginalMassComponent) at the first change. Owners without MassComponent keep their mass. Main
// thread only.
#include "game/concepts/ConceptComponents.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentEvents.h"

namespace WildWeave {

class MassMultiplierHandler {
public:
    using MultiplierChangedEvent = Verrin::Entities::Events::EntityComponentChangedEvent<MultiplierComponent>;
    MassMultiplierHandler() = delete;

    // Load time: the listener (once; never removed).
    static void OnInitialize();
    static void OnMultiplierChanged(MultiplierChangedEvent& changed, Verrin::Entities::Entity conceptEntity);
};

} // namespace WildWeave
