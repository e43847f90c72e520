/*
 * Holds a claim on the hand while enabled and polls in Update whether that claim is the highest,
 * switching the reach-assist behaviour to match. A competing claim therefore takes effect at the
 * next Update, not at once.
 */
#include "game/reach-assist/ReachAssistPriority.h"

#include "game/entities/HandEntity.h"
#include "packages/entities/components/PriorityComponentExtensions.h"
#include "packages/reach-assist/ReachAssistBehaviour.h"

namespace WildWeave {

using Verrin::Entities::PriorityComponentExtensions;

void ReachAssistPriority::SetReachAssist(Verrin::ReachAssist::ReachAssistBehaviour* reachAssist) {
    _reachAssist = reachAssist;
}

void ReachAssistPriority::OnEnable() {
    if (!_entity.IsNull()) PriorityComponentExtensions::SetPriority<HandComponent>(_entity, Priority, this);
}

void ReachAssistPriority::OnDisable() {
    if (!_entity.IsNull()) PriorityComponentExtensions::RemovePriority<HandComponent>(_entity, this);
}

void ReachAssistPriority::Update() {
    Verrin::ReachAssist::ReachAssistBehaviour* reachAssist = _reachAssist.Get();
    if (reachAssist == nullptr || _entity.IsNull()) return;
    const bool first = PriorityComponentExtensions::IsHighestPriority<HandComponent>(_entity, this);
    // Compared first, so that SetEnabled is called only when the state has to change.
    if (reachAssist->enabled() != first) reachAssist->SetEnabled(first);
}

} // namespace WildWeave
