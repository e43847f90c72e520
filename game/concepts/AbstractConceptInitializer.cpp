/*
 * Registers a load-time hook that first gives the concept types their stored names and then runs
 * the per-type preparation for the standard ones. Naming and preparation are separate passes, so
 * the names can also be registered on their own by code that only has to read concept paths. A new
 * standard concept needs a line in both lists.
 */
#include "game/concepts/AbstractConceptInitializer.h"

#include <string>

#include "engine/core/TypeBuilder.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/RuntimeInitialize.h"

namespace WildWeave {

namespace {

template <class T>
void RegisterName(const char* name) {
    // The check goes by type, not by name, so a type that is already registered keeps its first
    // entry and the whole list can be run again.
    if (Engine::TypeRegistry::Get(Engine::TypeId::Of<T>()) != nullptr) return;
    // "SizeConcept" becomes "WildWeave.SizeConcept", the spelling that data files hold; changing a
    // literal below leaves paths already saved under the old name unresolved.
    Engine::TypeBuilder<T>(std::string("WildWeave.") + name, "WildWeave").Register();
}

} // namespace

void AbstractConceptInitializer::RegisterLoadTimeHooks() {
    Engine::RuntimeInitialize::Register(Engine::LoadType::SubsystemRegistration, "AbstractConceptInitializer.OnInitialize",
                                        &AbstractConceptInitializer::OnInitialize);
}

void AbstractConceptInitializer::RegisterTypeNames() {
    RegisterName<IAbstractEntityConcept>("IAbstractEntityConcept");
    RegisterName<AttackConcept>("AttackConcept");
    RegisterName<BouncinessConcept>("BouncinessConcept");
    RegisterName<FrictionConcept>("FrictionConcept");
    RegisterName<GravityConcept>("GravityConcept");
    RegisterName<HealthConcept>("HealthConcept");
    RegisterName<MagicConcept>("MagicConcept");
    RegisterName<MassConcept>("MassConcept");
    RegisterName<MovementConcept>("MovementConcept");
    RegisterName<PitchConcept>("PitchConcept");
    RegisterName<SizeConcept>("SizeConcept");
    RegisterName<SpeedConcept>("SpeedConcept");
    RegisterName<StrengthConcept>("StrengthConcept");
    RegisterName<TimeConcept>("TimeConcept");
    RegisterName<DamageResistanceConcept>("DamageResistanceConcept");
    RegisterName<WWSwordConcept>("WWSwordConcept");
    RegisterName<WWTornadoConcept>("WWTornadoConcept");
}

void AbstractConceptInitializer::OnInitialize() {
    // May have run earlier through the concepts' field tables; the repeat then adds nothing.
    RegisterTypeNames();
    Initialize<AttackConcept>();
    Initialize<BouncinessConcept>();
    Initialize<FrictionConcept>();
    Initialize<GravityConcept>();
    Initialize<HealthConcept>();
    Initialize<MagicConcept>();
    Initialize<MassConcept>();
    Initialize<MovementConcept>();
    Initialize<PitchConcept>();
    Initialize<SizeConcept>();
    Initialize<SpeedConcept>();
    Initialize<StrengthConcept>();
    Initialize<TimeConcept>();
    Initialize<DamageResistanceConcept>();
}

} // namespace WildWeave
