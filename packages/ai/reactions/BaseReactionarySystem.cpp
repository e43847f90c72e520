/*
 * Ties the perception subscription to the enabled state and lets an accepted reaction take over
 * from the main behaviour.
 */
#include "packages/ai/reactions/BaseReactionarySystem.h"

#include "engine/core/Handle.h"
#include "engine/di/DiContainer.h"

namespace Verrin::AI::ReactionarySystem {

void BaseReactionarySystem::InjectMembers(Engine::DI::Injector& in) {
    in(_actionBehavior, "Actions");
    in(_perception);
}

bool BaseReactionarySystem::ChangeAction(const std::shared_ptr<Actions::BaseAction>& newAction, bool forceAction) {
    // The shared_ptr copy keeps the old reaction alive through Interrupt, even if a callback
    // clears the slot.
    if (std::shared_ptr<Actions::BaseAction> current = _currentAction) {
        if (current->IsLive()) {
            if (!forceAction) return false;
            Interrupt(*current);
        }
    }
    if (Interfaces::IBehavior* main = _actionBehavior.Get()) main->ForceStopCurrentAction();
    // Stored before Begin, so IsInAnReaction is already true while the reaction begins.
    _currentAction = newAction;
    newAction->Begin();
    return true;
}

// Built afresh for adding and for removing, so the two delegates must compare equal for removal to
// find its entry.
Interfaces::EnemySpottedEventHandler BaseReactionarySystem::SpottedHandler() {
    // Checked at each call: a perception may outlive a subscription it was never told to drop.
    return Interfaces::EnemySpottedEventHandler::FromLambda(this, [self = Engine::Handle<BaseReactionarySystem>(this)](Verrin::Entities::Entity enemy) {
        if (BaseReactionarySystem* system = self.Get()) system->OnEnemySpottedEvent(enemy);
    });
}

void BaseReactionarySystem::OnEnable() {
    // Dropping any earlier subscription first prevents a double entry and lets a newly injected
    // perception replace the old one.
    Unsubscribe();
    if (Interfaces::IPerception* perception = _perception.Get()) {
        perception->AddEnemySpottedHandler(SpottedHandler());
        _subscribedTo = _perception;
    }
}

void BaseReactionarySystem::OnDisable() {
    Unsubscribe();
    ForceStopCurrentAction();
}

void BaseReactionarySystem::Unsubscribe() noexcept {
    Interfaces::IPerception* perception = _subscribedTo.Get();
    _subscribedTo = nullptr;
    if (perception == nullptr) return;
    // The destructor also comes through here, and an exception leaving a noexcept function would
    // end the program.
    try {
        perception->RemoveEnemySpottedHandler(SpottedHandler());
    } catch (...) {
    }
}

} // namespace Verrin::AI::ReactionarySystem
