/*
 * Keeps a count of submerged bones per finger and turns it, or the interaction flag on a flat
 * screen, into health for the user. Trigger contacts update the counts and tell the finger
 * component which fingers are held; FixedUpdate then asks IsHealing and raises the health.
 * Separately, enabled pools enter themselves in a shared list, from which Update picks the one
 * whose indicator shows. Awake has to find the entity before OnEnable can listen to it.
 */
#include "game/damage/healing-water/HealingWater.h"

#include <algorithm>
#include <limits>

#include "engine/core/EngineState.h"
#include "engine/di/Injector.h"
#include "engine/math/Plane.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Time.h"
#include "game/damage/types/HealthComponent.h"
#include "packages/common/physics/PhysicsBody.h"
#include "packages/common/physics/PhysicsBodyExtensions.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/events/EntityComponentChangedEventExtensions.h"
#include "packages/entities/events/EntityEventExtensions.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"
#include "packages/interaction/hand/HandCollider.h"
#include "packages/rendering/ApplyWetPlaneLitDecalEvent.h"
#include "packages/scene/user/UserRigManager.h"

namespace Verrin::WildWeave::Damage {

using ::Verrin::Entities::Entity;
using ::Verrin::Entities::Events::EntityEventListenerDelegateExtensions;
using Interaction::Hand::HandCollider;

namespace {

// The enabled pools, and the one whose indicator shows.
struct HealingWaterPools {
    // In order of enabling, which settles ties in ChooseClosestInstance. A handle reads as null
    // once its pool is destroyed, so readers check it.
    std::vector<Engine::Handle<HealingWater>> instances;
    Engine::Handle<HealingWater> closest;
};

HealingWaterPools& Pools() { return Engine::EngineState::Get<HealingWaterPools>(Engine::TeardownRank::LiveObjects); }

} // namespace

// Until this has run, the user entity is null and the user info is empty, so the pool neither
// heals nor takes part in choosing the indicator.
void HealingWater::InjectMembers(Engine::DI::Injector& in) {
    in(_userEntity);
    in(_userInfo);
}

bool HealingWater::TryGetFingerFrom(int colliderType, Common::Finger& finger) {
    if (colliderType < static_cast<int>(HandCollider::ColliderType::Thumb1) ||
        colliderType > static_cast<int>(HandCollider::ColliderType::Pinky3))
        return false;
    // Integer division groups the types by three: 6, 7 and 8 all give finger 2. On failure the
    // output is left untouched.
    finger = static_cast<Common::Finger>(colliderType / 3);
    return true;
}

bool HealingWater::TryGetSubmergedFinger(const Engine::Collider& collider, Common::Finger& finger) {
    // The hand puts one HandCollider per collider on the collider's object.
    const Engine::SceneObject& object = collider.sceneObject();
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        const auto* hand = dynamic_cast<const HandCollider*>(&object.GetComponentAtIndex(i));
        // Comparing the collider pointer matters when one object holds several HandColliders: only
        // the one made for this collider tells its bone. A palm matches here too, but
        // TryGetFingerFrom then refuses it.
        if (hand != nullptr && hand->Collider() == &collider) return TryGetFingerFrom(static_cast<int>(hand->Type()), finger);
    }
    return false;
}

int HealingWater::NumberOfBonesSubmerged(Common::Finger finger) const {
    const auto index = static_cast<std::size_t>(finger);
    // A finger value outside the array reads as 0; a negative one becomes a huge index in the cast
    // and is caught by the same test.
    return index < _numberOfBonesSubmerged.size() ? _numberOfBonesSubmerged[index] : 0;
}

// Caches the component in a handle, so once it is found later calls cost only a null check, and a
// destroyed one is searched for again.
FingerHealthDismemberment* HealingWater::Fingers() {
    // The rig may come after the pool: look again while none was found.
    if (_fingerHealthDismemberment.Get() == nullptr && !_userEntity.IsNull())
        _fingerHealthDismemberment = ::Verrin::Entities::Components::GetVanticComponent<FingerHealthDismemberment>(_userEntity);
    return _fingerHealthDismemberment.Get();
}

void HealingWater::Awake() {
    if (Engine::SceneObject* indicator = _objectToDisable.Get()) indicator->SetActive(false);
    ::Verrin::Entities::TryGetEntity(static_cast<const Engine::Component&>(*this), _entity);
    Fingers();
}

// Both halves tolerate a repeated call: a pool is listed once, and a non-null _listenedEntity
// prevents a second subscription. A pool without an entity is still listed for the indicator but
// hears no interaction.
void HealingWater::OnEnable() {
    const Engine::Handle<HealingWater> self(this);
    std::vector<Engine::Handle<HealingWater>>& instances = Pools().instances;
    if (std::find(instances.begin(), instances.end(), self) == instances.end()) instances.push_back(self);
    if (_listenedEntity.IsNull() && !_entity.IsNull()) {
        _listenedEntity = _entity;
        EntityEventListenerDelegateExtensions::SubscribeTo<&HealingWater::OnInteractedAdded>(_listenedEntity, this, 0);
        EntityEventListenerDelegateExtensions::SubscribeTo<&HealingWater::OnInteractedRemoved>(_listenedEntity, this, 0);
    }
}

void HealingWater::OnDisable() {
    // Dead handles compare equal to each other: drop those too, they are pools destroyed meanwhile.
    std::erase_if(Pools().instances, [&](const Engine::Handle<HealingWater>& h) { return h.Get() == nullptr || h.Get() == this; });
    if (!_listenedEntity.IsNull()) {
        EntityEventListenerDelegateExtensions::UnsubscribeFrom<&HealingWater::OnInteractedAdded>(_listenedEntity, this);
        EntityEventListenerDelegateExtensions::UnsubscribeFrom<&HealingWater::OnInteractedRemoved>(_listenedEntity, this);
        // Clearing this lets the next OnEnable subscribe again.
        _listenedEntity = Entity::Null;
    }
}

void HealingWater::OnInteractedAdded(InteractedAddedEvent&) { _interactionActive = true; }
void HealingWater::OnInteractedRemoved(InteractedRemovedEvent&) { _interactionActive = false; }

void HealingWater::OnTriggerCasterEnter(Engine::Collider& other) {
    Common::Finger finger;
    if (!TryGetSubmergedFinger(other, finger)) return;
    int& count = _numberOfBonesSubmerged[static_cast<std::size_t>(finger)];
    ++count;
    // With both hands in the water the count can go on to 4, 5 or 6, and each of those enters
    // reports the finger again.
    if (count > 2)
        if (FingerHealthDismemberment* fingers = Fingers()) fingers->AddHealingFinger(finger);
}

void HealingWater::OnTriggerCasterExit(Engine::Collider& other) {
    Common::Finger finger;
    if (!TryGetSubmergedFinger(other, finger)) return;
    int& count = _numberOfBonesSubmerged[static_cast<std::size_t>(finger)];
    // An exit without its enter (a pool enabled around a finger) never takes the count below none.
    count = std::max(count - 1, 0);
    // Leaving from 4 to 3 keeps the finger healing; from 3 to 2 ends it. Further exits repeat the
    // removal.
    if (count <= 2)
        if (FingerHealthDismemberment* fingers = Fingers()) fingers->RemoveHealingFinger(finger);
}

void HealingWater::OnTriggerCasterStay(Engine::Collider& other) {
    Common::PhysicsBody body;
    if (!Common::TryGetAttachedPhysicsBody(other, body)) return;
    Entity entity;
    if (!::Verrin::Entities::Components::TryGetEntity(body, entity) || entity.IsNull()) return;
    Engine::Transform* reference = _waterPlaneReference.Get();
    if (reference == nullptr) return;
    // Plane normalises the normal, giving the zero vector for a length of 0.00001 or less.
    const Engine::Vector3 normal = reference->forward().normalized();
    // The distance is the negated dot product, so points on the surface give zero: with the normal
    // straight up and the reference at y = 0.3 it is -0.3.
    const Engine::Plane plane(normal, -Engine::Vector3::Dot(normal, reference->position()));
    ::Verrin::Entities::Events::EntityEventExtensions::Invoke(entity, Rendering::ApplyWetPlaneLitDecalEvent(plane, _waterPlaneColor));
}

bool HealingWater::IsHealing() const {
    const Scene::User::UserRigManager* rigManager = Scene::User::UserRigManager::Instance();
    const bool vr = rigManager != nullptr && rigManager->VRModeActive();
    // Without a rig manager the game counts as flat screen. In virtual reality the interaction
    // flag has no say.
    if (!vr) return _interactionActive;
    const FingerHealthDismemberment* fingers = _fingerHealthDismemberment.Get();
    return fingers != nullptr && fingers->AnyDismemberedHealingFingers();
}

void HealingWater::FixedUpdate() {
    // Has to come before IsHealing, which is const and reads only the cached handle.
    Fingers();
    if (!IsHealing()) return;
    const Entity user = _userEntity;
    if (user.IsNull() || !user.Has<::WildWeave::HealthComponent>()) return;
    ::WildWeave::HealthComponent& health = user.Get<::WildWeave::HealthComponent>();
    // At 0.5 health per second and a step of 0.02 s, this adds 0.01.
    health.SetCurrent(health.Current() + _healthPerSecond * Engine::Time::fixedDeltaTime());
    // Copied after SetCurrent, so listeners receive the new, already clamped value.
    const ::WildWeave::HealthComponent now = health;
    user.ComponentChangedEvent(now).Invoke();
}

void HealingWater::Update() {
    const double time = Engine::Time::timeAsDouble();
    // Skips the choice while the time stands still. _prevTime starts at -1, so the first update at
    // time 0 still chooses.
    if (time == _prevTime) return;
    _prevTime = time;
    ChooseClosestInstance();
}

HealingWater* HealingWater::ClosestInstance() { return Pools().closest.Get(); }

void HealingWater::ChooseClosestInstance() {
    if (_userInfo == nullptr || _userInfo->Head() == nullptr) return;
    const Engine::Vector3 head = _userInfo->Head()->Transform().position();
    HealingWater* closest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (const Engine::Handle<HealingWater>& handle : Pools().instances) {
        HealingWater* pool = handle.Get();
        if (pool == nullptr) continue;
        // Squared distances order the pools just as real ones would, without a square root: with
        // the head at x = 4 and pools at 0, 5 and 10 they are 16, 1 and 36, so the second wins.
        const float distance = (pool->transform().position() - head).sqrMagnitude();
        if (distance < best) {
            best = distance;
            closest = pool;
        }
    }
    Engine::Handle<HealingWater>& shown = Pools().closest;
    // With no live pool listed, the last choice stands. An unchanged choice ends here too, so
    // indicators are switched only when the nearest pool changes.
    if (closest == nullptr || closest == shown.Get()) return;
    // A previous pool that was destroyed reads as null, leaving nothing to hide. One that is
    // merely disabled still gets its indicator hidden here.
    if (HealingWater* previous = shown.Get())
        if (Engine::SceneObject* indicator = previous->_objectToDisable.Get()) indicator->SetActive(false);
    shown = closest;
    if (Engine::SceneObject* indicator = closest->_objectToDisable.Get()) indicator->SetActive(true);
}

} // namespace Verrin::WildWeave::Damage
