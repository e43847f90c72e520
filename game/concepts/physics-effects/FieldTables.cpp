/*
 * Registers the scene components of this folder with the engine's field tables, each under a
 * string name. The registrations sit in one lambda handed to RegisterOnce under a single key, so
 * calling the function again does not register them twice.
 */
#include "game/concepts/physics-effects/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/concepts/physics-effects/DefaultPhysicallyPinnedImplementation.h"
#include "game/concepts/physics-effects/DefaultPushedEventImplementation.h"
#include "game/concepts/physics-effects/DragEffectHandler.h"
#include "game/concepts/physics-effects/EntityRigidbodyInterpolation.h"
#include "game/concepts/physics-effects/IsBeingMagnetizedManager.h"
#include "game/concepts/physics-effects/PreventRespawnOnUsedEntities.h"

namespace WildWeave {

void RegisterConceptsPhysicsEffectsFieldTables() {
    // A further component of this group belongs inside this lambda, where it shares the guard.
    Engine::FieldTables::RegisterOnce("WildWeave.Concepts.PhysicsEffects", [] {
        // The name is a plain string, independent of the C++ class: renaming the class does not
        // change it, and the two have to be kept matching by hand.
        Engine::FieldTableBuilder<DefaultPhysicallyPinnedImplementation>("WildWeave.DefaultPhysicallyPinnedImplementation", "WildWeave")
            .Register();
        Engine::FieldTableBuilder<DefaultPushedEventImplementation>("WildWeave.DefaultPushedEventImplementation", "WildWeave")
            .Register();
        Engine::FieldTableBuilder<DragEffectHandler>("WildWeave.DragEffectHandler", "WildWeave").Register();
        Engine::FieldTableBuilder<EntityRigidbodyInterpolation>("WildWeave.EntityRigidbodyInterpolation", "WildWeave")
            .Register();
        Engine::FieldTableBuilder<IsBeingMagnetizedManager>("WildWeave.IsBeingMagnetizedManager", "WildWeave")
            .Register();
        Engine::FieldTableBuilder<PreventRespawnOnUsedEntities>("WildWeave.PreventRespawnOnUsedEntities", "WildWeave")
            .Register();
    });
}

} // namespace WildWeave
