#pragma once
// The places a wearable can be put on: an entity carries one slot component, whose kind says which
// place it is and whose Scale multiplies the wearable's own scale while it is worn there.
//
// Wearables name the kinds they fit by type (Engine::TypeId) and find the slot entities of a kind by
// that type at run time, so every kind is listed in EquippableSlotKinds, which also keeps each kind's
// component registry in existence though no code names the kind generically. Main thread only.
#include <concepts>
#include <span>
#include <type_traits>

#include "engine/base/TypeId.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentIterator.h"

namespace Scavenger_Update {

// The contract of the slot kinds: GetScale, the factor a worn wearable's own scale is multiplied by.
struct IEquippableSlotComponent {};

template <class T>
concept EquippableSlotComponent = std::is_base_of_v<IEquippableSlotComponent, T> && requires(const T& slot) {
    { slot.GetScale() } -> std::convertible_to<float>;
    { T::Default } -> std::convertible_to<const T&>;
};

#define WW_EQUIPPABLE_SLOT_KIND(Name)                                                                          \
    struct Name : IEquippableSlotComponent {                                                                 \
        float Scale = 1.0f;                                                                                  \
        constexpr Name() noexcept = default;                                                                 \
        constexpr explicit Name(float scale) noexcept : Scale(scale) {}                                      \
        constexpr float GetScale() const noexcept { return Scale; }                                          \
        static const Name Default;                                                                           \
    };                                                                                                       \
    inline constexpr Name Name::Default{1.0f};

WW_EQUIPPABLE_SLOT_KIND(EarEquippableSlotComponent)
WW_EQUIPPABLE_SLOT_KIND(EyesEquippableSlotComponent)
WW_EQUIPPABLE_SLOT_KIND(FingerEquippableSlotComponent)
WW_EQUIPPABLE_SLOT_KIND(ForeheadEquippableSlotComponent)
WW_EQUIPPABLE_SLOT_KIND(HeadEquippableSlotComponent)
WW_EQUIPPABLE_SLOT_KIND(HelmetEquippableSlotComponent)
WW_EQUIPPABLE_SLOT_KIND(MouthEquippableSlotComponent)
WW_EQUIPPABLE_SLOT_KIND(TeethEquippableSlotComponent)

#undef WW_EQUIPPABLE_SLOT_KIND

// One slot kind seen by its run-time type.
struct EquippableSlotKind {
    Engine::TypeId Type;
    // Whether the entity carries an enabled component of this kind.
    bool (*Has)(Verrin::Entities::Entity entity);
    // GetScale of the entity's component of this kind; 1 when it has none.
    float (*GetScale)(Verrin::Entities::Entity entity);
    // The entities that carry an enabled component of this kind.
    Verrin::Entities::Components::EntityComponentIterator (*Entities)();
};

class EquippableSlotKinds {
public:
    EquippableSlotKinds() = delete;

    // Every kind, in the order of the table above.
    static std::span<const EquippableSlotKind> All();
    // The kind of that type; null for a type that is not a slot kind.
    static const EquippableSlotKind* Find(Engine::TypeId type);
};

} // namespace Scavenger_Update
