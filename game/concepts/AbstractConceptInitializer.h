#pragma once
// The load-time setup of the concept types: their stored names (so concept paths in data resolve) and
// the per-type setup of the fourteen standard types, in the order of their table. The two magic
// sub-concepts are set up the first time a path names them. Register with RegisterLoadTimeHooks()
// (subsystem-registration stage, before any scene).
#include "game/concepts/EntityConcepts.h"
#include "game/concepts/NonGenericAbstractEntityConcepts.h"

namespace WildWeave {

class AbstractConceptInitializer {
public:
    AbstractConceptInitializer() = delete;

    static void RegisterLoadTimeHooks();
    static void OnInitialize();
    // The stored names of every concept type ("WildWeave.SizeConcept", ...); later calls do nothing.
    static void RegisterTypeNames();

    template <EntityConcept TConcept>
    static void Initialize() {
        NonGenericAbstractEntityConcepts::Prepare<TConcept>();
    }
};

} // namespace WildWeave
