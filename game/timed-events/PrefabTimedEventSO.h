#pragma once
// A data asset: an object template spawned at its timed moments, and how many copies to prewarm in its
// pool when the moment is near.
#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/Object.h"
#include "game/timed-events/IntervalTime.h"
#include "packages/common/assets/Prefab.h"

namespace WildWeave {

class PrefabTimedEventSO final : public Engine::Object, public ITimedEvent {
public:
    explicit PrefabTimedEventSO(std::string name = "Prefab Timed Event") : Engine::Object(std::move(name)) {}

    // Editor data.
    void SetData(IntervalTime interval, IntervalTime offsetTime, Verrin::Common::Prefab prefabToSpawn,
                 int32_t amountToPrewarm = 1) {
        _interval = interval;
        _offsetTime = offsetTime;
        _prefabToSpawn = std::move(prefabToSpawn);
        _amountToPrewarm = amountToPrewarm;
    }

    const Verrin::Common::Prefab& Prefab() const noexcept { return _prefabToSpawn; }
    IntervalTime Interval() const override { return _interval; }
    IntervalTime Offset() const override { return _offsetTime; }
    int32_t AmountToPrewarm() const noexcept { return _amountToPrewarm; }

private:
    IntervalTime _interval;
    IntervalTime _offsetTime;
    Verrin::Common::Prefab _prefabToSpawn;
    int32_t _amountToPrewarm = 1;
};

} // namespace WildWeave
