/*
 * Two routes end in PlayImpact: a physical contact comes through OnCollisionEnter with its
 * velocity already relative, a simulated one through OnSimulatedCollision and PlayCollision, which
 * takes off the body's own velocity first. PlayImpact then decides on sound and effect from the
 * speed alone, so the sign of the vector does not matter. Run has to find the entity before
 * OnEnable, which subscribes only when there is one. _collisionSoundTimer holds the time up to
 * which impacts are ignored and serves both the grace after enabling and the cooldown.
 */
#include "game/audio/ImpactAudio.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/scene/Time.h"
#include "game/entities/AudioClipComponentExtensions.h"
#include "packages/common/math/RandomUtil.h"
#include "packages/common/physics/PhysicsBody.h"
#include "packages/common/physics/PhysicsBodyExtensions.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"
#include "packages/entities-spawning/PrefabEntityContext.h"

namespace WildWeave {

using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEventListenerDelegateExtensions;

// Takes the settings only. The entity, the subscription and the timer stay at their defaults: a
// copy holding the source's _subscribedEntity would count as subscribed without being so. A new
// setting has to be added here too.
ImpactAudio::ImpactAudio(const ImpactAudio& other)
    : Engine::SceneComponent(other),
      Verrin::Common::IGetComponentAttributeContainer(other),
      _impactEffects(other._impactEffects),
      _minimumMagnitudeNeededForImpact(other._minimumMagnitudeNeededForImpact),
      _impactVelocityThresholdMultiplier(other._impactVelocityThresholdMultiplier),
      _maxForceClamp(other._maxForceClamp),
      _volumeMultiplier(other._volumeMultiplier),
      matchPitchWithMass(other.matchPitchWithMass),
      _cooldownOverride(other._cooldownOverride),
      _audioAsset(other._audioAsset),
      _audioDisabled(other._audioDisabled) {}

// Also freed without its disable callback (an engine reset): it must not stay subscribed.
ImpactAudio::~ImpactAudio() { OnDisable(); }

void ImpactAudio::OnComponentCreated() {
    Engine::SceneComponent::OnComponentCreated();
    Run();
}

void ImpactAudio::Run() {
    WW_ASSERT_MAIN_THREAD("ImpactAudio::Run");
    Entity entity;
    // The result is not tested: later code asks _thisEntity.IsNull() instead. The fresh local
    // makes a second run replace the entity found before.
    Verrin::Entities::TryGetEntity(static_cast<const Engine::Component&>(*this), entity);
    _thisEntity = entity;
}

void ImpactAudio::OnEnable() {
    // Set before the entity check, so an object without an entity, which still gets physical
    // contacts, has its silent start too.
    _collisionSoundTimer = Engine::Time::time() + EnableGrace;
    if (_thisEntity.IsNull()) return;
    // Remembered apart from _thisEntity, which a later Run may replace; the unsubscribe must go to
    // the entity that was subscribed to.
    _subscribedEntity = _thisEntity;
    EntityEventListenerDelegateExtensions::SubscribeTo<&ImpactAudio::OnSimulatedCollision>(_subscribedEntity, this, 0);
}

void ImpactAudio::OnDisable() {
    // Runs a second time from the destructor after a normal disable; the null set below turns that
    // call into a no-op.
    if (_subscribedEntity.IsNull()) return;
    EntityEventListenerDelegateExtensions::UnsubscribeFrom<&ImpactAudio::OnSimulatedCollision>(_subscribedEntity, this);
    _subscribedEntity = Entity::Null;
}

void ImpactAudio::OnCollisionEnter(const Engine::Collision& collision) {
    if (_audioDisabled) return;
    if (_audioAsset.Get() == nullptr) {
        Engine::Log::Error("Impact SO is null!", &sceneObject());
        return;
    }
    const Engine::Collider* other = collision.collider();
    // If either side has no entity there is no assembly to compare, and the contact goes on to
    // sound.
    if (!_thisEntity.IsNull() && other != nullptr) {
        Entity otherEntity;
        if (Verrin::Entities::TryGetEntity(static_cast<const Engine::Component&>(*other), otherEntity) &&
            otherEntity.GetRootParent() == _thisEntity.GetRootParent())
            return;
    }
    // Only the first contact point counts; a collision without any is placed at this object's
    // position.
    const Engine::Vector3 point = collision.contactCount() > 0 ? collision.GetContact(0).point : transform().position();
    // Velocities read after the step have already been changed by the contact (a ball stopped by a wall
    // reads as still), so a real contact uses the relative velocity from before the step that made it.
    PlayImpact(point, -collision.relativeVelocity());
}

void ImpactAudio::OnSimulatedCollision(EntitySimulatedCollisionEvent& collisionEvent) {
    WW_ASSERT_MAIN_THREAD("ImpactAudio::OnSimulatedCollision");
    PlayCollision(collisionEvent.Collision);
}

void ImpactAudio::PlayCollision(const CollisionData& collision) {
    WW_ASSERT_MAIN_THREAD("ImpactAudio::PlayCollision");
    Engine::Vector3 velocity = collision.RelativeVelocity;
    Verrin::Common::PhysicsBody body;
    if (!_thisEntity.IsNull() && Verrin::Entities::Components::TryGetPhysicsBody(_thisEntity, body))
        velocity = velocity - body.velocity();
    PlayImpact(collision.ContactPoint, velocity);
}

void ImpactAudio::PlayImpact(Engine::Vector3 contactPoint, Engine::Vector3 relativeVelocity) {
    WW_ASSERT_MAIN_THREAD("ImpactAudio::PlayImpact");
    const float now = Engine::Time::time();
    // Holds back effects as well as sounds.
    if (now <= _collisionSoundTimer) return;
    CollisionData collision{contactPoint, relativeVelocity};
    float speed = relativeVelocity.magnitude();
    // Strictly greater. A touch at or under the threshold leaves the timer alone, so it cannot
    // mask a real hit right after it.
    if (speed > _minimumMagnitudeNeededForImpact) {
        // The clamped speed is also what the effect test below sees, so a _maxForceClamp under
        // that limit stops the effects.
        speed = std::min(speed, _maxForceClamp);
        PlaySound(collision.ContactPoint, std::clamp(_volumeMultiplier * speed, 0.02f, 1.0f));
        // Set only once PlaySound has returned; if that throws, the next impact is not held back.
        _collisionSoundTimer = now + _cooldownOverride.GetValue(Cooldown);
    }
    if (_impactEffects.empty() || speed < 5.0f * _impactVelocityThresholdMultiplier) return;
    const Verrin::Common::Prefab effect = Verrin::Common::RandomUtil::GetBetterRandom(_impactEffects);
    if (!effect) return;
    Verrin::Entities::Spawning::PrefabComponentExtensions::AsNewEntity(effect)
        .WithPosition(collision.ContactPoint)
        .SpawnedBy(_thisEntity);
}

void ImpactAudio::PlaySound(Engine::Vector3 point, float volume) {
    float pitch = 1.0f;
    Verrin::Common::PhysicsBody body;
    if (matchPitchWithMass && !_thisEntity.IsNull() && Verrin::Entities::Components::TryGetPhysicsBody(_thisEntity, body)) {
        // Falls by 0.2 per unit of mass between 3 (1.4) and 7 (0.6), and is flat outside that
        // span.
        pitch = std::clamp((10.0f - body.mass()) * 0.2f, 0.6f, 1.4f);
        // Heavy objects all land on the floor of the range; spread them so they do not sound alike.
        if (std::abs(pitch - 0.6f) <= 0.01f) pitch += Engine::Random::Range(-0.05f, 0.15f);
    }
    AudioClipComponentExtensions::AsNewEntity(*_audioAsset)
        .WithPosition(point)
        .WithVolumeMultiplier(volume)
        .WithPitchMultiplier(pitch)
        .SpawnedBy(_thisEntity);
}

} // namespace WildWeave
