/*
 * Resizes the golem in answer to a scale event and brings its masses, support forces, severable
 * parts and mover in line with the new size. The entity is looked up on creation, and again on
 * enabling if none was found. Start records the masses of the bodies that have their own entity,
 * and resizes divide from those records. OnEnable and OnDisable bind and unbind the listener,
 * while _listeningEntity remembers the entity it is bound to.
 */
#include "game/agents/golem/adapters/GolemSizeHandler.h"

#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "game/concepts/AbstractEntityConcept.h"
#include "game/concepts/EntityConcepts.h"
#include "game/concepts/implementations/ConceptMultiplierComponents.h"
#include "packages/common/math/RangeExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"

namespace Verrin::WildWeave::Agents::Golem {

using ::Verrin::Entities::Entity;
using ::Verrin::Entities::Events::EntityEventListenerDelegateExtensions;

namespace {
// The body's own entity: one found above the body belongs to another body, whose original mass it holds.
Entity OwnEntity(const Engine::ArticulationBody& body) {
    Entity entity;
    if (!::Verrin::Entities::TryGetEntity(body.transform(), entity)) return Entity::Null;
    const Engine::Transform* parent = body.transform().parent();
    Entity above;
    // The lookup also searches upwards, so it is repeated from the parent: the same answer there
    // means the entity sits above the body and is not its own.
    if (parent != nullptr && ::Verrin::Entities::TryGetEntity(*parent, above) && above == entity) return Entity::Null;
    return entity;
}
} // namespace

GolemSizeHandler::GolemSizeHandler() {
    static const bool registered = (Engine::ComponentTypes::Register<GolemSizeHandler>(&GolemSizeHandler::CopyFields), true);
    (void)registered;
}

GolemSizeHandler::GolemSizeHandler(const GolemSizeHandler& other) : Engine::SceneComponent(other) { CopyFields(other, *this); }

GolemSizeHandler::~GolemSizeHandler() { OnDisable(); }

// Copies the editor data only. _entity and _listeningEntity stay null in a copy, so it looks up
// its own entity and binds its own listener.
void GolemSizeHandler::CopyFields(const GolemSizeHandler& from, GolemSizeHandler& to) {
    to._wheelFloorAnchor = from._wheelFloorAnchor;
    to._articulationBodies = from._articulationBodies;
    to._severableArticulations = from._severableArticulations;
    to._scaleThresholdToDisableSeverable = from._scaleThresholdToDisableSeverable;
    to._articulationConstantForces = from._articulationConstantForces;
    to._golemMover = from._golemMover;
    to._forceRange = from._forceRange;
}

void GolemSizeHandler::OnComponentCreated() {
    Engine::SceneComponent::OnComponentCreated();
    Run();
}

void GolemSizeHandler::Run() {
    Entity entity;
    ::Verrin::Entities::TryGetEntity(sceneObject(), entity);
    _entity = entity;
}

float GolemSizeHandler::SupportForceMultiplier(float m, const Common::Range& forceRange) {
    // With a range of 2 to 6, m = 0.25 gives the range at 0.75, which is 5. At exactly 1 the
    // result is 1, not the range's minimum.
    return m >= 1.0f ? m : Common::Lerp(forceRange, 1.0f - m);
}

void GolemSizeHandler::Start() {
    for (const auto& handle : _articulationBodies) {
        const Engine::ArticulationBody* body = handle.Get();
        if (body == nullptr) continue;
        const Entity entity = OwnEntity(*body);
        // An existing record is kept because the body may already be scaled: a 40 body at size 2
        // weighs 20, and recording that would halve it again on the next resize.
        if (!entity.IsNull() && !entity.Has<::WildWeave::OriginalMassComponent>())
            entity.Add(::WildWeave::OriginalMassComponent{body->mass()});
    }
}

void GolemSizeHandler::OnEnable() {
    if (_entity.IsNull()) Run();
    // A second enable without a disable between must not bind the listener twice.
    if (!_listeningEntity.IsNull() || _entity.IsNull()) return;
    _listeningEntity = _entity;
    EntityEventListenerDelegateExtensions::Implement<&GolemSizeHandler::OnScaleEntity>(_listeningEntity, this, ScaleOrder);
}

void GolemSizeHandler::OnDisable() {
    if (_listeningEntity.IsNull()) return;
    // Unbinds from the entity used when binding, since a later Run may have changed _entity.
    EntityEventListenerDelegateExtensions::Unimplement<&GolemSizeHandler::OnScaleEntity>(_listeningEntity, this);
    _listeningEntity = Entity::Null;
}

void GolemSizeHandler::OnScaleEntity(::WildWeave::ScaleEntityEvent& scale) {
    const Entity entity = _entity;
    Engine::SceneObject& golem = sceneObject();
    // This also runs the component's own OnDisable, so the listener is off during the change and
    // is bound again by SetActive(true) at the end.
    golem.SetActive(false);

    Engine::Transform& transform = golem.transform();
    const Engine::Transform* anchor = _wheelFloorAnchor.Get();
    // Must be read before the scale is set. With the object at 0.5 and the anchor at 0, doubling
    // the size puts the anchor at -0.5, so the object is lifted by 0.5 to 1.
    const float anchorHeightBefore = anchor != nullptr ? anchor->position().y : 0.0f;
    transform.SetLocalScale(Engine::Vector3(scale.NewScale, scale.NewScale, scale.NewScale));
    if (anchor != nullptr) transform.SetPosition(transform.position() + Engine::Vector3::up() * (anchorHeightBefore - anchor->position().y));

    const float m = ::WildWeave::AbstractEntityConcept::GetMultiplierOfConcept<::WildWeave::SizeConcept>(entity);
    for (const auto& handle : _articulationBodies) {
        Engine::ArticulationBody* body = handle.Get();
        if (body == nullptr) continue;
        const Entity owner = OwnEntity(*body);
        ::WildWeave::OriginalMassComponent original;
        if (!owner.IsNull() && owner.TryGet(original)) body->SetMass(original.Mass / m);
    }
    if (m > _scaleThresholdToDisableSeverable) {
        for (const auto& handle : _severableArticulations) {
            Sever::SeverableArticulation* severable = handle.Get();
            // A part that has already been severed keeps its enabled state.
            if (severable != nullptr && severable->enabled() && !severable->HasBeenSevered()) severable->SetEnabled(false);
        }
    }
    const float support = SupportForceMultiplier(m, _forceRange);
    for (const auto& handle : _articulationConstantForces)
        if (::WildWeave::ArticulationConstantForce* force = handle.Get()) force->SetForceMultiplier(support);
    if (GolemMover* mover = _golemMover.Get()) {
        mover->SidewaysForceMultiplier = m;
        mover->DistanceToFinishMultiplier = m;
    }

    golem.SetActive(true);
    ::Verrin::Entities::Events::EntityEvents::ConsumeEvent();
}

} // namespace Verrin::WildWeave::Agents::Golem
