/*
 * Adds a component of a type chosen in data to the entities around a grenade, on top of the
 * ordinary explosion. Explode reads the blast's centre, radius and type, runs the base explosion,
 * then resolves the type to a field table that can create it and a boxer that can wrap it. The
 * entities found in the sphere are collected into a list first, and each is then offered an
 * instance of its own.
 */
#include "game/explosive/grenade/EffectComponentGrenade.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Transform.h"
#include "engine/scene/data/FieldTable.h"
#include "packages/entities/core/BoxedValueCodec.h"
#include "packages/entities/core/components/EntityComponentsRegistryNonGeneric.h"
#include "packages/entities/queries/GetEntities.h"

namespace WildWeave {

using Verrin::Entities::Entity;

namespace {
void RegisterEffectComponentGrenadeCopy() {
    static const bool registered =
        (Engine::ComponentTypes::Register<EffectComponentGrenade>(&EffectComponentGrenade::CopyFields), true);
    (void)registered;
}

// The entities in the sphere, the query given back before anything they raise can throw past it.
std::vector<Entity> EntitiesInside(Engine::Vector3 centre, float radius) {
    std::vector<Entity> found;
    auto inside = Verrin::Entities::Query::GetEntities::InsideSphere(centre, radius);
    for (Entity entity : inside) found.push_back(entity);
    inside.Dispose();
    return found;
}
} // namespace

EffectComponentGrenade::EffectComponentGrenade() { RegisterEffectComponentGrenadeCopy(); }

void EffectComponentGrenade::CopyFields(const EffectComponentGrenade& from, EffectComponentGrenade& to) {
    Grenade::CopyFields(from, to);
    to._effectExplosionRadius = from._effectExplosionRadius;
    to._componentToAdd = from._componentToAdd;
}

void EffectComponentGrenade::Explode() {
    const Engine::Handle<EffectComponentGrenade> self(this);
    // Read before the base explosion, which runs other code and may move or detach things; the
    // search below works from these values.
    const Engine::Vector3 position = transform().position();
    const float radius = _effectExplosionRadius;
    const Engine::TypeId type = _componentToAdd.Type();
    Grenade::Explode();
    // A null type skips both lookups and ends in the same error as an unregistered one. The base
    // explosion has already happened by then, so only the extra effect is lost.
    const Engine::FieldTable* table = type.IsNull() ? nullptr : Engine::FieldTables::Find(type);
    const Verrin::Entities::BoxedValueTypes::Boxer boxer =
        type.IsNull() ? nullptr : Verrin::Entities::BoxedValueTypes::Find(type);
    if (table == nullptr || boxer == nullptr) {
        Engine::Log::Error("The effect grenade's component to add (" + _componentToAdd.SerializedTypeName() +
                               ") is not an entity component type that can be made; nothing is added.",
                           self.Get());
        return;
    }
    for (Entity entity : EntitiesInside(position, radius)) {
        const std::shared_ptr<void> instance = table->CreateInstance();
        // A failed creation ends the whole loop, not just this entity's turn; entities handled
        // earlier keep what they were given.
        if (instance == nullptr) return;
        Verrin::Entities::Components::EntityComponentsRegistryNonGeneric::TryAdd(entity, boxer(instance.get()));
    }
}

} // namespace WildWeave
