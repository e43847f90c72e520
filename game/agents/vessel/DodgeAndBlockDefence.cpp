/*
 * Matches an incoming threat against one defence row, where all four ranges must hold, and turns
 * the predicted hit time into a playback speed.
 */
#include "game/agents/vessel/DodgeAndBlockDefence.h"

#include "packages/common/math/RangeExtensions.h"

namespace Verrin::WildWeave::Agents::Vessel {

bool DodgeAndBlockDefence::CanUseReactionToDefend(const ::WildWeave::EntityIncomingThreatEvent& incomingThreat,
                                                  float distanceFromCenter) const {
    return Common::IsValueWithinRange(DistanceFromCenter, distanceFromCenter) &&
           Common::IsValueWithinRange(HeightRatio, incomingThreat.PredictedHitHeightRatio) &&
           Common::IsValueWithinRange(Magnitude, incomingThreat.CurrentMagnitude) &&
           Common::IsValueWithinRange(Distance, incomingThreat.PredictedHitDistance);
}

float DodgeAndBlockDefence::SpeedFor(float predictedHitTime) const {
    // With speeds 1 to 2 and times 0.2 to 1.0, a hit in 0.4 lies at 0.25, so the Lerp runs at 0.75
    // and gives 1.75.
    return Common::Lerp(AnimationSpeed, 1.0f - Common::InverseLerp(TimeToHitRangeForSpeed, predictedHitTime));
}

} // namespace Verrin::WildWeave::Agents::Vessel
