#pragma once
// A data asset: an object template spawned at its timed moments, and how many copies to prewarm in its
// pool when the moment is near. Read from its data-asset JSON (AssetTypeName):
//
//   {"type": "PrefabTimedEventSO", "name": ...,
//    "_interval": {"Days": 0, "Hours": 1, "Minutes": 0, "Seconds": 0}, "_offsetTime": {...},
//    "_prefabToSpawn": <template key or null>, "_amountToPrewarm": 1}
//
// Parts left out keep their defaults (zero, no template, 1). Reading refuses (ArgumentException, the
// loader drops the asset) a part that is not a whole number in the 32-bit range, and a key that names
// no loaded template. An interval of zero or less loads; such an event never falls. Main thread only.
#include <cstdint>
#include <string>
#include <utility>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Object.h"
#include "game/timed-events/IntervalTime.h"
#include "packages/common/assets/Prefab.h"

namespace WildWeave {

class PrefabTimedEventSO final : public Engine::Object, public ITimedEvent {
public:
    static constexpr const char* AssetTypeName = "PrefabTimedEventSO";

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

    friend void from_json(const nlohmann::json& json, PrefabTimedEventSO& timedEvent);

private:
    IntervalTime _interval;
    IntervalTime _offsetTime;
    Verrin::Common::Prefab _prefabToSpawn;
    int32_t _amountToPrewarm = 1;
};

} // namespace WildWeave
