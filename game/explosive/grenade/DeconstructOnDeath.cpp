/*
 * Breaks an object into its loose parts at most once, either when the entity it belongs to is
 * killed or when other code calls Ragdoll directly. Creation looks up the entity, enabling
 * subscribes to its kill event, and disabling or destruction takes that subscription back. The
 * lookup has to come before enabling, because OnEnable does nothing while the entity is null. Both
 * ways in end at Ragdoll, where a single flag decides whether the swap still has to happen.
 */
#include "game/explosive/grenade/DeconstructOnDeath.h"

#include "engine/di/Injector.h"
#include "engine/scene/ComponentRemap.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Transform.h"
#include "packages/common/physics/PhysicsBodyExtensions.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"

namespace WildWeave {

using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEventListenerDelegateExtensions;

namespace {
void RegisterDeconstructOnDeathCopy() {
    static const bool registered =
        (Engine::ComponentTypes::Register<DeconstructOnDeath>(&DeconstructOnDeath::CopyFields), true);
    (void)registered;
}

Engine::Handle<Engine::SceneObject> MapObject(const Engine::Handle<Engine::SceneObject>& object,
                                              const Engine::ComponentRemap& remap) {
    // A handle with no live object is returned unchanged, as there is no transform to look up. A
    // live one is mapped through its transform and turned back into an object.
    Engine::SceneObject* original = object.Get();
    if (original == nullptr) return object;
    return Engine::Handle<Engine::SceneObject>(&remap.Map(&original->transform())->sceneObject());
}
} // namespace

DeconstructOnDeath::DeconstructOnDeath() { RegisterDeconstructOnDeathCopy(); }

// After an ordinary disable the remembered entity is already null, so this call returns at once.
DeconstructOnDeath::~DeconstructOnDeath() { OnDisable(); }

// The entity, the subscription and _hasRagdolled are deliberately not carried over: they belong to
// one instance, and a copy finds its own entity in Run.
void DeconstructOnDeath::CopyFields(const DeconstructOnDeath& from, DeconstructOnDeath& to) {
    to._parts = from._parts;
    to._wholePart = from._wholePart;
    to._objectDespawner = from._objectDespawner;
}

void DeconstructOnDeath::OnAfterClone(const Engine::ComponentRemap& remap) {
    for (Engine::Handle<Engine::SceneObject>& part : _parts) part = MapObject(part, remap);
    _wholePart = MapObject(_wholePart, remap);
}

void DeconstructOnDeath::InjectMembers(Engine::DI::Injector& in) { in.Optional(_objectDespawner); }

void DeconstructOnDeath::OnComponentCreated() {
    Engine::SceneComponent::OnComponentCreated();
    Run();
}

void DeconstructOnDeath::Run() {
    Entity entity;
    Verrin::Entities::TryGetEntity(static_cast<const Engine::Component&>(*this), entity);
    _entity = entity;
}

void DeconstructOnDeath::OnEnable() {
    if (_entity.IsNull() || !_subscribedEntity.IsNull()) return;
    // The entity is remembered apart from _entity, so OnDisable unsubscribes from the one actually
    // subscribed to even if Run has since found another.
    _subscribedEntity = _entity;
    EntityEventListenerDelegateExtensions::SubscribeTo<&DeconstructOnDeath::OnEntityEvent>(_subscribedEntity, this, 0);
}

void DeconstructOnDeath::OnDisable() {
    if (_subscribedEntity.IsNull()) return;
    EntityEventListenerDelegateExtensions::UnsubscribeFrom<&DeconstructOnDeath::OnEntityEvent>(_subscribedEntity, this);
    _subscribedEntity = Entity::Null;
}

void DeconstructOnDeath::OnEntityEvent(EntityKilledEvent&, Entity, Entity) { Ragdoll(); }

void DeconstructOnDeath::Ragdoll() {
    if (_hasRagdolled) return;
    // Set before any object is switched, so that a call coming back in from a part's own code
    // stops at the check above.
    _hasRagdolled = true;
    // Waking a part runs its code, which may destroy other parts or this component: the loop works on
    // copies and reads each part again.
    const std::vector<Engine::Handle<Engine::SceneObject>> parts = _parts;
    const Engine::Ref<Verrin::WildWeave::TESSERA::DungeonObjectDespawner> despawnerRef = _objectDespawner;
    if (Engine::SceneObject* whole = _wholePart.Get()) whole->SetActive(false);
    // If the parts are A, B and C and waking A destroys B, B's handle reads null, B is skipped and
    // C is still woken.
    for (const Engine::Handle<Engine::SceneObject>& handle : parts) {
        Engine::SceneObject* part = handle.Get();
        if (part == nullptr) continue;
        part->SetActive(true);
        part = handle.Get();
        if (part == nullptr) continue;
        Verrin::WildWeave::TESSERA::DungeonObjectDespawner* despawner = despawnerRef.Get();
        Verrin::Common::PhysicsBody body;
        if (despawner != nullptr && Verrin::Common::TryGetPhysicsBody(*part, body)) despawner->MarkForDespawn(part);
    }
}

} // namespace WildWeave
