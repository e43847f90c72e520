/*
 * Works out a push once at spawn and applies it in each physics step. OnSpawned stores the result
 * in _defaultForce and FixedUpdate just reads it, so a change to the multiplier or the speed
 * modifier counts from the next spawn, not during a flight.
 */
#include "game/magic/tornado/WildWeaveTornado.h"

#include "engine/scene/ComponentRemap.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "game/user/CameraShakeEvent.h"
#include "packages/entities-spawning/SpawnComponents.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEventInvokeBuilder.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"

namespace WildWeave {

namespace {
void RegisterWildWeaveTornadoCopy() {
    static const bool registered = (Engine::ComponentTypes::Register<WildWeaveTornado>(&WildWeaveTornado::CopyFields), true);
    (void)registered;
}
} // namespace

WildWeaveTornado::WildWeaveTornado() { RegisterWildWeaveTornadoCopy(); }

// The copied body handle still points at the template's body until OnAfterClone swaps it for the
// clone's own. The speed modifier is left out because it comes from injection.
void WildWeaveTornado::CopyFields(const WildWeaveTornado& from, WildWeaveTornado& to) {
    to._spawnVelocityMultiplier = from._spawnVelocityMultiplier;
    to._cameraShakeEffectSettings = from._cameraShakeEffectSettings;
    to._body = from._body;
}

void WildWeaveTornado::OnAfterClone(const Engine::ComponentRemap& remap) { _body = remap.Map(_body.Get()); }

void WildWeaveTornado::InjectMembers(Engine::DI::Injector& in) { in.Into(_speedModifier); }

void WildWeaveTornado::OnSpawned(bool) {
    // A reused instance still carries its last flight's entity and force; without this reset, a
    // spawn without velocity would fly on with the old force.
    _entity = Verrin::Entities::Entity::Null;
    Verrin::Entities::TryGetEntity(sceneObject(), _entity);
    _defaultForce = 0.0f;
    Verrin::Entities::Spawning::SpawnVelocityComponent spawnVelocity;
    // Just the length of the velocity counts, since the heading comes from the rotation: (0, 3, 4)
    // has length 5, so 4000 x 5 x 1 gives 20000.
    if (!_entity.IsNull() && _entity.TryGet(spawnVelocity))
        _defaultForce = _spawnVelocityMultiplier * spawnVelocity.Velocity.magnitude() * _speedModifier.Value();
    if (!_entity.IsNull())
        _entity.Event(Verrin::WildWeave::User::CameraShakeEvent(_cameraShakeEffectSettings)).Invoke();
}

void WildWeaveTornado::FixedUpdate() {
    if (_defaultForce == 0.0f) return;
    if (Engine::RigidBody* body = _body.Get()) body->AddRelativeForce(Engine::Vector3::forward() * _defaultForce);
}

} // namespace WildWeave
