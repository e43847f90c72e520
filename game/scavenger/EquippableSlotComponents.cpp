/*
 * Bridges run-time type ids to the slot templates: KindOf wraps each slot type in a record of
 * plain functions, All gathers the records in one table and Find searches it. Callers can then
 * test, scale and list slots without naming the type.
 */
#include <array>

#include "engine/crypto/Guid.h"
#include "game/scavenger/EquippableSlotIDComponent.h"
#include "game/scavenger/IEquippableSlotComponent.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentsRegistry.h"

namespace Scavenger_Update {

namespace {

template <EquippableSlotComponent T>
EquippableSlotKind KindOf() {
    // The lambdas capture nothing, so they convert to the plain function pointers of the record.
    return EquippableSlotKind{
        Engine::TypeId::Of<T>(),
        [](Verrin::Entities::Entity entity) { return entity.Has<T>(); },
        [](Verrin::Entities::Entity entity) {
            T slot;
            // 1 is the neutral factor: a wearable with a scale of 0.5 stays at 0.5 when the entity
            // lacks this kind.
            return entity.TryGet<T>(slot) ? slot.GetScale() : 1.0f;
        },
        [] { return Verrin::Entities::Components::EntityComponentsRegistry<T>::GetEntities(false); },
    };
}

} // namespace

std::span<const EquippableSlotKind> EquippableSlotKinds::All() {
    // Built on the first call and kept, so the span and the pointers from Find stay valid. A ninth
    // kind needs the count raised too.
    static const std::array<EquippableSlotKind, 8> kinds{
        KindOf<EarEquippableSlotComponent>(),      KindOf<EyesEquippableSlotComponent>(),
        KindOf<FingerEquippableSlotComponent>(),   KindOf<ForeheadEquippableSlotComponent>(),
        KindOf<HeadEquippableSlotComponent>(),     KindOf<HelmetEquippableSlotComponent>(),
        KindOf<MouthEquippableSlotComponent>(),    KindOf<TeethEquippableSlotComponent>(),
    };
    return kinds;
}

const EquippableSlotKind* EquippableSlotKinds::Find(Engine::TypeId type) {
    for (const EquippableSlotKind& kind : All())
        if (kind.Type == type) return &kind;
    return nullptr;
}

const EquippableSlotIDComponent& EquippableSlotIDComponent::Default() {
    static const EquippableSlotIDComponent instance(Engine::Guid::NewGuid().ToString());
    return instance;
}

} // namespace Scavenger_Update
