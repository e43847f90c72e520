/*
 * Turns the first accepted collision into a push, damage, a forced release and a delayed removal.
 * The filters run first and leave `_hasHit` unset, so a rejected contact does not use up the
 * sword. Once the flag is set, later contacts return at once, and the order of the remaining steps
 * matters because event listeners run in between.
 */
#include "game/courtyard/structure/Sword.h"

#include <optional>

#include "engine/physics/Collider.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "game/damage/types/EntityDamageExtensions.h"
#include "game/damage/types/EntityPushedEvent.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/interaction/contracts/IGrabHandler.h"

namespace WildWeave {

Sword::Sword() {
    static const bool registered = (Engine::ComponentTypes::Register<Sword>(), true);
    (void)registered;
}

void Sword::OnCollisionEnter(const Engine::Collision& collision) {
    if (_hasHit) return;
    const Engine::Collider* other = collision.collider();
    if (other == nullptr || !_layerMask.Contains(other->sceneObject().layer())) return;
    Verrin::Entities::Entity target;
    if (!Verrin::Entities::TryGetEntity(other->sceneObject(), target) || target.IsNull()) return;
    // Set before the events go out, so a contact reported while listeners run cannot start a
    // second hit.
    _hasHit = true;

    const Engine::Vector3 velocity = collision.relativeVelocity();
    std::optional<Engine::Vector3> point;
    // A collision may carry no contacts; the push then goes out without a point.
    if (collision.contactCount() > 0) point = collision.GetContact(0).point;
    EntityPushedEventExtensions::PushEvent(_thisEntity, velocity, point, Engine::ForceMode::Impulse).To(target).Invoke();
    // A relative speed of 3 with the default multiplier 4 gives 12.
    EntityDamageExtensions::DirectDamage(_thisEntity, target, _DamageMultiplier * velocity.magnitude(), DamageType::Kinetic);
    // The listeners above may have destroyed the holder: read it again.
    if (Verrin::Interaction::Interactables::Grabbable* grabbable = _grabbable.Get())
        if (Verrin::Interaction::Handlers::IGrabHandler* holder = grabbable->GrabbedBy()) holder->ForceStopGrab();
    Engine::Object::Destroy(&sceneObject(), RemoveDelay);
}

} // namespace WildWeave
