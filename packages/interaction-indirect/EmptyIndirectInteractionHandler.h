/*
 * Gives callers a handler they can use without checking whether a platform bound one. Requests are
 * accepted and dropped, and queries answer with null entities, null interactions or shared empty
 * lists. The one piece of state is the enabled flag, which no other method reads.
 */
#pragma once
// The handler bound where no platform binds one (on the headset): it stores IsEnabled, never runs an
// interaction, keeps its lists empty and never raises its events.
#include "packages/interaction-indirect/IIndirectInteractionHandler.h"

namespace Verrin::Interaction::Indirect {

// Not final, so a subclass can override a few queries and inherit the inert rest.
class EmptyIndirectInteractionHandler : public IIndirectInteractionHandler {
public:
    bool IsEnabled() const override { return _isEnabled; }
    void SetIsEnabled(bool value) override { _isEnabled = value; }
    Entities::Entity Entity() const override { return Entities::Entity::Null; }
    Entities::Entity HoveredReachEntity() const override { return Entities::Entity::Null; }
    // With nothing running there is no real input type to report, so both input type getters give
    // a fixed Press.
    InteractionInputType ReachInteractionInputType() const override { return InteractionInputType::Press; }
    InteractionInputType CustomInteractionInputType() const override { return InteractionInputType::Press; }
    IIndirectInteraction* CurrentlyActiveReachInteraction() const override { return nullptr; }
    IIndirectInteraction* CurrentlyActiveCustomInteraction() const override { return nullptr; }
    // The three list getters return references to vectors shared by all instances, so callers must
    // not tell handlers apart by list address.
    const std::vector<AvailableReachInteraction>& AvailableReachInteractions() const override;
    const std::vector<CustomInteractionTarget>& AvailableCustomInteractions() const override;
    const std::vector<CustomInteractionTarget>& AllValidCustomInteractions() const override;

    // Subscribing is accepted; nothing is ever raised, so nothing is kept.
    void SubscribeOnReachInteractionStartEvent(const InteractionStartEventHandler&) override {}
    // Unsubscribing needs no earlier subscription, because there is no record to look in.
    void UnsubscribeOnReachInteractionStartEvent(const InteractionStartEventHandler&) override {}
    void SubscribeOnReachInteractionStopEvent(const InteractionStopEventHandler&) override {}
    void UnsubscribeOnReachInteractionStopEvent(const InteractionStopEventHandler&) override {}
    void SubscribeOnCustomInteractionStartEvent(const InteractionStartEventHandler&) override {}
    void UnsubscribeOnCustomInteractionStartEvent(const InteractionStartEventHandler&) override {}
    void SubscribeOnCustomInteractionStopEvent(const InteractionStopEventHandler&) override {}
    void UnsubscribeOnCustomInteractionStopEvent(const InteractionStopEventHandler&) override {}
    void SubscribeInteractionEnabledEvent(const InteractionEventHandler&) override {}
    void UnsubscribeInteractionEnabledEvent(const InteractionEventHandler&) override {}
    void SubscribeInteractionDisabledEvent(const InteractionEventHandler&) override {}
    void UnsubscribeInteractionDisabledEvent(const InteractionEventHandler&) override {}

    // Neither the reference nor the priority is kept, so this handler puts no demand on the
    // interaction's lifetime.
    void EnableInteraction(IIndirectInteraction&, int) override {}
    void DisableInteraction(IIndirectInteraction&) override {}
    // The interaction's StartInteraction is not called, so a caller cannot count on the start
    // having taken effect.
    void ForceStartInteraction(IIndirectInteraction&, InteractionInputStartType, Entities::Entity) override {}
    void ForceStopInteraction(IIndirectInteraction&, bool) override {}

private:
    // Starts true, so a new handler reports itself enabled until told otherwise.
    bool _isEnabled = true;
};

} // namespace Verrin::Interaction::Indirect
