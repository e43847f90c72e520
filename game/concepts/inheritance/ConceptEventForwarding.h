#pragma once
// Carries a multiplier event from one concept entity (from) on to another, with the same amount or revert
// type and the same source. Forwarding into a concept entity that is already receiving a forwarded
// event further up the same chain is dropped, so inheritances that follow each other in a ring end
// instead of recursing without end. Main thread only.
#include <vector>

#include "engine/base/TypeId.h"
#include "game/concepts/MultiplierEvents.h"
#include "packages/entities/core/Entity.h"

namespace WildWeave::ConceptEventForwarding {

// Whether the chain of concept parents above conceptEntity matches the path whose ConceptComponent
// types are componentTypes (the last one being conceptEntity's own), and, when absolute, ends at an
// owner that is no concept entity itself.
bool MatchesPath(Verrin::Entities::Entity conceptEntity, const std::vector<Engine::TypeId>& componentTypes,
                 bool absolute);

// The owner reached from conceptEntity by stepping up `steps` concept parents; Null when the chain
// is shorter.
Verrin::Entities::Entity OwnerAbove(Verrin::Entities::Entity conceptEntity, int steps);

void Forward(const ModifyEntityMultiplierEvent& modify, Verrin::Entities::Entity from,
             Verrin::Entities::Entity destination, Verrin::Entities::Entity source);
void Forward(const SetEntityMultiplierEvent& set, Verrin::Entities::Entity from, Verrin::Entities::Entity destination,
             Verrin::Entities::Entity source);
void Forward(const RevertEntityMultiplierEvent& revert, Verrin::Entities::Entity from,
             Verrin::Entities::Entity destination, Verrin::Entities::Entity source);

} // namespace WildWeave::ConceptEventForwarding
