/*
 * Deals damage at a fixed interval to the entities whose colliders overlap the zone. Trigger
 * events group colliders by root entity, and each tracked root carries a keyed timer component
 * that Update advances. The timer's removal is what ends tracking: the last collider to leave
 * removes it, and OnTimerRemoved then drops the entry. Update catches the timers that vanished
 * without such an event. The collider sets come from a shared pool and go back to it empty.
 */
#include "game/damage/collision/EntityDamageZone.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"
#include "game/damage/types/EntityDamageExtensions.h"
#include "packages/common/timing/VerrinTime.h"
#include "packages/entities/components/MultiComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/core/components/StandardComponents.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"

namespace WildWeave {

using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;

// Unsubscribes first, so no removal event can reach the zone while its entries are being released.
// The sets are pooled and not owned by the vector, so clearing the vector alone would not return
// them.
EntityDamageZone::~EntityDamageZone() {
    OnDisable();
    for (Tracked& tracked : _overlappingEntities) {
        tracked.second->clear();
        ColliderSetPool::Release(tracked.second);
    }
    _overlappingEntities.clear();
}

bool EntityDamageZone::IsTracking(Entity root) const noexcept {
    return std::any_of(_overlappingEntities.begin(), _overlappingEntities.end(),
                       [root](const Tracked& tracked) { return tracked.first == root; });
}

void EntityDamageZone::OnEnable() {
    if (_listening) return;
    _listening = true;
    EntityEvents::SubscribeTo<&EntityDamageZone::OnTimerRemoved>(this, 0);
}

void EntityDamageZone::OnDisable() {
    // Lets the destructor call this again after a normal disable without unsubscribing twice.
    if (!_listening) return;
    _listening = false;
    EntityEvents::UnsubscribeFrom<&EntityDamageZone::OnTimerRemoved>(this);
}

// Gives false for a collider without an entity, and also when the entity or its root carries
// IsCoopUserComponent. In that second case root has already been written, so callers must go by
// the result.
bool EntityDamageZone::TryGetRoot(const Engine::Collider& collider, Entity& root) {
    Entity entity;
    if (!Verrin::Entities::TryGetEntity(collider.sceneObject(), entity) || entity.IsNull()) return false;
    root = entity.GetRootParent();
    return !entity.Has<Verrin::Entities::Components::IsCoopUserComponent>() &&
           !root.Has<Verrin::Entities::Components::IsCoopUserComponent>();
}

void EntityDamageZone::OnTriggerEnter(Engine::Collider& other) {
    Entity root;
    if (!TryGetRoot(other, root)) return;
    auto found = std::find_if(_overlappingEntities.begin(), _overlappingEntities.end(),
                              [root](const Tracked& tracked) { return tracked.first == root; });
    // Only the first collider of a root creates the entry and the timer. Further ones just join
    // the set, so a body with many colliders is not damaged more often.
    if (found == _overlappingEntities.end()) {
        ColliderSetPool::Collection* colliders = ColliderSetPool::Get();
        colliders->clear();
        _overlappingEntities.emplace_back(root, colliders);
        // The timer starts with a full interval, so the first Update after entering already does
        // damage.
        root.AddOrReplace(Key(), DamageTimeComponent{_interval});
        found = _overlappingEntities.end() - 1;
    }
    found->second->insert(Engine::Handle<Engine::Collider>(&other));
}

void EntityDamageZone::OnTriggerExit(Engine::Collider& other) {
    Entity root;
    if (!TryGetRoot(other, root)) return;
    const auto found = std::find_if(_overlappingEntities.begin(), _overlappingEntities.end(),
                                    [root](const Tracked& tracked) { return tracked.first == root; });
    // The root may have been forgotten already, for instance when its timer was removed while
    // colliders were still inside.
    if (found == _overlappingEntities.end()) return;
    found->second->erase(Engine::Handle<Engine::Collider>(&other));
    // The removal event makes the zone forget the entity.
    if (found->second->empty()) root.Remove<DamageTimeComponent>(Key());
}

void EntityDamageZone::OnTimerRemoved(TimerRemoved& removed, Entity entity) {
    // Roots can carry timers under other keys, and the removal of those must not end tracking
    // here.
    if (removed.Key == Key()) Forget(entity);
}

// Does nothing for an unknown root, so both the removal event and Update may call it. The set is
// released before the erase, which invalidates the iterator.
void EntityDamageZone::Forget(Entity root) {
    const auto found = std::find_if(_overlappingEntities.begin(), _overlappingEntities.end(),
                                    [root](const Tracked& tracked) { return tracked.first == root; });
    if (found == _overlappingEntities.end()) return;
    found->second->clear();
    ColliderSetPool::Release(found->second);
    _overlappingEntities.erase(found);
}

void EntityDamageZone::Update() {
    const float deltaTime = Verrin::Common::VerrinTime::deltaTime().Value;
    // By index over a snapshot of the roots: damage may kill, and the zone may forget entities meanwhile.
    std::vector<Entity>* roots = nullptr;
    // The lease is kept in a variable because the borrowed list is in use until the end of Update.
    auto lease = Verrin::Common::ListPool<Entity>::Get(roots);
    roots->clear();
    for (const Tracked& tracked : _overlappingEntities) roots->push_back(tracked.first);
    for (const Entity root : *roots) {
        bool exists = false;
        // The timer is a reference into the entity's component, to be used only if exists comes
        // back true.
        DamageTimeComponent& timer = root.TryGetByRef<DamageTimeComponent>(Key(), exists);
        // Gone with its entity: destruction drops the keyed values without their removal events.
        if (!exists) {
            Forget(root);
            continue;
        }
        timer.Time += deltaTime;
        if (timer.Time < _interval) continue;
        // Keeps the remainder so the rhythm does not drift: with an interval of 0.5, a time of
        // 0.52 becomes 0.02. After a long frame 1.3 becomes 0.3 and a single damage event follows,
        // not two. The write comes before the event, as the damage may remove the component behind
        // the reference.
        timer.Time = std::fmod(timer.Time, _interval);
        EntityDamagedEventExtensions::DamageEvent(root, InflictedDamage(_damageType, _damageAmount)).Invoke();
    }
    roots->clear();
}

} // namespace WildWeave
