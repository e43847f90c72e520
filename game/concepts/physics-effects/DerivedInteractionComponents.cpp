/*
 * Declares which markers follow from which, as a two-level chain that the component inheritance
 * then maintains by itself. RegisterLoadTimeHooks queues OnInitialize for the scene load, and
 * OnInitialize runs each pair through Inherit. No object or state of this class is involved.
 */
#include "game/concepts/physics-effects/DerivedInteractionComponents.h"

#include "engine/scene/RuntimeInitialize.h"
#include "game/concepts/components/IsBeingInteractedWithComponent.h"
#include "game/concepts/physics-effects/IsBeingUsedComponent.h"
#include "game/concepts/physics-effects/PhysicsInterpolatedComponent.h"
#include "game/magic/TelekinesisGrabbedComponent.h"
#include "packages/entities/components/EntityComponentInheritance.h"
#include "packages/entities/components/InteractionComponents.h"

namespace WildWeave {

using Verrin::Entities::Components::EntityComponentInheritance;

namespace {
template <class TBase, class TDerived>
void Inherit() {
    // Dropped first, so a second call does not listen twice.
    EntityComponentInheritance::Unregister<TBase, TDerived>();
    EntityComponentInheritance::Register<TBase, TDerived>();
}
} // namespace

void DerivedInteractionComponents::OnInitialize() {
    Inherit<Verrin::Entities::Components::Interaction::IsGrabbedComponent, IsBeingInteractedWithComponent>();
    Inherit<TelekinesisGrabbedComponent, IsBeingInteractedWithComponent>();
    // Both of these hang on the shared marker and not on the two grab components, so a new way of
    // holding an object needs just one more Inherit to IsBeingInteractedWithComponent to get them
    // as well.
    Inherit<IsBeingInteractedWithComponent, IsBeingUsedComponent>();
    Inherit<IsBeingInteractedWithComponent, PhysicsInterpolatedComponent>();
}

void DerivedInteractionComponents::RegisterLoadTimeHooks() {
    Engine::RuntimeInitialize::Register(Engine::LoadType::AfterSceneLoad, "DerivedInteractionComponents.OnInitialize",
                                        &DerivedInteractionComponents::OnInitialize);
}

} // namespace WildWeave
