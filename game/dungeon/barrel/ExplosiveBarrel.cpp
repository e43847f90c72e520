/*
 * Runs the death of an explosive barrel. The killed event, heard while the barrel is enabled, sets
 * a flag and delays the blast to the next frame; ExplodeAll then hides the barrel, raises the
 * explosion events, throws the broken pieces, spawns effect and sound, deals damage and destroys
 * the object. Much of this can run other code that destroys the barrel, so ExplodeAll works from
 * local copies and checks a handle to itself before using members again. Separately, DamagedSwitch
 * changes the look to a randomly picked damage stage.
 */
#include "game/dungeon/barrel/ExplosiveBarrel.h"

#include <optional>

#include "engine/core/Random.h"
#include "engine/math/Bounds.h"
#include "engine/scene/Transform.h"
#include "game/concepts/events/ExplosionCameraShakeEvent.h"
#include "game/concepts/events/ExplosionEvent.h"
#include "game/damage/explosions/EntityDamageExplosionExtensions.h"
#include "game/entities/AudioClipComponentExtensions.h"
#include "packages/common/math/RandomUtil.h"
#include "packages/common/timing/DelayedInvoke.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"
#include "packages/entities-spawning/PrefabEntityContext.h"
#include "packages/entities-spawning/SpawnComponents.h"

namespace Verrin::WildWeave::TESSERA::Rodivezer::Archetypes::Observer_Prison::Props::Explosive_Barrel {

using ::Verrin::Entities::Entity;
using ::Verrin::Entities::Events::EntityEventListenerDelegateExtensions;
using ::Verrin::Entities::Events::EntityEvents;

// Also freed without its disable callback (an engine reset): no listener may stay.
ExplosiveBarrel::~ExplosiveBarrel() { OnDisable(); }

void ExplosiveBarrel::InjectMembers(Engine::DI::Injector& in) { in.Optional(_objectDespawner); }

void ExplosiveBarrel::Awake() {
    ::Verrin::Entities::TryGetEntity(sceneObject(), _entity);
    _damaged = sceneObject().GetComponent<Agents::OnDamaged>();
    _rigidbody = sceneObject().GetComponent<Engine::RigidBody>();
}

void ExplosiveBarrel::OnEnable() {
    // A non-null _subscribed means the barrel is already listening, so a repeated enable adds no
    // second listener. Awake has to come first, since it looks up the entity.
    if (!_subscribed.IsNull() || _entity.IsNull()) return;
    // Kept apart from _entity so that OnDisable unsubscribes from the very entity that was
    // subscribed to.
    _subscribed = _entity;
    EntityEventListenerDelegateExtensions::SubscribeTo<&ExplosiveBarrel::OnKilled>(_subscribed, this, ListenerOrder);
}

void ExplosiveBarrel::OnDisable() {
    // The destructor calls this as well, often after a normal disable, so a second run has to do
    // nothing.
    if (_subscribed.IsNull()) return;
    EntityEventListenerDelegateExtensions::UnsubscribeFrom<&ExplosiveBarrel::OnKilled>(_subscribed, this);
    _subscribed = Entity::Null;
}

void ExplosiveBarrel::DamagedSwitch() {
    if (Engine::SceneObject* intact = _unDamagedObject.Get(); intact != nullptr && intact->activeSelf()) intact->SetActive(false);
    // Hiding comes before showing because the random pick may be the same stage again; the other
    // way round, its objects would end up hidden.
    for (const Engine::Handle<Engine::SceneObject>& shown : _objectList)
        if (Engine::SceneObject* live = shown.Get()) live->SetActive(false);
    const DamagedObject stage = Verrin::Common::RandomUtil::GetBetterRandom(_damagedObjects);
    // Remembers what is on show, so the next switch knows what to hide.
    _objectList = stage.DamagedGameObjects;
    stage.SetActive(true);
}

void ExplosiveBarrel::OnKilled(::WildWeave::EntityKilledEvent&, Entity, Entity) {
    // A second death before the blast (a script declaring it killed again) must not blow it up twice.
    if (_hasExploded) return;
    // Set at the kill and not at the blast, which covers the frame between them. Nothing here
    // clears it, so one barrel explodes at most once.
    _hasExploded = true;
    const Engine::Handle<ExplosiveBarrel> self(this);
    // The timer holds only a handle: a barrel destroyed before it fires is skipped.
    Verrin::Common::DelayedInvoke::DelayTillNextFrame(Engine::Action::FromLambda(this, [self] {
        if (ExplosiveBarrel* barrel = self.Get()) barrel->ExplodeAll();
    }));
}

void ExplosiveBarrel::ExplodeAll() {
    // Raising events below may destroy this barrel's object at the end of a callback: re-read after each.
    const Engine::Handle<ExplosiveBarrel> self(this);
    // Entity and position are copied now because the steps below need them even after a callback
    // has destroyed the barrel.
    const Entity entity = _entity;
    const Engine::Vector3 p = transform().position();

    // Switched off ahead of the events and the explosion damage, which is dealt from this barrel's
    // own position.
    if (Agents::OnDamaged* damaged = _damaged.Get()) damaged->SetEnabled(false);
    // Hides every stage, whichever one DamagedSwitch last picked.
    for (const DamagedObject& stage : _damagedObjects) stage.SetActive(false);

    EntityEvents::Invoke(::WildWeave::ExplosionEvent{p, _explosionRadius, _explosionForce}, entity, entity);
    EntityEvents::Invoke(::WildWeave::ExplosionCameraShakeEvent{p, 1.0f}, entity, entity);
    EntityEvents::Invoke(::WildWeave::EntityFragmentedEvent{}, entity, entity);
    // One check is enough for the three events: the first reads its members before it is raised,
    // and the other two use only the local copies.
    if (self.Get() == nullptr) return;

    if (Engine::SceneObject* intact = _unDamagedObject.Get()) intact->SetActive(false);

    Engine::Transform* root = entity.IsNull() ? nullptr : ::Verrin::Entities::Components::GetTransform(entity.GetRootParent());
    // The pieces go beside the barrel's root, or beside the barrel itself when no root is found.
    // Left underneath it, they would be destroyed along with it at the end.
    Engine::Transform* newParent = root != nullptr ? root->parent() : transform().parent();
    DungeonObjectDespawner* despawner = _objectDespawner.Get();
    for (const Engine::Handle<Engine::SceneObject>& handle : _brokenParts.DamagedGameObjects) {
        Engine::SceneObject* piece = handle.Get();
        if (piece == nullptr) continue;
        piece->transform().SetParent(newParent, true);
        piece->SetActive(true);
        // Without a despawner the pieces are thrown all the same, but nothing here marks them for
        // removal.
        if (despawner != nullptr) despawner->MarkForDespawn(piece);
    }
    // A second pass, so all the pieces are moved out and active before the first one is pushed.
    for (const Engine::Handle<Engine::SceneObject>& handle : _brokenParts.DamagedGameObjects) {
        Engine::SceneObject* piece = handle.Get();
        auto* body = piece == nullptr ? nullptr : piece->GetComponent<Engine::RigidBody>();
        if (body == nullptr) continue;
        // The modifier scales both force and radius: with force 1000, radius 4 and modifier 0.5, a
        // piece gets 500 within 2. The centre is the piece's own position, not the barrel's.
        body->AddExplosionForce(_explosionForce * _brokenPartForceModifier, piece->transform().position(),
                                _brokenPartForceModifier * _explosionRadius);
        // The random vector is at most 1 long, so PieceSpin is the highest spin speed a piece can
        // get, about a random axis.
        body->SetAngularVelocity(Engine::Random::insideUnitSphere() * PieceSpin);
    }

    const Engine::Renderer* mainRenderer = _rendererOfMainObject.Get();
    // The effect sits at the middle of the visible barrel, while the sound and the damage use the
    // object's position, which may lie elsewhere, such as at its base.
    const Engine::Vector3 effectAt = mainRenderer != nullptr ? mainRenderer->bounds().center() : p;
    if (_effectPrefab)
        ::Verrin::Entities::Spawning::PrefabComponentExtensions::AsNewEntity(_effectPrefab).WithPosition(effectAt).SpawnedBy(entity);
    if (Verrin::Audio::AudioAsset* sound = _explosionSoundAsset.Get())
        ::WildWeave::AudioClipComponentExtensions::AsNewEntity(*sound).WithPosition(p).SpawnedBy(entity);
    // Checked again because the damage call below reads its radii, amounts and forces from
    // members.
    if (self.Get() == nullptr) return;

    ::WildWeave::EntityDamageExplosionExtensions::ExplosionDamageAndForce(
        entity, p, _explosionDamageRadius, _explosionRadius, _explosionDamageAmount, _explosionForce,
        ::WildWeave::DamageType::Kinetic, std::nullopt, std::nullopt, ExplosionPositionScatter, _userDamageMultiplier, 1.0f,
        EnemyForceMultiplier);
    // Goes through the handle because the damage just dealt may already have destroyed the barrel.
    if (ExplosiveBarrel* barrel = self.Get()) Engine::Object::Destroy(&barrel->sceneObject(), DestroyDelay);
}

} // namespace Verrin::WildWeave::TESSERA::Rodivezer::Archetypes::Observer_Prison::Props::Explosive_Barrel
