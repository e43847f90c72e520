/*
 * Turns health changes on an entity into parts coming off an object. Run caches the entity and the
 * body, Start draws the list of parts that can come off, and OnEnable subscribes to the entity.
 * From then on OnHealthChanged picks a part from that list and BreakOff removes it, swaps it for
 * its pieces and raises the events. Run has to come before OnEnable, which subscribes nothing
 * while the entity is null.
 */
#include "game/courtyard/breakables/FracturableObject.h"

#include "engine/scene/Transform.h"
#include "game/courtyard/breakables/BreakEffects.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/entities/events/EntityTransformHierarchyChangedEvent.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"

namespace WildWeave {

using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEventListenerDelegateExtensions;

// Also freed without its disable callback (an engine reset): no listener may stay.
FracturableObject::~FracturableObject() { OnDisable(); }

void FracturableObject::InjectMembers(Engine::DI::Injector& in) { in.Optional(_objectDespawner); }

void FracturableObject::OnComponentCreated() {
    Engine::SceneComponent::OnComponentCreated();
    Run();
}

// The result of the lookup is not tested here; OnEnable and BreakOff check _entity for null
// instead.
void FracturableObject::Run() {
    Entity entity;
    Verrin::Entities::TryGetEntity(static_cast<const Engine::Component&>(*this), entity);
    _entity = entity;
    _rigidbody = sceneObject().GetComponent<Engine::RigidBody>();
}

// Each part is drawn once and copied, so one that fails its draw stays on for good, and later
// edits to _breakawayObjects do not reach the list.
void FracturableObject::Start() {
    _remainingBreakawayObjects.clear();
    for (const BreakawayObject& part : _breakawayObjects)
        if (part.ShouldBreak()) _remainingBreakawayObjects.push_back(part);
}

// _subscribed is both the guard against subscribing twice and the record of which entity to
// unsubscribe from.
void FracturableObject::OnEnable() {
    if (!_subscribed.IsNull() || _entity.IsNull()) return;
    _subscribed = _entity;
    EntityEventListenerDelegateExtensions::SubscribeTo<&FracturableObject::OnHealthChanged>(_subscribed, this, ListenerOrder);
}

void FracturableObject::OnDisable() {
    if (_subscribed.IsNull()) return;
    EntityEventListenerDelegateExtensions::UnsubscribeFrom<&FracturableObject::OnHealthChanged>(_subscribed, this);
    _subscribed = Entity::Null;
}

void FracturableObject::OnHealthChanged(HealthChangedEvent& changed, Entity, Entity) {
    if (!_isActive || _remainingBreakawayObjects.empty()) return;
    const float health = changed.Component.Current();
    for (std::size_t i = 0; i < _remainingBreakawayObjects.size(); ++i) {
        // Equality counts: at health 0.5 a threshold of 0.5 breaks. With thresholds 0.2 and 0.6 in
        // that order, health 0.1 takes the 0.2 part, as list order decides.
        if (_remainingBreakawayObjects[i].MinHealthForBreak >= health) {
            BreakOff(i);
            // The loop must end here: BreakOff has shortened the list, and its events may have
            // destroyed this object.
            return;
        }
    }
}

void FracturableObject::BreakOff(std::size_t index) {
    // The part leaves the list before anything is raised, so a health change heard inside the break-off
    // cannot break it off twice; what the break-off needs is read first, as the events may destroy this object.
    const BreakawayObject part = _remainingBreakawayObjects[index];
    _remainingBreakawayObjects.erase(_remainingBreakawayObjects.begin() + static_cast<std::ptrdiff_t>(index));
    const Entity entity = _entity;
    const Engine::Vector3 position = transform().position();
    const Verrin::Common::Range multiplier = _velocityMultiplier;
    const Engine::RigidBody* whole = _rigidbody.Get();
    const Engine::Vector3 wholeVelocity = whole != nullptr ? whole->velocity() : Engine::Vector3::zero();

    BreakEffects::Play(entity, position, _breakableSoundAsset.Get(), _effectPrefab, EffectLifetime);
    if (Engine::SceneObject* intact = part.WholeObject.Get()) intact->SetActive(false);
    for (const Engine::Handle<Engine::SceneObject>& extra : part.ExtraObjectsToDisable)
        if (Engine::SceneObject* hidden = extra.Get()) hidden->SetActive(false);

    // Taken once before any piece is detached, so all pieces of the part fly from the same point.
    const Engine::Vector3 centre = BreakEffects::CenterOfMass(entity, position);
    for (const Engine::Handle<Engine::SceneObject>& handle : part.BrokenObjects) {
        Engine::SceneObject* piece = handle.Get();
        if (piece == nullptr) continue;
        piece->transform().SetParent(nullptr, true);
        piece->SetActive(true);
        // Activating a piece can run code that destroys it, so the handle is read again before the
        // body is looked up.
        piece = handle.Get();
        if (piece == nullptr) continue;
        if (auto* body = piece->GetComponent<Engine::RigidBody>()) BreakEffects::Launch(*body, centre, wholeVelocity, multiplier, PieceSpin);
    }

    if (entity.IsNull()) return;
    entity.Event(Verrin::Entities::Events::EntityTransformHierarchyChangedEvent{}).Invoke();
    entity.Event(EntityBrokeOffEvent{part.WholeObject}).Invoke();
}

} // namespace WildWeave
