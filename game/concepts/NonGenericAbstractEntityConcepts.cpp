/*
 * Maps a run-time concept type to its two component types and a default component instance, and
 * uses them to find or create concept entities without naming the type in a template. Entry is the
 * gate for the operations that take a concept type: it answers from the cache, or first runs the
 * type's Prepare, which comes back through PrepareType to fill that cache. The component instances
 * sit in a second table keyed by the component type. All the tables are function-local statics
 * that last for the whole program.
 */
#include "game/concepts/NonGenericAbstractEntityConcepts.h"

#include <string>

#include "engine/base/Exceptions.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/TypeTable.h"
#include "packages/entities/core/components/EntityComponentsRegistryNonGeneric.h"

namespace WildWeave {

using Verrin::Entities::BoxedValue;
using Verrin::Entities::Entity;
using Verrin::Entities::Components::EntityComponentsRegistryNonGeneric;

namespace {

struct ConceptTypeEntry {
    Engine::TypeId SubConceptComponentType;
    Engine::TypeId ConceptComponentType;
    BoxedValue ConceptComponent;
};

// Built on the first call, so setup that runs at load time finds the table ready whatever the
// order in which static objects are initialised.
Engine::TypeTable<ConceptTypeEntry>& CachedTypes() {
    static Engine::TypeTable<ConceptTypeEntry> types;
    return types;
}

// Concept-component type -> its shared default instance.
Engine::TypeTable<BoxedValue>& CachedConceptComponents() {
    static Engine::TypeTable<BoxedValue> instances;
    return instances;
}

// Every concept type of this folder and its setup, so that a type named only in data is set up on first use.
Engine::TypeTable<void (*)()>& KnownTypes() {
    static Engine::TypeTable<void (*)()> known = [] {
        Engine::TypeTable<void (*)()> table;
        // Stores only the address of Prepare<T>; nothing is set up until Entry calls it. A new
        // concept type needs a line below to be usable from data before typed code has prepared
        // it.
        const auto add = [&table]<class T>() { table.Set(Engine::TypeId::Of<T>(), &NonGenericAbstractEntityConcepts::Prepare<T>); };
        add.operator()<AttackConcept>();
        add.operator()<BouncinessConcept>();
        add.operator()<FrictionConcept>();
        add.operator()<GravityConcept>();
        add.operator()<HealthConcept>();
        add.operator()<MagicConcept>();
        add.operator()<MassConcept>();
        add.operator()<MovementConcept>();
        add.operator()<PitchConcept>();
        add.operator()<SizeConcept>();
        add.operator()<SpeedConcept>();
        add.operator()<StrengthConcept>();
        add.operator()<TimeConcept>();
        add.operator()<DamageResistanceConcept>();
        add.operator()<WWSwordConcept>();
        add.operator()<WWTornadoConcept>();
        return table;
    }();
    return known;
}

// Used in error texts; a type without a registered name falls back to the compiler's name, so the
// message is never blank for lack of registration.
std::string NameOf(Engine::TypeId type) {
    const std::string name = Engine::TypeRegistry::FullName(type);
    return name.empty() ? std::string(type.CompilerName()) : name;
}

const ConceptTypeEntry& Entry(Engine::TypeId conceptType) {
    if (const ConceptTypeEntry* entry = CachedTypes().Find(conceptType)) return *entry;
    // Find returns a pointer to the stored function pointer, hence the extra dereference in the
    // call. Prepare fills CachedTypes, which is why the same lookup is repeated afterwards.
    if (void (*const* prepare)() = KnownTypes().Find(conceptType)) {
        (*prepare)();
        if (const ConceptTypeEntry* entry = CachedTypes().Find(conceptType)) return *entry;
    }
    throw Engine::ArgumentException("'" + NameOf(conceptType) + "' is not a concept type.", "conceptType");
}

} // namespace

// Has no guard of its own: the static in Prepare<TConcept> keeps it to one run per type. A second
// run would subscribe the revert-all listener again.
void NonGenericAbstractEntityConcepts::PrepareType(Engine::TypeId conceptType, Engine::TypeId subConceptComponentType,
                                                   Engine::TypeId conceptComponentType, BoxedValue conceptComponent,
                                                   void (*subscribeRevertAll)()) {
    // Must come before the next line, which moves conceptComponent away.
    CachedConceptComponents().Set(conceptComponentType, conceptComponent);
    CachedTypes().Set(conceptType, ConceptTypeEntry{subConceptComponentType, conceptComponentType, std::move(conceptComponent)});
    subscribeRevertAll();
}

// Unlike Entry, this neither throws nor sets anything up; a known type counts even before its
// first use.
bool NonGenericAbstractEntityConcepts::IsConceptType(Engine::TypeId conceptType) noexcept {
    return CachedTypes().Find(conceptType) != nullptr || KnownTypes().Find(conceptType) != nullptr;
}

void NonGenericAbstractEntityConcepts::GetConceptComponentTypes(Engine::TypeId conceptType,
                                                                Engine::TypeId& subConceptComponentType,
                                                                Engine::TypeId& conceptComponentType) {
    const ConceptTypeEntry& entry = Entry(conceptType);
    subConceptComponentType = entry.SubConceptComponentType;
    conceptComponentType = entry.ConceptComponentType;
}

const BoxedValue& NonGenericAbstractEntityConcepts::GetConceptComponentInstance(Engine::TypeId conceptComponentType) {
    // Reads the cache only and prepares nothing, so the concept type must have been set up first,
    // for example through GetConceptComponentTypes.
    if (const BoxedValue* instance = CachedConceptComponents().Find(conceptComponentType)) return *instance;
    throw Engine::ArgumentException("'" + NameOf(conceptComponentType) + "' is not a concept component type.",
                                    "conceptComponentType");
}

Entity NonGenericAbstractEntityConcepts::GetOrAddConceptEntity(Entity entity, Engine::TypeId conceptType) {
    const ConceptTypeEntry& entry = Entry(conceptType);
    if (EntityComponentsRegistryNonGeneric::Has(entity, entry.ConceptComponentType)) return entity;
    // Reads the link component as a bare Entity, relying on the same single-field layout as the
    // write below.
    if (EntityComponentsRegistryNonGeneric::Has(entity, entry.SubConceptComponentType))
        return EntityComponentsRegistryNonGeneric::GetAs<Entity>(entity, entry.SubConceptComponentType);
    const Entity conceptEntity = Entity::CreateEmpty();
    // The parent goes on before the concept component, because listeners to that component being
    // added (ConceptMultiplierChangeEffectHandler) read the parent at once and ignore an entity
    // without one.
    conceptEntity.Set(ParentConceptComponent{entity, conceptType});
    EntityComponentsRegistryNonGeneric::Set(conceptEntity, entry.ConceptComponent);
    // The link's only field is the concept, whose only field is the entity.
    Entity stored = conceptEntity;
    EntityComponentsRegistryNonGeneric::SetAs<Entity>(entity, entry.SubConceptComponentType, stored);
    return conceptEntity;
}

// Goes through Entry, so it may set the type up as a side effect, and throws for a type that is no
// concept instead of returning false.
bool NonGenericAbstractEntityConcepts::EntityIsConcept(Entity entity, Engine::TypeId conceptType) {
    return EntityComponentsRegistryNonGeneric::Has(entity, Entry(conceptType).ConceptComponentType);
}

bool NonGenericAbstractEntityConcepts::EntityHasSubConcept(Entity entity, Engine::TypeId conceptType) {
    return EntityComponentsRegistryNonGeneric::Has(entity, Entry(conceptType).SubConceptComponentType);
}

} // namespace WildWeave
