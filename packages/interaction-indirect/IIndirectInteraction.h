#pragma once
// Something that offers an indirect interaction: a spell, a prop, the flat-screen grab. The handler
// asks it whether it can act, starts it and stops it.
#include <string>

#include "engine/math/Ray.h"
#include "packages/entities/core/Entity.h"
#include "packages/input/actions/IInputAction_Boolean.h"
#include "packages/interaction-indirect/IndirectInteractionTypes.h"

namespace Verrin::Interaction::Indirect {

class IIndirectInteractionHandler;

class IIndirectInteraction {
public:
    virtual ~IIndirectInteraction() = default;
    // The input that starts and ends it, or null.
    virtual Input::IInputAction_Boolean* InputAction() const = 0;
    virtual IndirectInteractionSelectionType InteractionSelectionType() const = 0;
    virtual bool ShouldCancelIfInteractorIsDisabled() const { return true; }
    // Custom interactions: the target wanted now and its label; false when there is none.
    virtual bool TryGetCustomSelectedEntity(IIndirectInteractionHandler& handler, Entities::Entity& targetEntity,
                                            std::string& label) = 0;
    // Reach interactions: whether it can act on the hovered entity, given the pointer ray in world space.
    virtual bool IsValidForReachSelection(Entities::Entity targetEntity, IIndirectInteractionHandler& handler,
                                          Engine::Ray ray, std::string& label) = 0;
    // May change inputType; the handler keeps what comes back.
    virtual void StartInteraction(Entities::Entity targetEntity, IIndirectInteractionHandler& handler,
                                  InteractionInputStartType startType, InteractionInputType& inputType) = 0;
    // May change reason.
    virtual void StopInteraction(Entities::Entity targetEntity, IIndirectInteractionHandler& handler,
                                 InteractionStopReason& reason) = 0;

protected:
    IIndirectInteraction() = default;
    IIndirectInteraction(const IIndirectInteraction&) = default;
    IIndirectInteraction& operator=(const IIndirectInteraction&) = default;
};

} // namespace Verrin::Interaction::Indirect
