/*
 * Holds the empty lists behind the null handler's three list getters, which return references and
 * so need vectors that outlive the call.
 */
#include "packages/interaction-indirect/EmptyIndirectInteractionHandler.h"

namespace Verrin::Interaction::Indirect {

namespace {
// Shared by every null handler; never written.
const std::vector<AvailableReachInteraction> NoReachInteractions;
// Serves both custom lists, available and valid, since they have the same element type.
const std::vector<CustomInteractionTarget> NoCustomInteractions;
} // namespace

const std::vector<AvailableReachInteraction>& EmptyIndirectInteractionHandler::AvailableReachInteractions() const {
    return NoReachInteractions;
}
const std::vector<CustomInteractionTarget>& EmptyIndirectInteractionHandler::AvailableCustomInteractions() const {
    return NoCustomInteractions;
}
const std::vector<CustomInteractionTarget>& EmptyIndirectInteractionHandler::AllValidCustomInteractions() const {
    return NoCustomInteractions;
}

} // namespace Verrin::Interaction::Indirect
