/*
 * Keeps one object's run of scores as a list of distinct hoops and a count that grow together. The
 * timed overload holds all the logic, and the other one merely supplies the clock.
 */
#include "game/courtyard/hoops/ScoredInHoopComponent.h"

#include <algorithm>

#include "packages/common/timing/VerrinTime.h"

namespace WildWeave {

ScoredInHoopComponent::ScoredInHoopComponent(int32_t hoopStickerCountRequirement, float maxDurationBetweenHoops)
    : _hoopStickerCountRequirement(hoopStickerCountRequirement), _maxDurationBetweenHoops(maxDurationBetweenHoops) {
    _hoopsScoredOn.reserve(static_cast<std::size_t>(std::max(hoopStickerCountRequirement, 0)));
}

bool ScoredInHoopComponent::IncrementHoopScore(Verrin::Entities::Entity hoopEntity) {
    return IncrementHoopScore(hoopEntity, Verrin::Common::VerrinTime::realtimeSinceStartup());
}

bool ScoredInHoopComponent::IncrementHoopScore(Verrin::Entities::Entity hoopEntity, float now) {
    // A gap of exactly the maximum still continues the run.
    if (now - _timeOfLastHit > _maxDurationBetweenHoops) {
        HitCount = 0;
        _hoopsScoredOn.clear();
    }
    // Updated for a repeated hoop too, so scoring through the same hoop again adds nothing but
    // keeps the run alive.
    _timeOfLastHit = now;
    if (HitCount < _hoopStickerCountRequirement &&
        std::find(_hoopsScoredOn.begin(), _hoopsScoredOn.end(), hoopEntity) == _hoopsScoredOn.end()) {
        _hoopsScoredOn.push_back(hoopEntity);
        ++HitCount;
    }
    return HitCount >= _hoopStickerCountRequirement;
}

} // namespace WildWeave
