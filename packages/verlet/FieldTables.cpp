/*
 * Publishes the scene-file names of the verlet components, their behaviours and the fields a scene
 * may set. One registration, keyed by the package name, enters the behaviour interface, then the
 * two classes that implement it, then the two components. The tables link at `_behavior`: its
 * codec is typed by the interface, so the type name written in the scene picks the class to
 * create.
 */
#include "packages/verlet/FieldTables.h"

#include "engine/core/TypeBuilder.h"
#include "engine/scene/data/FieldCodec.h"
#include "engine/scene/data/FieldTable.h"
#include "packages/verlet/VerletBehaviors.h"
#include "packages/verlet/VerletRope.h"
#include "packages/verlet/VerletSimulation.h"

namespace Verrin::Verlet {

void RegisterVerletFieldTables() {
    Engine::FieldTables::RegisterOnce("Verrin.Verlet", [] {
        using Engine::FieldTableBuilder;
        using IBehavior = VerletSimulation::IBehavior;
        // The interface carries no fields of its own; the behaviours below name it in Implements.
        Engine::TypeBuilder<IBehavior>("Verrin.Verlet.VerletSimulation.IBehavior", "Verrin.Verlet").Interface().Register();
        FieldTableBuilder<SimpleRopeBehavior>("Verrin.Verlet.SimpleRopeBehavior", "Verrin.Verlet")
            .Implements<IBehavior>()
            .Field("_particleCount", &SimpleRopeBehavior::_particleCount)
            .Field("_initialDistance", &SimpleRopeBehavior::_initialDistance)
            .Register();
        // `_boneDirections` is left out because Initialize derives it from the bones on each
        // enabling.
        FieldTableBuilder<ArmatureVerletBehavior>("Verrin.Verlet.ArmatureVerletBehavior", "Verrin.Verlet")
            .Implements<IBehavior>()
            .Field("_bones", &ArmatureVerletBehavior::_bones)
            .Register();
        // These fields are private; the friend declaration in VerletSimulation gives this function
        // access to them.
        FieldTableBuilder<VerletSimulation>("Verrin.Verlet.VerletSimulation", "Verrin.Verlet")
            .Field("_behavior", &VerletSimulation::_behavior, Engine::Codecs::Polymorphic<IBehavior>())
            .Field("_iterations", &VerletSimulation::_iterations)
            .Field("_gravityScale", &VerletSimulation::_gravityScale)
            .Field("_damping", &VerletSimulation::_damping)
            .Field("_bendingStiffness", &VerletSimulation::_bendingStiffness)
            .Register();
        // The strings are the keys scene files use, so renaming one breaks the scenes that set it.
        FieldTableBuilder<VerletRope>("Verrin.Verlet.VerletRope", "Verrin.Verlet")
            .Field("_particleCount", &VerletRope::_particleCount)
            .Field("_particleDistance", &VerletRope::_particleDistance)
            .Field("_iterations", &VerletRope::_iterations)
            .Field("_bendingStiffness", &VerletRope::_bendingStiffness)
            .Field("_gravityScale", &VerletRope::_gravityScale)
            .Field("_damping", &VerletRope::_damping)
            .Field("_windStrength", &VerletRope::_windStrength)
            .Field("_windTurbulence", &VerletRope::_windTurbulence)
            .Register();
    });
}

} // namespace Verrin::Verlet
