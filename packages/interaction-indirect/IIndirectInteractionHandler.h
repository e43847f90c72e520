#pragma once
// The component that runs indirect interactions for one user: it keeps the offered interactions by
// priority, finds the ones valid for the hovered entity or with a target of their own, and starts and
// stops them. Start and stop events are raised after the interaction's own StartInteraction and
// StopInteraction.
#include <string>
#include <vector>

#include "engine/base/Delegate.h"
#include "packages/entities/core/Entity.h"
#include "packages/interaction-indirect/IIndirectInteraction.h"
#include "packages/interaction-indirect/IndirectInteractionTypes.h"
#include "packages/modifiable/Prioritized.h"

namespace Verrin::Interaction::Indirect {

// A reach interaction valid for the hovered entity now, and the label to show.
struct AvailableReachInteraction {
    Common::Prioritized<IIndirectInteraction*> interaction;
    std::string label;
};

// A custom interaction with the target it wants now, and the label to show.
struct CustomInteractionTarget {
    IIndirectInteraction* interaction = nullptr;
    Entities::Entity entity;
    std::string label;
};

class IIndirectInteractionHandler {
public:
    using InteractionStartEventHandler = Engine::Delegate<void(IIndirectInteraction& interaction,
                                                               Entities::Entity targetEntity,
                                                               InteractionInputType inputType)>;
    using InteractionStopEventHandler =
        Engine::Delegate<void(IIndirectInteraction& interaction, Entities::Entity targetEntity,
                              InteractionInputType inputType, InteractionStopReason reason)>;
    using InteractionEventHandler = Engine::Delegate<void(IIndirectInteraction& interaction)>;

    virtual ~IIndirectInteractionHandler() = default;

    virtual bool IsEnabled() const = 0;
    virtual void SetIsEnabled(bool value) = 0;
    // The entity of the user who interacts.
    virtual Entities::Entity Entity() const = 0;
    // The entity reach interactions would act on, or the null entity.
    virtual Entities::Entity HoveredReachEntity() const = 0;
    virtual InteractionInputType ReachInteractionInputType() const = 0;
    virtual InteractionInputType CustomInteractionInputType() const = 0;
    // The running interactions, or null.
    virtual IIndirectInteraction* CurrentlyActiveReachInteraction() const = 0;
    virtual IIndirectInteraction* CurrentlyActiveCustomInteraction() const = 0;
    virtual const std::vector<AvailableReachInteraction>& AvailableReachInteractions() const = 0;
    virtual const std::vector<CustomInteractionTarget>& AvailableCustomInteractions() const = 0;
    // Every enabled custom interaction that has a target now.
    virtual const std::vector<CustomInteractionTarget>& AllValidCustomInteractions() const = 0;

    virtual void SubscribeOnReachInteractionStartEvent(const InteractionStartEventHandler& handler) = 0;
    virtual void UnsubscribeOnReachInteractionStartEvent(const InteractionStartEventHandler& handler) = 0;
    virtual void SubscribeOnReachInteractionStopEvent(const InteractionStopEventHandler& handler) = 0;
    virtual void UnsubscribeOnReachInteractionStopEvent(const InteractionStopEventHandler& handler) = 0;
    virtual void SubscribeOnCustomInteractionStartEvent(const InteractionStartEventHandler& handler) = 0;
    virtual void UnsubscribeOnCustomInteractionStartEvent(const InteractionStartEventHandler& handler) = 0;
    virtual void SubscribeOnCustomInteractionStopEvent(const InteractionStopEventHandler& handler) = 0;
    virtual void UnsubscribeOnCustomInteractionStopEvent(const InteractionStopEventHandler& handler) = 0;
    virtual void SubscribeInteractionEnabledEvent(const InteractionEventHandler& handler) = 0;
    virtual void UnsubscribeInteractionEnabledEvent(const InteractionEventHandler& handler) = 0;
    virtual void SubscribeInteractionDisabledEvent(const InteractionEventHandler& handler) = 0;
    virtual void UnsubscribeInteractionDisabledEvent(const InteractionEventHandler& handler) = 0;

    // Offers an interaction; one already offered keeps its priority and nothing is raised.
    virtual void EnableInteraction(IIndirectInteraction& interaction, int priority) = 0;
    // Withdraws it, cancelling it first when it runs.
    virtual void DisableInteraction(IIndirectInteraction& interaction) = 0;
    // A null entity means the hovered one (reach interactions).
    virtual void ForceStartInteraction(IIndirectInteraction& interaction, InteractionInputStartType startType,
                                       Entities::Entity entity) = 0;
    // Only for the running interaction: reason Cancelled when cancel is true, else Forced.
    virtual void ForceStopInteraction(IIndirectInteraction& interaction, bool cancel) = 0;

protected:
    IIndirectInteractionHandler() = default;
    IIndirectInteractionHandler(const IIndirectInteractionHandler&) = default;
    IIndirectInteractionHandler& operator=(const IIndirectInteractionHandler&) = default;
};

} // namespace Verrin::Interaction::Indirect
