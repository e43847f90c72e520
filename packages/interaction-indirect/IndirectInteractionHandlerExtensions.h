#pragma once
// Finding an interaction of a given type on any handler: the running one first, then the first of the
// handler's list (in list order).
#include "packages/interaction-indirect/IIndirectInteractionHandler.h"

namespace Verrin::Interaction::Indirect::IndirectInteractionHandlerExtensions {

template <class T>
bool TryGetCustomInteraction(const IIndirectInteractionHandler& handler, T*& interaction) {
    if (auto* active = dynamic_cast<T*>(handler.CurrentlyActiveCustomInteraction())) {
        interaction = active;
        return true;
    }
    for (const CustomInteractionTarget& entry : handler.AllValidCustomInteractions()) {
        if (auto* found = dynamic_cast<T*>(entry.interaction)) {
            interaction = found;
            return true;
        }
    }
    interaction = nullptr;
    return false;
}

template <class T>
bool TryGetReachInteraction(const IIndirectInteractionHandler& handler, T*& interaction) {
    if (auto* active = dynamic_cast<T*>(handler.CurrentlyActiveReachInteraction())) {
        interaction = active;
        return true;
    }
    for (const AvailableReachInteraction& entry : handler.AvailableReachInteractions()) {
        if (auto* found = dynamic_cast<T*>(entry.interaction.Value)) {
            interaction = found;
            return true;
        }
    }
    interaction = nullptr;
    return false;
}

} // namespace Verrin::Interaction::Indirect::IndirectInteractionHandlerExtensions
