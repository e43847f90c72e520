/*
 * Keeps a zero-gravity request on the prop's entity for as long as reach assist pulls at least one
 * of its parts. Added and removed events maintain a set of pulled part IDs: the first one in makes
 * the request and the last one out takes it back. Separately, Start gives the grabbables of the
 * prop's bodies one shared force multiplier. Disabling or destroying the handler ends both
 * subscriptions and withdraws a request still standing.
 */
#include "game/courtyard/articulated/ArticulationReachAssistHandler.h"

#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "packages/common/physics/PhysicsBodyExtensions.h"
#include "packages/entities/components/WantToAddComponentExtensions.h"
#include "packages/entities/core/components/StandardComponents.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/interaction/attributes/AttributesExtensions.h"
#include "packages/interaction/contracts/IGrabbable.h"

namespace WildWeave {

using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;

ArticulationReachAssistHandler::ArticulationReachAssistHandler() {
    static const bool registered = (Engine::ComponentTypes::Register<ArticulationReachAssistHandler>(), true);
    (void)registered;
}

// A copy (a template's instance) collects its own bodies and keeps no request of the original.
ArticulationReachAssistHandler::ArticulationReachAssistHandler(const ArticulationReachAssistHandler& other)
    : WiredComponent(other) {}

// Safe to follow an earlier OnDisable: _listening is false by then and the call returns at once.
ArticulationReachAssistHandler::~ArticulationReachAssistHandler() { OnDisable(); }

void ArticulationReachAssistHandler::Start() {
    _physicsBodies.clear();
    if (!Verrin::Common::TryGetPhysicsBodiesInChildren(transform(), _physicsBodies, false)) return;
    // One multiplier is built from the whole list of bodies and shared, so each grabbable refers
    // to the same object.
    _multiplier = std::make_shared<Verrin::ReachAssist::ReachAssistArticulationForceMultiplierAttribute>(_physicsBodies);
    for (const Verrin::Common::PhysicsBody& body : _physicsBodies) {
        Engine::SceneObject* object = body.gameObject();
        if (object == nullptr) continue;
        if (auto* grabbable = object->GetComponent<Verrin::Interaction::Interactables::IGrabbable>())
            grabbable->AttributesHandler().AddAttribute<Verrin::ReachAssist::IReachAssistForceMultiplierAttribute>(_multiplier);
    }
}

void ArticulationReachAssistHandler::OnEnable() {
    // Keeps a repeated call from subscribing twice.
    if (_listening) return;
    _listening = true;
    EntityEvents::SubscribeTo<&ArticulationReachAssistHandler::OnAssistAdded>(this, 0);
    EntityEvents::SubscribeTo<&ArticulationReachAssistHandler::OnAssistRemoved>(this, 0);
}

void ArticulationReachAssistHandler::OnDisable() {
    if (!_listening) return;
    _listening = false;
    EntityEvents::UnsubscribeFrom<&ArticulationReachAssistHandler::OnAssistAdded>(this);
    EntityEvents::UnsubscribeFrom<&ArticulationReachAssistHandler::OnAssistRemoved>(this);
    // No removal would reach it now: a request left standing would keep the prop floating for good.
    Withdraw();
}

void ArticulationReachAssistHandler::OnAssistAdded(AssistAdded&, Entity target) {
    // The events arrive for other props' entities too; only parts whose root is this entity count.
    if (_entity.IsNull() || target.GetRootParent() != _entity) return;
    const bool first = _pulledParts.empty();
    // A set ignores a repeated ID. With parts A and B pulled, A makes the request, B adds nothing,
    // releasing A changes nothing and releasing B withdraws it.
    _pulledParts.insert(target.ID);
    if (first) _entity.WantToAdd<Verrin::Entities::Components::ZeroGravityComponent>(this);
}

void ArticulationReachAssistHandler::OnAssistRemoved(AssistRemoved&, Entity target) {
    // Membership is the only filter here, so a part that has changed its parent since it was added
    // is still taken out.
    if (_pulledParts.erase(target.ID) == 0) return;
    if (_pulledParts.empty() && !_entity.IsNull()) _entity.WantToRemove<Verrin::Entities::Components::ZeroGravityComponent>(this);
}

void ArticulationReachAssistHandler::Withdraw() {
    if (_pulledParts.empty()) return;
    _pulledParts.clear();
    // The handler may outlive its entity, for example when both are being torn down, and then
    // there is nothing left to withdraw from.
    if (!_entity.IsNull() && !_entity.IsDestroyed())
        _entity.WantToRemove<Verrin::Entities::Components::ZeroGravityComponent>(this);
}

} // namespace WildWeave
