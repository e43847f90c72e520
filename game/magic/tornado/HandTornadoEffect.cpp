/*
 * Makes a whirl follow the position, axis and radius carried by its entity's Input changes, easing
 * towards them. Spawning finds the entity and restores the particle rate; enabling and disabling
 * open and close the subscription. Movement happens only when a change event arrives, so without
 * events the whirl stays where it is.
 */
#include "game/magic/tornado/HandTornadoEffect.h"

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"

namespace WildWeave {

using Ext = Verrin::Entities::Events::EntityEventListenerDelegateExtensions;

namespace {
void RegisterCopy() {
    // The local static makes the first construction register the copy function and later ones skip
    // it.
    static const bool registered = (Engine::ComponentTypes::Register<HandTornadoEffect>(&HandTornadoEffect::CopyFields), true);
    (void)registered;
}
} // namespace

HandTornadoEffect::HandTornadoEffect() { RegisterCopy(); }
HandTornadoEffect::~HandTornadoEffect() { StopListening(); }

// Leaves out the entity and the subscription: a copy that took _listenedEntity over would believe
// it was already listening.
void HandTornadoEffect::CopyFields(const HandTornadoEffect& from, HandTornadoEffect& to) {
    to._positionLerpSpeed = from._positionLerpSpeed;
    to._rotationSlerpSpeed = from._rotationSlerpSpeed;
    to._radiusLerpSpeed = from._radiusLerpSpeed;
    to._originalCurve = from._originalCurve;
}

Engine::ParticleSystem* HandTornadoEffect::WhirlParticles() const {
    const Engine::Transform& root = transform();
    if (root.childCount() == 0) return nullptr;
    return root.GetChild(0).sceneObject().GetComponent<Engine::ParticleSystem>();
}

void HandTornadoEffect::OnSpawned(bool) {
    _entity = Verrin::Entities::Entity::Null;
    Verrin::Entities::TryGetEntity(sceneObject(), _entity);
    // Enabling may come before the entity is known, and then subscribes to nothing; this call
    // makes up for it.
    if (isActiveAndEnabled()) Listen(_entity);
    if (Engine::ParticleSystem* particles = WhirlParticles()) {
        // The rate is captured while the stored one is still zero, then written back at each later
        // spawn, undoing changes made during the previous use.
        if (_originalCurve.constant() == 0.0f) _originalCurve = particles->emission().rateOverTime;
        particles->emission().rateOverTime = _originalCurve;
    }
}

void HandTornadoEffect::OnEnable() { Listen(_entity); }
void HandTornadoEffect::OnDisable() { StopListening(); }

void HandTornadoEffect::Listen(Verrin::Entities::Entity entity) {
    // Keeps enabling and spawning from subscribing twice to the same entity.
    if (_listenedEntity == entity) return;
    StopListening();
    if (entity == Verrin::Entities::Entity::Null) return;
    Ext::SubscribeTo<&HandTornadoEffect::OnInputChanged>(entity, this, 0);
    _listenedEntity = entity;
}

void HandTornadoEffect::StopListening() {
    if (_listenedEntity == Verrin::Entities::Entity::Null) return;
    Ext::UnsubscribeFrom<&HandTornadoEffect::OnInputChanged>(_listenedEntity, this);
    _listenedEntity = Verrin::Entities::Entity::Null;
}

void HandTornadoEffect::OnInputChanged(InputChangedEvent& changed) {
    const Input& input = changed.Component;
    const float dt = Engine::Time::deltaTime();
    Engine::Transform& t = transform();
    // Covers a share of the remaining gap: 0.02 s at speed 5 gives a tenth. The clamp stops a long
    // frame from overshooting.
    t.SetPosition(Engine::Vector3::Lerp(t.position(), input.Position, Engine::Mathf::Clamp01(dt * _positionLerpSpeed)));
    // A zero axis gives no direction to look along, so the rotation is kept.
    if (input.Axis.sqrMagnitude() > 0.0f)
        t.SetRotation(Engine::Quaternion::Slerp(t.rotation(), Engine::Quaternion::LookRotation(input.Axis),
                                                dt * _rotationSlerpSpeed));
    const float scale = Engine::Mathf::Lerp(t.localScale().x, input.Radius, Engine::Mathf::Clamp01(dt * _radiusLerpSpeed));
    t.SetLocalScale(Engine::Vector3::one() * scale);
}

} // namespace WildWeave
