/*
 * Turns feature types into bits of a 64-bit mask and keeps each entity's reservations as a list of
 * such masks, so a conflict shows as a shared bit. Initialize has to fill the registry first:
 * until then With finds no type, the request stays empty and TryReserve throws. TryReserve adds to
 * the entity's list, while Dispose and Cancel take out, and both directions report through Notify
 * to the handlers in the registry. The queries read the same list, so a handler that asks during a
 * notice gets the state after the change.
 */
#include "game/concepts/FeatureReservations.h"

#include <array>
#include <bit>
#include <functional>
#include <unordered_map>
#include <utility>

#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/scene/RuntimeInitialize.h"
#include "packages/common/collections/CollectionPools.h"
#include "packages/entities/components/ListComponentExtensions.h"
#include "packages/entities/core/EntityExceptions.h"

namespace WildWeave {

using Verrin::Entities::Entity;

namespace {

// Declared early because the list alias needs the name before the class body, which itself uses
// the alias in Dispose.
class ActiveFeatureReservation;
using ReservationList = Verrin::Entities::Components::ListComponent<std::shared_ptr<ActiveFeatureReservation>>;

// Subscriptions are keyed by the type's identity key and not by its bit, so they don't depend on
// the order in which types are registered.
struct HandlerKey {
    Entity entity;
    uint64_t featureType = 0;
    bool operator==(const HandlerKey&) const = default;
};
struct HandlerKeyHash {
    std::size_t operator()(const HandlerKey& key) const noexcept {
        return std::hash<Entity>()(key.entity) * 31u ^ std::hash<uint64_t>()(key.featureType);
    }
};

// The first three members are rebuilt together by Initialize and must agree: a type with index i
// sits in featureTypes[i] and has at least bit i in its mask. Initialize leaves handlers alone, so
// subscriptions outlast a rebuild.
struct Registry {
    std::unordered_map<uint64_t, int32_t> featureIndices;
    std::array<Engine::Handle<FeatureType>, FeatureReservations::MaxFeatureTypes> featureTypes;
    std::unordered_map<uint64_t, uint64_t> subFeaturesMasks;
    std::unordered_map<HandlerKey, std::vector<FeatureReservationChangedEventHandler>, HandlerKeyHash> handlers;
};

// A function-local static is built on first use, so callers don't depend on the initialization
// order of globals.
Registry& R() {
    static Registry registry;
    return registry;
}

// The one source of map keys for feature types; registration and lookup must both go through it to
// match. The const_cast serves only to build the handle.
uint64_t KeyOf(const FeatureType* featureType) {
    return Engine::Handle<FeatureType>(const_cast<FeatureType*>(featureType)).IdentityKey();
}

std::string NameOf(const FeatureType* featureType) { return featureType != nullptr ? featureType->name() : "null"; }

void LogUnknown(const FeatureType* featureType) {
    Engine::Log::Error("Unknown FeatureType '" + NameOf(featureType) + "'. Make sure it's in 'Resources/FeatureTypes'.");
}

void CheckEntity(Entity entity) {
    if (entity.IsNull()) throw Verrin::Entities::NullEntityException("Entity is null.");
}

void CheckType(const FeatureType* featureType, const char* parameter) {
    if (featureType == nullptr) throw Engine::ArgumentNullException(parameter, "FeatureType cannot be null.");
}

// Also used for its checks alone, with the index dropped: it throws for a null or unregistered
// type and names the caller's parameter in the error.
int32_t RegisteredIndex(const FeatureType* featureType, const char* parameter) {
    CheckType(featureType, parameter);
    int32_t index = 0;
    if (!FeatureReservations::TryGetFeatureIndex(featureType, index))
        throw Engine::ArgumentException("Unrecognized FeatureType '" + featureType->name() + "'", parameter);
    return index;
}

// Tells each set bit's subscribers, lowest bit first; one that throws is logged and the rest still hear.
void Notify(Entity entity, FeatureMask mask, bool isReserved, FeatureReservation* reservation) {
    for (FeatureMask::Enumerator bits = mask.GetEnumerator(); bits.MoveNext();) {
        FeatureType* type = R().featureTypes[static_cast<std::size_t>(bits.Current)].Get();
        // A mask can be built from a raw number, so a set bit may have no registered type behind
        // it.
        if (type == nullptr) continue;
        const auto found = R().handlers.find(HandlerKey{entity, KeyOf(type)});
        if (found == R().handlers.end()) continue;
        // Iterates over a copy, since a handler may subscribe or unsubscribe and so change the
        // vector or erase its map entry. A handler removed during the notice is still called for
        // this bit; the next bit looks the map up afresh.
        const std::vector<FeatureReservationChangedEventHandler> handlers = found->second;
        for (const FeatureReservationChangedEventHandler& handler : handlers) {
            try {
                handler(entity, type, isReserved, reservation);
            } catch (...) {
                Engine::Log::Exception(std::current_exception());
            }
        }
    }
}

// The entity's list and the caller share ownership. There is no release on destruction: a caller
// that drops its pointer without Dispose leaves the features reserved, because the list still
// holds the object.
class ActiveFeatureReservation final : public FeatureReservation {
public:
    ActiveFeatureReservation(Entity entity, FeatureMask mask, bool canBeCancelled)
        : Mask(mask), CanBeCancelled(canBeCancelled), _entity(entity) {}

    bool IsActive() const override { return _isActive; }
    Engine::CallbackList<void()>& CancelledEvent() override { return _cancelledEvent; }

    void Dispose() override {
        if (!_isActive) return;
        // Cleared before anything is told, so a Dispose called again from a handler returns at
        // once and the release is announced a single time.
        _isActive = false;
        ReservationList list;
        if (!_entity.TryGetList(list)) return;
        for (int32_t i = 0; i < list.Count(); ++i) {
            if (static_cast<const std::shared_ptr<ActiveFeatureReservation>&>(list[i]).get() != this) continue;
            // The list holds this reservation: keep it alive until the notices are out.
            const std::shared_ptr<ActiveFeatureReservation> self = list[i];
            // Removed before the notice, so a handler that hears "free" can reserve the same
            // features straight away.
            list.RemoveAt(i);
            Notify(_entity, Mask, false, nullptr);
            return;
        }
    }

    // Released, then its holder hears; a throwing holder reaches the caller of TryReserve.
    void Cancel() {
        Dispose();
        _cancelledEvent.Invoke();
    }

    // Fixed for the reservation's life, so the release announces exactly the bits that were
    // reserved.
    const FeatureMask Mask;
    const bool CanBeCancelled;

private:
    const Entity _entity;
    bool _isActive = true;
    Engine::CallbackList<void()> _cancelledEvent;
};

} // namespace

// ---- FeatureMask ----

FeatureMask FeatureMask::With(const FeatureType* feature) {
    uint64_t mask = 0;
    if (FeatureReservations::TryGetFeatureMask(feature, mask))
        _mask |= mask;
    else
        LogUnknown(feature);
    return *this;
}

FeatureMask FeatureMask::Except(const FeatureType* feature) {
    uint64_t mask = 0;
    // Takes out the direct sub-features too. With A at bit 0 and its sub-feature B at bit 1, A's
    // mask is 0b11: With(A) then Except(B) leaves 0b01, while With(B) then Except(A) leaves 0.
    if (FeatureReservations::TryGetFeatureMask(feature, mask))
        _mask &= ~mask;
    else
        LogUnknown(feature);
    return *this;
}

bool FeatureMask::Contains(const FeatureType* feature) const {
    int32_t index = 0;
    if (!FeatureReservations::TryGetFeatureIndex(feature, index)) {
        LogUnknown(feature);
        return false;
    }
    return (_mask & (uint64_t{1} << index)) != 0;
}

bool FeatureMask::Enumerator::MoveNext() noexcept {
    if (_mask == 0) return false;
    Current = std::countr_zero(_mask);
    // Clears the lowest set bit. From 0b10100 the first call gives Current 2 and leaves 0b10000,
    // the second gives 4 and leaves 0, the third returns false.
    _mask &= _mask - 1;
    return true;
}

// ---- FeatureReservations ----

void FeatureReservations::RegisterLoadTimeHooks() {
    // The cast picks the overload without parameters.
    Engine::RuntimeInitialize::Register(Engine::LoadType::BeforeSceneLoad, "WildWeave.FeatureReservations.Initialize",
                                        static_cast<void (*)()>(&FeatureReservations::Initialize));
}

void FeatureReservations::Initialize() { Initialize(Engine::Resources::LoadAll<FeatureType>(FolderName)); }

void FeatureReservations::Initialize(const std::vector<Engine::Handle<FeatureType>>& featureTypes) {
    Registry& r = R();
    r.subFeaturesMasks.clear();
    r.featureIndices.clear();
    r.featureTypes.fill({});
    int32_t count = 0;
    for (const Engine::Handle<FeatureType>& handle : featureTypes) {
        FeatureType* type = handle.Get();
        if (type == nullptr) continue;
        // Bits 0 to 63 fill the mask, and shifting a 64-bit value by 64 would be undefined. Null
        // handles were skipped above and use up no index.
        if (count == MaxFeatureTypes) {
            Engine::Log::Error("More than 64 FeatureTypes. This is not supported.");
            break;
        }
        r.featureIndices[KeyOf(type)] = count;
        r.subFeaturesMasks[KeyOf(type)] = uint64_t{1} << count;
        r.featureTypes[static_cast<std::size_t>(count)] = type;
        ++count;
    }
    // A second pass, because a type may come before its parent in the list and the parent needs
    // its entry first. If B at index 1 names A at index 0, A's mask grows from 0b01 to 0b11 and
    // B's stays 0b10. Parents that aren't registered are ignored.
    for (int32_t i = 0; i < count; ++i)
        for (const Engine::Handle<FeatureType>& parent : r.featureTypes[static_cast<std::size_t>(i)].Get()->ParentFeatures()) {
            const FeatureType* p = parent.Get();
            if (p == nullptr) continue;
            const auto found = r.subFeaturesMasks.find(KeyOf(p));
            if (found != r.subFeaturesMasks.end()) found->second |= uint64_t{1} << i;
        }
}

bool FeatureReservations::TryGetFeatureMask(const FeatureType* featureType, uint64_t& mask) {
    mask = 0;
    if (featureType == nullptr) return false;
    const auto found = R().subFeaturesMasks.find(KeyOf(featureType));
    if (found == R().subFeaturesMasks.end()) return false;
    mask = found->second;
    return true;
}

// On failure the index is 0, which is also a valid index, so callers must test the result.
bool FeatureReservations::TryGetFeatureIndex(const FeatureType* featureType, int32_t& index) {
    index = 0;
    if (featureType == nullptr) return false;
    const auto found = R().featureIndices.find(KeyOf(featureType));
    if (found == R().featureIndices.end()) return false;
    index = found->second;
    return true;
}

bool FeatureReservations::TryReserve(Entity entity, FeatureReservationRequest request,
                                     std::shared_ptr<FeatureReservation>& reservation) {
    CheckEntity(entity);
    if (request.FeatureMask == FeatureMask::Empty) throw Engine::ArgumentException("Request is empty.", "request");
    // Set after the checks: a call that throws for its arguments leaves the caller's pointer as it
    // was, a refused one clears it.
    reservation = nullptr;
    ReservationList list = entity.GetOrCreateList<std::shared_ptr<ActiveFeatureReservation>>();
    std::vector<std::shared_ptr<ActiveFeatureReservation>>* toCancel = nullptr;
    const auto pooled = Verrin::Common::ListPool<std::shared_ptr<ActiveFeatureReservation>>::Get(toCancel);
    for (int32_t i = 0; i < list.Count(); ++i) {
        const std::shared_ptr<ActiveFeatureReservation>& held = list[i];
        if (!held->Mask.Overlaps(request.FeatureMask)) continue;
        // Nothing has been cancelled yet at this point, so one reservation that must stay refuses
        // the request without costing the others theirs.
        if (!held->CanBeCancelled) return false;
        toCancel->push_back(held);
    }
    // Cancelling waits until the scan is over, since each Cancel removes an element from the list
    // being scanned. The pointers in toCancel keep the reservations alive once the list has let go
    // of them.
    for (const auto& held : *toCancel) held->Cancel();
    auto made = std::make_shared<ActiveFeatureReservation>(entity, request.FeatureMask, request.CanBeCancelled);
    // The cancelled holders' handlers may have changed the entity's components: take the list again.
    entity.GetOrCreateList<std::shared_ptr<ActiveFeatureReservation>>().Add(made);
    // The list and the caller's pointer are both set before the notice, so a handler already finds
    // the features reserved.
    reservation = made;
    Notify(entity, request.FeatureMask, true, made.get());
    return true;
}

bool FeatureReservations::IsFeatureReserved(Entity entity, const FeatureType* featureType) {
    CheckEntity(entity);
    CheckType(featureType, "featureType");
    int32_t index = 0;
    ReservationList list;
    if (!entity.TryGetList(list) || !TryGetFeatureIndex(featureType, index)) return false;
    // Tests the type's own bit, not its mask. If A has sub-feature B and just B is reserved, A
    // counts as not reserved here, yet a request made with With(A) still collides on B's bit.
    const FeatureMask bit(uint64_t{1} << index);
    for (int32_t i = 0; i < list.Count(); ++i)
        if (static_cast<const std::shared_ptr<ActiveFeatureReservation>&>(list[i])->Mask.Overlaps(bit)) return true;
    return false;
}

bool FeatureReservations::IsFeatureAvailableTo(const FeatureReservation* reservation, Entity entity,
                                               const FeatureType* featureType) {
    CheckEntity(entity);
    CheckType(featureType, "featureType");
    int32_t index = 0;
    ReservationList list;
    if (!entity.TryGetList(list) || !TryGetFeatureIndex(featureType, index)) return true;
    const FeatureMask bit(uint64_t{1} << index);
    for (int32_t i = 0; i < list.Count(); ++i) {
        const std::shared_ptr<ActiveFeatureReservation>& held = list[i];
        // The first holder of the bit decides. A null reservation matches no holder, so passing
        // null asks whether the feature is free for anyone.
        if (held->Mask.Overlaps(bit)) return held.get() == reservation;
    }
    return true;
}

bool FeatureReservations::IsSubFeature(const FeatureType* featureType, const FeatureType* parentFeatureType) {
    CheckType(featureType, "featureType");
    CheckType(parentFeatureType, "parentFeatureType");
    // Comes before the registry checks, so an unregistered type compared with itself gives true
    // instead of throwing.
    if (featureType == parentFeatureType) return true;
    const int32_t index = RegisteredIndex(featureType, "featureType");
    // Called for its exception; without it the operator[] below would insert an empty mask for an
    // unknown parent.
    RegisteredIndex(parentFeatureType, "parentFeatureType");
    return (R().subFeaturesMasks[KeyOf(parentFeatureType)] & (uint64_t{1} << index)) != 0;
}

void FeatureReservations::SubscribeToFeatureReservationChangedEvent(Entity entity, const FeatureType* featureType,
                                                                    const FeatureReservationChangedEventHandler& eventHandler) {
    CheckEntity(entity);
    RegisteredIndex(featureType, "featureType");
    // Duplicates are kept: a handler subscribed twice is called twice and needs two unsubscribes.
    R().handlers[HandlerKey{entity, KeyOf(featureType)}].push_back(eventHandler);
}

void FeatureReservations::UnsubscribeFromFeatureReservationChangedEvent(
    Entity entity, const FeatureType* featureType, const FeatureReservationChangedEventHandler& eventHandler) {
    CheckEntity(entity);
    RegisteredIndex(featureType, "featureType");
    const auto found = R().handlers.find(HandlerKey{entity, KeyOf(featureType)});
    if (found == R().handlers.end()) return;
    std::vector<FeatureReservationChangedEventHandler>& handlers = found->second;
    for (auto it = handlers.rbegin(); it != handlers.rend(); ++it)
        if (*it == eventHandler) {
            // Removes the latest matching subscription. A reverse iterator's base() points one
            // element past it, hence the std::next: with three handlers and a match on the last,
            // the erased position is begin() + 2.
            handlers.erase(std::next(it).base());
            break;
        }
    // Drops the empty entry so the map doesn't collect keys without subscribers. The handlers
    // reference dies with it and must not be used afterwards.
    if (handlers.empty()) R().handlers.erase(found);
}

} // namespace WildWeave
