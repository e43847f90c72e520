/*
 * Swaps a whole object for its prepared pieces, once, when its entity is killed or Break is
 * called. Run caches the entity and body at creation, OnEnable and OnDisable pair the kill
 * listener through _subscribed, and OnKilled records the source before calling Break. Break copies
 * its inputs, frees the pieces before launching them, sets off the blast if explosive, and
 * destroys the whole last.
 */
#include "game/courtyard/breakables/BreakableObject.h"

#include <optional>

#include "engine/core/Random.h"
#include "engine/scene/Transform.h"
#include "game/courtyard/breakables/BreakEffects.h"
#include "game/damage/explosions/EntityDamageExplosionExtensions.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"

namespace WildWeave {

using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEventListenerDelegateExtensions;

// Also freed without its disable callback (an engine reset): no listener may stay.
BreakableObject::~BreakableObject() { OnDisable(); }

void BreakableObject::InjectMembers(Engine::DI::Injector& in) { in.Optional(_objectDespawner); }

void BreakableObject::OnComponentCreated() {
    Engine::SceneComponent::OnComponentCreated();
    Run();
}

// While _entity is null, OnEnable subscribes nothing, so such an object breaks only through a
// direct call to Break.
void BreakableObject::Run() {
    Entity entity;
    Verrin::Entities::TryGetEntity(static_cast<const Engine::Component&>(*this), entity);
    _entity = entity;
    _rigidbody = sceneObject().GetComponent<Engine::RigidBody>();
}

void BreakableObject::OnEnable() {
    if (!_subscribed.IsNull() || _entity.IsNull()) return;
    // Remembers the entity actually listened on, so OnDisable removes the listener from that one
    // even if Run has since changed _entity. While it is set, a repeated enable adds no second
    // listener.
    _subscribed = _entity;
    EntityEventListenerDelegateExtensions::Implement<&BreakableObject::OnKilled>(_subscribed, this, ListenerOrder);
}

void BreakableObject::OnDisable() {
    if (_subscribed.IsNull()) return;
    EntityEventListenerDelegateExtensions::Unimplement<&BreakableObject::OnKilled>(_subscribed, this);
    _subscribed = Entity::Null;
}

void BreakableObject::OnKilled(EntityKilledEvent&, Entity, Entity source) {
    // Stored first because Break reads it to choose the launch centre; a direct Break without a
    // kill leaves it null.
    _sourceKilledEntity = source;
    Break();
}

void BreakableObject::Break() {
    // A second kill (a script declaring it dead again) or a call after the kill must not free the
    // pieces twice.
    if (_hasBroken) return;
    // Set before any call out, so a kill raised during the event or the blast returns at the check
    // above.
    _hasBroken = true;
    // Raising events and waking pieces may destroy this object at the end of a callback: what the break
    // needs is read first, and this component is read again by handle after each call out.
    const Engine::Handle<BreakableObject> self(this);
    const Entity entity = _entity;
    const Engine::Vector3 position = transform().position();
    const std::vector<Engine::Handle<Engine::SceneObject>> pieces = _brokenParts;
    const bool explosive = _explosiveSettings.ShouldOverride();
    const ExplosiveSettings settings = _explosiveSettings.Value();
    const Verrin::Common::Range multiplier = _velocityMultiplier;
    const Engine::RigidBody* whole = _rigidbody.Get();
    const Engine::Vector3 wholeVelocity = whole != nullptr ? whole->velocity() : Engine::Vector3::zero();
    const Engine::Ref<Verrin::WildWeave::TESSERA::DungeonObjectDespawner> despawnerRef = _objectDespawner;
    const Entity killer = _sourceKilledEntity;

    BreakEffects::Play(entity, position, _breakableSoundAsset.Get(), _effectPrefab, EffectLifetime);
    if (!entity.IsNull()) entity.Event(EntityFragmentedEvent{}).From(entity).Invoke();

    // Beside the topmost entity of a nested object, so the pieces outlive the whole.
    Engine::Transform* root = entity.IsNull() ? nullptr : Verrin::Entities::Components::GetTransform(entity.GetRootParent());
    // A root object without a parent leaves newParent null; this object's own parent is used only
    // when no root transform was found.
    Engine::Transform* newParent = root != nullptr ? root->parent() : nullptr;
    if (root == nullptr)
        if (BreakableObject* live = self.Get()) newParent = live->transform().parent();
    for (const Engine::Handle<Engine::SceneObject>& handle : pieces) {
        Engine::SceneObject* piece = handle.Get();
        if (piece == nullptr) continue;
        piece->transform().SetParent(newParent, true);
        piece->SetActive(true);
    }

    // Tries the killer's centre of mass, then this entity's, then the position read at the start.
    const Engine::Vector3 centre = BreakEffects::CenterOfMass(killer, BreakEffects::CenterOfMass(entity, position));
    for (const Engine::Handle<Engine::SceneObject>& handle : pieces) {
        // Resolved again, since activating the pieces may have destroyed some of them.
        Engine::SceneObject* piece = handle.Get();
        if (piece == nullptr) continue;
        if (Verrin::WildWeave::TESSERA::DungeonObjectDespawner* despawner = despawnerRef.Get()) despawner->MarkForDespawn(piece);
        auto* body = piece->GetComponent<Engine::RigidBody>();
        if (body == nullptr) continue;
        if (explosive) {
            body->SetAngularVelocity(Engine::Random::insideUnitSphere() * PieceSpin);
            // The modifier scales both force and radius: force 100, radius 4 and modifier 0.5 push
            // the pieces with 50 within 2, while the blast below keeps 100 and 4. The whole's
            // velocity and the multiplier play no part here.
            body->AddExplosionForce(settings.ExplosionForce * settings.BrokenPartForceModifier, position,
                                    settings.BrokenPartForceModifier * settings.ExplosionRadius);
        } else {
            BreakEffects::Launch(*body, centre, wholeVelocity, multiplier, PieceSpin);
        }
    }

    if (explosive)
        ::WildWeave::EntityDamageExplosionExtensions::ExplosionDamageAndForce(
            entity, position, settings.ExplosionRadius, settings.ExplosionRadius, settings.ExplosionDamageAmount,
            settings.ExplosionForce, DamageType::Kinetic, std::nullopt, std::nullopt, ExplosionPositionScatter, 0.0f, 1.0f,
            EnemyForceMultiplier);

    if (!entity.IsNull()) {
        // Comes last because the event and the blast above still use the entity.
        entity.Destroy();
    } else if (BreakableObject* live = self.Get()) {
        Engine::Object::Destroy(&live->sceneObject());
    }
}

} // namespace WildWeave
