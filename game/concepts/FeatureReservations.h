#pragma once
// Exclusive reservations of the features of an entity. The registry of feature types is process-wide:
// Initialize gives each type of the resources folder "FeatureTypes" (at most 64, in loader order) one
// bit, and a parent's mask also holds the bits of the types that name it directly (not transitively).
//
// TryReserve succeeds when no reservation of the entity overlaps the request, or when every
// overlapping one may be cancelled: those are released (their subscribers hear "free" for all their
// bits) and raise CancelledEvent, in the order they were made; then the new one is stored and its
// subscribers hear "reserved", bit by bit from the lowest. Subscriptions are per (entity, type), and a
// handler that throws is logged while the next bit is still told. A handler sees the new state.
// An entity's reservations are its list component, gone with the entity: they then tell nobody.
//
// Errors: a null entity throws NullEntityException "Entity is null."; an empty request, a null or an
// unregistered type (where listed) throw the argument errors named below. Main thread only.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/base/Delegate.h"
#include "engine/core/Handle.h"
#include "game/concepts/FeatureReservation.h"
#include "game/concepts/FeatureType.h"
#include "packages/entities/core/Entity.h"

namespace WildWeave {

// Bit i stands for the feature with index i. With, Except and Contains log "Unknown FeatureType '…'.
// Make sure it's in 'Resources/FeatureTypes'." for a type the registry does not know, and change nothing.
struct FeatureMask {
    uint64_t _mask = 0;

    static const FeatureMask Empty;

    constexpr FeatureMask() noexcept = default;
    explicit constexpr FeatureMask(uint64_t mask) noexcept : _mask(mask) {}

    // Adds the feature and its direct sub-features.
    FeatureMask With(const FeatureType* feature);
    FeatureMask Except(const FeatureType* feature);
    constexpr bool Overlaps(FeatureMask other) const noexcept { return (_mask & other._mask) != 0; }
    // The feature's own bit.
    bool Contains(const FeatureType* feature) const;

    // The indices of the set bits, lowest first; Current is -1 before the first MoveNext.
    struct Enumerator {
        uint64_t _mask = 0;
        int32_t Current = -1;
        bool MoveNext() noexcept;
    };
    Enumerator GetEnumerator() const noexcept { return Enumerator{_mask, -1}; }

    friend constexpr bool operator==(FeatureMask a, FeatureMask b) noexcept { return a._mask == b._mask; }
};

inline constexpr FeatureMask FeatureMask::Empty{};

// Modifies itself and returns the modified copy, so calls chain. A default request is empty and may
// not be cancelled.
struct FeatureReservationRequest {
    ::WildWeave::FeatureMask FeatureMask;
    bool CanBeCancelled = false;

    FeatureReservationRequest With(const FeatureType* feature) {
        FeatureMask.With(feature);
        return *this;
    }
    FeatureReservationRequest Except(const FeatureType* feature) {
        FeatureMask.Except(feature);
        return *this;
    }
    FeatureReservationRequest Cancellable(bool cancellable) {
        CanBeCancelled = cancellable;
        return *this;
    }
};

// (entity, feature type, reserved or not, the new reservation or null on a release). The pointers live
// for the call.
using FeatureReservationChangedEventHandler =
    Engine::Delegate<void(Verrin::Entities::Entity, FeatureType*, bool, FeatureReservation*)>;

class FeatureReservations {
public:
    static constexpr int32_t MaxFeatureTypes = 64;
    static constexpr const char* FolderName = "FeatureTypes";

    // Builds the registry before the first scene loads (a load-time hook); the runner calls this before
    // boot.
    static void RegisterLoadTimeHooks();
    // The registry from the resources folder; more than 64 types log "More than 64 FeatureTypes. This is
    // not supported." once and the rest are ignored.
    static void Initialize();
    // The registry from these types, in order (what Initialize does with the folder's).
    static void Initialize(const std::vector<Engine::Handle<FeatureType>>& featureTypes);

    static bool TryGetFeatureMask(const FeatureType* featureType, uint64_t& mask);
    static bool TryGetFeatureIndex(const FeatureType* featureType, int32_t& index);

    // ArgumentException "Request is empty." (parameter "request") for an empty request. False (and a null
    // reservation) when an overlapping reservation may not be cancelled; nothing changes then.
    static bool TryReserve(Verrin::Entities::Entity entity, FeatureReservationRequest request,
                           std::shared_ptr<FeatureReservation>& reservation);
    // ArgumentNullException "FeatureType cannot be null." (parameter "featureType") for a null type; false
    // for an unregistered one.
    static bool IsFeatureReserved(Verrin::Entities::Entity entity, const FeatureType* featureType);
    // Whether the first reservation holding the type's bit is `reservation` (true when none holds it, or
    // the type is unregistered).
    static bool IsFeatureAvailableTo(const FeatureReservation* reservation, Verrin::Entities::Entity entity,
                                     const FeatureType* featureType);
    // Direct sub-features only; the same type twice is true. ArgumentException "Unrecognized FeatureType
    // '…'" for an unregistered type.
    static bool IsSubFeature(const FeatureType* featureType, const FeatureType* parentFeatureType);

    // Both throw for a null entity, a null type and an unregistered type.
    static void SubscribeToFeatureReservationChangedEvent(Verrin::Entities::Entity entity, const FeatureType* featureType,
                                                          const FeatureReservationChangedEventHandler& eventHandler);
    static void UnsubscribeFromFeatureReservationChangedEvent(Verrin::Entities::Entity entity,
                                                              const FeatureType* featureType,
                                                              const FeatureReservationChangedEventHandler& eventHandler);
};

struct FeatureTypeExtensions {
    static bool IsReserved(const FeatureType* featureType, Verrin::Entities::Entity entity) {
        return FeatureReservations::IsFeatureReserved(entity, featureType);
    }
    // A reservation of the feature and its direct sub-features that cannot be cancelled.
    static bool TryReserve(const FeatureType* featureType, Verrin::Entities::Entity entity,
                           std::shared_ptr<FeatureReservation>& reservation) {
        return FeatureReservations::TryReserve(entity, FeatureReservationRequest{}.With(featureType), reservation);
    }
    static bool IsSubFeatureOf(const FeatureType* featureType, const FeatureType* parentFeature) {
        return FeatureReservations::IsSubFeature(featureType, parentFeature);
    }
};

} // namespace WildWeave
