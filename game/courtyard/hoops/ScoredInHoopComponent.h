#pragma once
// On an object that has scored through a hoop: which different hoops it went through in its current
// run of quick scores. A score more than _maxDurationBetweenHoops real seconds (pause-aware) after the
// previous one starts a new run. A run counts each hoop once, up to the requirement; once the count
// has reached it, every further score within the time window reports it met again.
#include <cstdint>
#include <vector>

#include "packages/entities/core/Entity.h"

namespace WildWeave {

class ScoredInHoopComponent {
public:
    // What a hoop gives a first-time scorer.
    static constexpr int32_t DefaultRequirement = 3;
    static constexpr float DefaultMaxDurationBetweenHoops = 2.5f;

    ScoredInHoopComponent() : ScoredInHoopComponent(DefaultRequirement, DefaultMaxDurationBetweenHoops) {}
    ScoredInHoopComponent(int32_t hoopStickerCountRequirement, float maxDurationBetweenHoops);

    // Counts a score through `hoopEntity` at pause-aware real time `now`; whether the requirement is met.
    bool IncrementHoopScore(Verrin::Entities::Entity hoopEntity, float now);
    // The same at the current pause-aware real time.
    bool IncrementHoopScore(Verrin::Entities::Entity hoopEntity);

    int32_t HitCount = 0;
    const std::vector<Verrin::Entities::Entity>& HoopsScoredOn() const noexcept { return _hoopsScoredOn; }

private:
    int32_t _hoopStickerCountRequirement = DefaultRequirement;
    float _maxDurationBetweenHoops = DefaultMaxDurationBetweenHoops;
    std::vector<Verrin::Entities::Entity> _hoopsScoredOn;
    float _timeOfLastHit = 0.0f;
};

} // namespace WildWeave
