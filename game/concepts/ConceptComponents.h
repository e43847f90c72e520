#pragma once
// The components of a concept entity and the owner's link to it.
//
// A concept entity carries ConceptComponent<TConcept> and a ParentConceptComponent naming its owner,
// and, once the concept was first modified or set, a MultiplierComponent (read as 1 while absent). The
// owner carries SubConceptComponent<TConcept>. Destroying the owner removes the link first (order
// -500), which destroys the concept entity at once; its multiplier (order -400) then reports a last
// change to 1, so every listener sees the return to neutral.
#include <cstdint>

#include "engine/base/TypeId.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentEvents.h"
#include "packages/entities/core/dispatch/EntityDestroyedEvent.h"
#include "packages/entities/core/dispatch/EntityEvents.h"

namespace WildWeave {

// The entity is the concept entity of type TConcept.
template <class TConcept>
struct ConceptComponent {};

struct ParentConceptComponent {
    // The entity whose concept this is.
    Verrin::Entities::Entity Parent;
    Engine::TypeId ConceptType;
};

// The marker of a multiplier component.
struct IMultiplierComponent {};

struct MultiplierComponent : IMultiplierComponent {
    static constexpr int32_t RemoveOrderOffset = -400;
    static const MultiplierComponent Default;

    float Multiplier = 1.0f;

    constexpr MultiplierComponent() noexcept = default;
    constexpr explicit MultiplierComponent(float multiplier) noexcept : Multiplier(multiplier) {}

    // Removal reports the return to neutral at once.
    void Dispose(Verrin::Entities::Entity entity) const {
        Verrin::Entities::Events::EntityComponentChangedEvent<MultiplierComponent> changed{MultiplierComponent{1.0f}};
        Verrin::Entities::Events::EntityEvents::Invoke(changed, entity, Verrin::Entities::Entity::Null);
    }
};

inline constexpr MultiplierComponent MultiplierComponent::Default{1.0f};

template <class TConcept>
struct SubConceptComponent {
    static constexpr int32_t RemoveOrderOffset = -500;

    TConcept Concept{};

    // Removing the link destroys the concept entity at once.
    void Dispose(Verrin::Entities::Entity) const {
        if (Concept.Entity.IsNull()) return;
        Verrin::Entities::Events::EntityDestroyedEvent destroyed{};
        Verrin::Entities::Events::EntityEvents::Invoke(destroyed, Concept.Entity, Verrin::Entities::Entity::Null);
    }
};

} // namespace WildWeave
