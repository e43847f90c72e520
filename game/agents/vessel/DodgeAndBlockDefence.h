#pragma once
// One row of the Observer Vessel's defence table: the threats it fits (lateral hit offset, hit height
// ratio, speed and distance of the threat, each strictly within its range) and how fast its reaction
// plays (the sooner the hit, the faster). Namespace Verrin::WildWeave::Agents::Vessel.
#include <string>

#include "engine/core/Handle.h"
#include "game/agents/reactions/AgentGeneralReactionScriptableObject.h"
#include "game/damage/explosions/EntityIncomingThreatEvent.h"
#include "packages/common/math/Range.h"

namespace Verrin::WildWeave::Agents::Vessel {

struct DodgeAndBlockDefence {
    std::string Name;
    Common::Range DistanceFromCenter;
    Common::Range HeightRatio;
    Common::Range Magnitude;
    Common::Range Distance;
    Engine::Handle<Reactions::AgentGeneralReactionScriptableObject> Reaction;
    Common::Range AnimationSpeed;
    Common::Range TimeToHitRangeForSpeed;
    bool DisableOrbital = false;
    float DisableOrbitalDelay = 0.0f;

    bool CanUseReactionToDefend(const ::WildWeave::EntityIncomingThreatEvent& incomingThreat, float distanceFromCenter) const;
    // AnimationSpeed at 1 - (where the hit time lies in TimeToHitRangeForSpeed, clamped): the maximum at
    // or below the range's minimum, the minimum at or beyond its maximum.
    float SpeedFor(float predictedHitTime) const;
};

} // namespace Verrin::WildWeave::Agents::Vessel
