/*
 * Records which features of an entity are held and by whom, so that a new holder either displaces
 * or yields to those it overlaps. Each feature gets a bit at load time, a request is a set of
 * bits, and an entity's reservations sit in a list on that entity. Reserving checks the request
 * against that list, adds the new reservation and then tells the subscribers; disposing takes it
 * out and tells them as well. Feature bits and subscriptions live in one static registry, which
 * Initialize must have filled before masks can be built or features looked up.
 */
#include "game/concepts/features/FeatureReservations.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <iterator>
#include <exception>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/scene/RuntimeInitialize.h"
#include "packages/common/collections/CollectionPools.h"
#include "packages/entities/components/ListComponent.h"
#include "packages/entities/components/ListComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/EntityExceptions.h"

namespace WildWeave {

using Verrin::Entities::Entity;

// The one concrete reservation.
class ActiveFeatureReservation final : public FeatureReservation {
public:
    ActiveFeatureReservation(Entity entity, FeatureMask mask, bool canBeCancelled)
        : _entity(entity), _featureMask(mask), _canBeCancelled(canBeCancelled) {}

    Entity GetEntity() const noexcept { return _entity; }
    FeatureMask GetFeatureMask() const noexcept { return _featureMask; }
    bool CanBeCancelled() const noexcept { return _canBeCancelled; }

    bool IsActive() const override { return _isActive; }
    // Compare-and-swap on the handler list, which stays absent (nothing allocated) until a handler comes.
    void AddCancelledEvent(const CancelledHandler& handler) override {
        if (!handler) return;
        // A failed exchange reloads current, so each round copies the newest list and no handler
        // added meanwhile is lost. A published list is not changed in place, which lets Cancel
        // walk one without a lock.
        Handlers current = _cancelledEvent.load();
        Handlers next;
        do {
            auto grown = current ? std::make_shared<std::vector<CancelledHandler>>(*current)
                                 : std::make_shared<std::vector<CancelledHandler>>();
            grown->push_back(handler);
            next = std::move(grown);
        } while (!_cancelledEvent.compare_exchange_weak(current, next));
    }
    // The last equal handler goes.
    void RemoveCancelledEvent(const CancelledHandler& handler) override {
        Handlers current = _cancelledEvent.load();
        Handlers next;
        do {
            if (!current) return;
            const auto found = std::find(current->rbegin(), current->rend(), handler);
            if (found == current->rend()) return;
            auto shrunk = std::make_shared<std::vector<CancelledHandler>>(*current);
            // The search ran on the old list, so its result becomes an index into the copy: with
            // four handlers and the match at index 2, the distance to rend is 3, and 3 - 1 gives
            // 2.
            shrunk->erase(shrunk->begin() + (std::distance(found, current->rend()) - 1));
            // An emptied list goes back to null, the same state as before the first handler.
            next = shrunk->empty() ? Handlers() : Handlers(std::move(shrunk));
        } while (!_cancelledEvent.compare_exchange_weak(current, next));
    }
    void Dispose() override;

    // Released, then CancelledEvent; a failing handler propagates to the caller of TryReserve.
    void Cancel() {
        // Disposing first means that a cancelled handler finds the reservation inactive and
        // already out of the entity's list, and that change subscribers hear of the release before
        // it runs.
        Dispose();
        if (const Handlers handlers = _cancelledEvent.load())
            for (const CancelledHandler& handler : *handlers) handler();
    }
    // The entity went: inactive without a word.
    void End() noexcept { _isActive = false; }

private:
    Entity _entity;
    FeatureMask _featureMask;
    bool _canBeCancelled = false;
    bool _isActive = true;
    using Handlers = std::shared_ptr<const std::vector<CancelledHandler>>;
    std::atomic<Handlers> _cancelledEvent;
};

using ReservationPtr = std::shared_ptr<ActiveFeatureReservation>;
using ReservationList = Verrin::Entities::Components::ListComponent<ReservationPtr>;

// On an entity with reservations or subscriptions: removed before the list when the entity goes, it
// ends the reservations and drops the subscriptions.
struct FeatureReservationsOwnerComponent {
    // DropEntity still needs the list to reach the reservations it ends, hence the earlier
    // removal.
    static constexpr int32_t RemoveOrderOffset = -1;
    void Dispose(Entity entity) const { FeatureReservations::DropEntity(entity); }
};

namespace {

struct Subscription {
    uint64_t FeatureKey = 0;
    std::vector<FeatureReservationChangedEventHandler> Handlers;
};

// FeatureIndices maps a feature's identity key to its bit, and FeatureTypes maps the bit back to
// the feature. SubFeaturesMasks holds the feature's own bit plus those of its direct sub-features.
// Subscriptions are keyed by identity instead of bit, so they do not depend on the load order.
struct Registry {
    std::unordered_map<uint64_t, int32_t> FeatureIndices;
    std::array<Engine::Handle<FeatureType>, FeatureReservations::MaxFeatureTypes> FeatureTypes{};
    std::unordered_map<uint64_t, uint64_t> SubFeaturesMasks;
    // Entity id -> its subscribed features.
    std::unordered_map<uint64_t, std::vector<Subscription>> Handlers;
};

Registry& Tables() {
    static Registry registry;
    return registry;
}

uint64_t KeyOf(const FeatureType* featureType) {
    return Engine::Handle<FeatureType>(const_cast<FeatureType*>(featureType)).IdentityKey();
}

void CheckEntity(Entity entity) {
    if (entity.IsNull()) throw Verrin::Entities::NullEntityException("Entity is null.");
}

void CheckType(const FeatureType* featureType, const char* parameter) {
    if (featureType == nullptr) throw Engine::ArgumentNullException(parameter, "FeatureType cannot be null.");
}

int32_t CheckedIndex(const FeatureType* featureType, const char* parameter) {
    CheckType(featureType, parameter);
    int32_t index = -1;
    if (!FeatureReservations::TryGetFeatureIndex(featureType, index))
        throw Engine::ArgumentException("Unrecognized FeatureType '" + featureType->name() + "'", parameter);
    return index;
}

void LogUnknown(const FeatureType* feature) {
    Engine::Log::Error("Unknown FeatureType '" + (feature != nullptr ? feature->name() : std::string("Null")) +
                       "'. Make sure it's in 'Resources/FeatureTypes'.");
}

} // namespace

// ---- Masks.

FeatureMask FeatureMask::With(const FeatureType* feature) {
    // Changes this mask in place and returns a copy, so callers may ignore the result. Adding a
    // feature whose sub-feature mask is 37 to a mask of 2 gives 39.
    uint64_t bits = 0;
    if (FeatureReservations::TryGetFeatureMask(feature, bits))
        _mask |= bits;
    else
        LogUnknown(feature);
    return *this;
}

FeatureMask FeatureMask::Except(const FeatureType* feature) {
    // Clearing a sub-feature leaves its parent's own bit set: 39 without a childless feature at
    // index 5 (mask 32) is 7.
    uint64_t bits = 0;
    if (FeatureReservations::TryGetFeatureMask(feature, bits))
        _mask &= ~bits;
    else
        LogUnknown(feature);
    return *this;
}

bool FeatureMask::Contains(const FeatureType* feature) const {
    int32_t index = -1;
    if (!FeatureReservations::TryGetFeatureIndex(feature, index)) {
        LogUnknown(feature);
        return false;
    }
    // Tests the feature's own bit only; its sub-features may have been excepted.
    return (_mask & (uint64_t{1} << index)) != 0;
}

// ---- Registry.

void FeatureReservations::RegisterLoadTimeHooks() {
    Engine::RuntimeInitialize::Register(Engine::LoadType::BeforeSceneLoad, "FeatureReservations.Initialize",
                                        &FeatureReservations::Initialize);
}

// Numbers the features afresh and leaves the subscriptions alone. A FeatureMask stores bare bit
// positions, so it has meaning only under the numbering it was built with.
void FeatureReservations::Initialize() {
    Registry& tables = Tables();
    tables.SubFeaturesMasks.clear();
    tables.FeatureIndices.clear();
    tables.FeatureTypes.fill({});
    const std::vector<Engine::Handle<FeatureType>> loaded = Engine::Resources::LoadAll<FeatureType>(FolderName);
    int32_t count = 0;
    for (const Engine::Handle<FeatureType>& type : loaded) {
        // Checked before the shift below, because a 64-bit word has no bit 64; the features loaded
        // so far stay usable.
        if (count == MaxFeatureTypes) {
            Engine::Log::Error("More than 64 FeatureTypes. This is not supported.");
            break;
        }
        tables.FeatureIndices[type.IdentityKey()] = count;
        tables.SubFeaturesMasks[type.IdentityKey()] = uint64_t{1} << count;
        tables.FeatureTypes[static_cast<std::size_t>(count)] = type;
        ++count;
    }
    // A second pass, because a parent may be loaded after its child. If the feature at index 2 is
    // named as parent by those at 0 and 5, its mask grows from 4 to 4 | 1 | 32 = 37. Only direct
    // parents are followed, so a grandchild is not included unless it names the grandparent too.
    for (int32_t i = 0; i < count; ++i) {
        const FeatureType* type = tables.FeatureTypes[static_cast<std::size_t>(i)].Get();
        if (type == nullptr) continue;
        for (const Engine::Handle<FeatureType>& parent : type->ParentFeatures()) {
            auto found = tables.SubFeaturesMasks.find(parent.IdentityKey());
            if (parent.Get() == nullptr || found == tables.SubFeaturesMasks.end()) continue;
            found->second |= uint64_t{1} << i;
        }
    }
}

bool FeatureReservations::TryGetFeatureMask(const FeatureType* featureType, uint64_t& mask) {
    mask = 0;
    if (featureType == nullptr) return false;
    const auto found = Tables().SubFeaturesMasks.find(KeyOf(featureType));
    if (found == Tables().SubFeaturesMasks.end()) return false;
    mask = found->second;
    return true;
}

bool FeatureReservations::TryGetFeatureIndex(const FeatureType* featureType, int32_t& index) {
    index = -1;
    if (featureType == nullptr) return false;
    const auto found = Tables().FeatureIndices.find(KeyOf(featureType));
    if (found == Tables().FeatureIndices.end()) return false;
    index = found->second;
    return true;
}

// ---- Reserving and releasing.

bool FeatureReservations::TryReserve(Entity entity, const FeatureReservationRequest& request,
                                     std::shared_ptr<FeatureReservation>& reservation) {
    CheckEntity(entity);
    // Bad arguments throw before the out parameter is touched; a refusal returns false with it set
    // to null.
    if (request.FeatureMask == FeatureMask::Empty) throw Engine::ArgumentException("Request is empty.", "request");
    reservation = nullptr;
    std::vector<ReservationPtr>* cancelled = nullptr;
    const auto returned = Verrin::Common::ListPool<ReservationPtr>::Get(cancelled);

    entity.TryAdd(FeatureReservationsOwnerComponent{});
    ReservationList list = entity.GetOrCreateList<ReservationPtr>();
    // This pass only collects. One holder that cannot be cancelled refuses the whole request, and
    // by then nothing has been cancelled. Cancelling here would also remove items from the list
    // being walked.
    for (const ReservationPtr& held : list) {
        if (!held->GetFeatureMask().Overlaps(request.FeatureMask)) continue;
        if (!held->CanBeCancelled()) return false;
        // The copied pointer keeps the reservation alive once Cancel has taken it out of the list.
        cancelled->push_back(held);
    }
    // Runs foreign handlers. If one throws, the exception leaves from here and the new reservation
    // is not made.
    for (const ReservationPtr& held : *cancelled) held->Cancel();

    auto made = std::make_shared<ActiveFeatureReservation>(entity, request.FeatureMask, request.CanBeCancelled);
    ReservationList current;
    // The list is fetched again because the handlers just run may have changed what the entity
    // holds.
    if (!entity.TryGetList(current)) current = entity.GetOrCreateList<ReservationPtr>();
    current.Add(made);
    reservation = made;
    // Comes last, so that subscribers who query the entity, as the magic immunity does, already
    // see the new reservation.
    Notify(entity, request.FeatureMask.Mask(), true, made.get());
    return true;
}

void ActiveFeatureReservation::Dispose() {
    if (!_isActive) return;
    // Cleared before anything else, so a subscriber that disposes the same reservation again
    // during the notice returns at once.
    _isActive = false;
    ReservationList list;
    if (!_entity.TryGetList(list)) return;
    for (int32_t i = 0; i < list.Count(); ++i) {
        if (static_cast<const ReservationPtr&>(list[i]).get() != this) continue;
        list.RemoveAt(i);
        break;
    }
    // Sent after the removal so that queries show the new state; a release passes no reservation.
    FeatureReservations::Notify(_entity, _featureMask.Mask(), false, nullptr);
}

void FeatureReservations::Notify(Entity entity, uint64_t mask, bool isReserved, FeatureReservation* reservation) {
    Registry& tables = Tables();
    // Goes through the set bits from the lowest: a mask of 37 notifies for indices 0, 2 and 5.
    for (FeatureMask::Enumerator bits(mask); bits.MoveNext();) {
        const FeatureType* type = tables.FeatureTypes[static_cast<std::size_t>(bits.Current)].Get();
        if (type == nullptr) continue;
        // Looked up anew for each feature, since a handler may have changed the table and
        // invalidated the iterator. No entry means that nobody is left to tell about the remaining
        // features either.
        const auto subscribed = tables.Handlers.find(entity.ID);
        if (subscribed == tables.Handlers.end()) return;
        const uint64_t key = KeyOf(type);
        // A copy, so that handlers may subscribe and unsubscribe; pooled, so nothing is allocated.
        std::vector<FeatureReservationChangedEventHandler>* handlers = nullptr;
        const auto returned = Verrin::Common::ListPool<FeatureReservationChangedEventHandler>::Get(handlers);
        for (const Subscription& subscription : subscribed->second)
            if (subscription.FeatureKey == key) handlers->assign(subscription.Handlers.begin(), subscription.Handlers.end());
        for (const FeatureReservationChangedEventHandler& handler : *handlers) {
            // A failing subscriber is logged so that the others still get the notice, unlike a
            // cancelled handler, whose exception goes on to the caller.
            try {
                handler(entity, type, isReserved, reservation);
            } catch (const std::exception& e) {
                Engine::Log::Exception(e);
            } catch (...) {
                Engine::Log::Exception(std::current_exception());
            }
        }
    }
}

void FeatureReservations::DropEntity(Entity entity) {
    Tables().Handlers.erase(entity.ID);
    ReservationList list;
    if (!entity.TryGetList(list)) return;
    // Only the flag changes: subscribers get no notice, and the list stays intact while it is
    // walked.
    for (const ReservationPtr& held : list) held->End();
}

// ---- Queries.

bool FeatureReservations::IsFeatureReserved(Entity entity, const FeatureType* featureType) {
    CheckEntity(entity);
    CheckType(featureType, "featureType");
    ReservationList list;
    int32_t index = -1;
    if (!entity.TryGetList(list) || !TryGetFeatureIndex(featureType, index)) return false;
    // Only the feature's own bit counts. Reserving a parent through With sets the child's bit as
    // well, so the child then reads as reserved; reserving the child alone leaves the parent free.
    const FeatureMask bit(uint64_t{1} << index);
    for (const ReservationPtr& held : list)
        if (held->GetFeatureMask().Overlaps(bit)) return true;
    return false;
}

bool FeatureReservations::IsFeatureAvailableTo(const FeatureReservation* reservation, Entity entity,
                                               const FeatureType* featureType) {
    CheckEntity(entity);
    CheckType(featureType, "featureType");
    ReservationList list;
    int32_t index = -1;
    if (!entity.TryGetList(list) || !TryGetFeatureIndex(featureType, index)) return true;
    const FeatureMask bit(uint64_t{1} << index);
    // The first holder of the bit decides. The feature is available to that holder itself, and
    // passing null asks whether nobody holds it.
    for (const ReservationPtr& held : list)
        if (held->GetFeatureMask().Overlaps(bit)) return held.get() == reservation;
    return true;
}

bool FeatureReservations::IsSubFeature(const FeatureType* featureType, const FeatureType* parentFeatureType) {
    CheckType(featureType, "featureType");
    CheckType(parentFeatureType, "parentFeatureType");
    // A feature counts as its own sub-feature, even when it is not registered.
    if (featureType == parentFeatureType) return true;
    const int32_t index = CheckedIndex(featureType, "featureType");
    // Called only for its exception when the parent is not registered.
    CheckedIndex(parentFeatureType, "parentFeatureType");
    uint64_t parentMask = 0;
    TryGetFeatureMask(parentFeatureType, parentMask);
    // With a parent mask of 37, index 5 tests bit 32 and gives true, while index 1 tests bit 2 and
    // gives false.
    return (parentMask & (uint64_t{1} << index)) != 0;
}

// ---- Subscriptions.

void FeatureReservations::SubscribeToFeatureReservationChangedEvent(Entity entity, const FeatureType* featureType,
                                                                    const FeatureReservationChangedEventHandler& eventHandler) {
    CheckEntity(entity);
    CheckedIndex(featureType, "featureType");
    if (!eventHandler) return;
    entity.TryAdd(FeatureReservationsOwnerComponent{});
    std::vector<Subscription>& subscriptions = Tables().Handlers[entity.ID];
    const uint64_t key = KeyOf(featureType);
    for (Subscription& subscription : subscriptions)
        if (subscription.FeatureKey == key) {
            // Duplicates are kept, so a handler subscribed twice is called twice and has to be
            // unsubscribed twice.
            subscription.Handlers.push_back(eventHandler);
            return;
        }
    subscriptions.push_back(Subscription{key, {eventHandler}});
}

void FeatureReservations::UnsubscribeFromFeatureReservationChangedEvent(
    Entity entity, const FeatureType* featureType, const FeatureReservationChangedEventHandler& eventHandler) {
    CheckEntity(entity);
    CheckedIndex(featureType, "featureType");
    const auto found = Tables().Handlers.find(entity.ID);
    if (found == Tables().Handlers.end()) return;
    const uint64_t key = KeyOf(featureType);
    std::vector<Subscription>& subscriptions = found->second;
    for (auto it = subscriptions.begin(); it != subscriptions.end(); ++it) {
        if (it->FeatureKey != key) continue;
        // The last occurrence goes, as with a combined handler.
        for (auto h = it->Handlers.rbegin(); h != it->Handlers.rend(); ++h)
            if (*h == eventHandler) {
                // The base of a reverse iterator lies one past its element, so it is advanced
                // first: for a match at index 2, h.base() is index 3 and next(h).base() is index
                // 2. The erase invalidates h, hence the break.
                it->Handlers.erase(std::next(h).base());
                break;
            }
        // Emptied entries go, here and for the entity below, so that the table keeps no leftovers
        // and Notify can stop early.
        if (it->Handlers.empty()) subscriptions.erase(it);
        break;
    }
    if (subscriptions.empty()) Tables().Handlers.erase(found);
}

int32_t FeatureReservations::SubscriptionCount() noexcept {
    int32_t count = 0;
    // Counts pairs of entity and feature, not handlers: two handlers on one feature of one entity
    // count as 1.
    for (const auto& [entity, subscriptions] : Tables().Handlers) count += static_cast<int32_t>(subscriptions.size());
    return count;
}

} // namespace WildWeave
