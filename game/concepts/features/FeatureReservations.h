#pragma once
// Exclusive reservations of the features of entities. The registry of feature types is process-wide:
// Initialize (a load-time hook before the first scene) numbers the assets of the resource folder
// "FeatureTypes" 0..63 in the order the loader gives them (a 65th and later are ignored, with one
// error) and gives each feature a mask of its own bit and the bits of the features that name it
// directly as a parent (not transitively).
//
// TryReserve succeeds when no active reservation of the entity overlaps the request, or when every
// overlapping one can be cancelled: those are cancelled in order (released, subscribers told, then their
// CancelledEvent) before the new one is added; otherwise it fails and nothing changes. Subscribers of
// (entity, feature) hear every change of that exact feature, lowest bit first, after the reservation
// list has changed; a failing subscriber is logged and the next one runs.
//
// A destroyed entity's reservations end with it (inactive, without notifications or CancelledEvent)
// and its subscriptions are dropped, so no table keeps a dead entity; a later Dispose does nothing. A
// reservation's CancelledEvent list is made only when its first handler comes.
//
// Main thread only; the tables are not locked (only a reservation's CancelledEvent may be changed from
// any thread).
#include <cstdint>
#include <memory>

#include "engine/base/Delegate.h"
#include "game/concepts/features/FeatureMask.h"
#include "game/concepts/features/FeatureReservation.h"
#include "game/concepts/features/FeatureType.h"
#include "packages/entities/core/Entity.h"

namespace WildWeave {

using FeatureReservationChangedEventHandler = Engine::Delegate<void(
    Verrin::Entities::Entity entity, const FeatureType* featureType, bool isReserved, FeatureReservation* reservation)>;

class FeatureReservations {
public:
    FeatureReservations() = delete;

    static constexpr int32_t MaxFeatureTypes = 64;
    // The resource folder of the feature-type assets.
    static constexpr const char* FolderName = "FeatureTypes";

    static void RegisterLoadTimeHooks();
    static void Initialize();

    static bool TryGetFeatureMask(const FeatureType* featureType, uint64_t& mask);
    static bool TryGetFeatureIndex(const FeatureType* featureType, int32_t& index);
    // NullEntityException for the null entity; ArgumentException "Request is empty." for an empty mask.
    // Allocates only the new reservation.
    static bool TryReserve(Verrin::Entities::Entity entity, const FeatureReservationRequest& request,
                           std::shared_ptr<FeatureReservation>& reservation);
    static bool IsFeatureReserved(Verrin::Entities::Entity entity, const FeatureType* featureType);
    // Whether the first reservation that holds the feature is this one; true when none holds it (so a
    // null reservation asks whether the feature is free).
    static bool IsFeatureAvailableTo(const FeatureReservation* reservation, Verrin::Entities::Entity entity,
                                     const FeatureType* featureType);
    // Direct sub-features only; a type is a sub-feature of itself.
    static bool IsSubFeature(const FeatureType* featureType, const FeatureType* parentFeatureType);
    static void SubscribeToFeatureReservationChangedEvent(Verrin::Entities::Entity entity, const FeatureType* featureType,
                                                          const FeatureReservationChangedEventHandler& eventHandler);
    static void UnsubscribeFromFeatureReservationChangedEvent(Verrin::Entities::Entity entity,
                                                              const FeatureType* featureType,
                                                              const FeatureReservationChangedEventHandler& eventHandler);
    // The number of (entity, feature) pairs with subscribers.
    static int32_t SubscriptionCount() noexcept;

private:
    friend class ActiveFeatureReservation;
    friend struct FeatureReservationsOwnerComponent;
    static void Notify(Verrin::Entities::Entity entity, uint64_t mask, bool isReserved, FeatureReservation* reservation);
    static void DropEntity(Verrin::Entities::Entity entity);
};

// Shorthands on a feature type.
struct FeatureTypeExtensions {
    static bool IsReserved(const FeatureType* featureType, Verrin::Entities::Entity entity) {
        return FeatureReservations::IsFeatureReserved(entity, featureType);
    }
    // The feature and its direct sub-features, not cancellable.
    static bool TryReserve(const FeatureType* featureType, Verrin::Entities::Entity entity,
                           std::shared_ptr<FeatureReservation>& reservation) {
        return FeatureReservations::TryReserve(entity, FeatureReservationRequest{}.With(featureType), reservation);
    }
    static bool IsSubFeatureOf(const FeatureType* featureType, const FeatureType* parentFeature) {
        return FeatureReservations::IsSubFeature(featureType, parentFeature);
    }
};

} // namespace WildWeave
