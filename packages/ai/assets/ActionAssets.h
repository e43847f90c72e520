#pragma once
// The framework's action settings: data assets read from data-asset JSON ({"type": AssetTypeName,
// "name": ..., fields by their stored names}). Fields left out keep their defaults; a field of the
// wrong kind refuses the asset (the loader drops it). Main thread only.
#include <string>
#include <utility>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Object.h"
#include "packages/common/math/Range.h"

namespace Verrin::AI::Actions {

// "Verrin/Agents/Idle": how long an idle lasts, in seconds.
class IdleScriptableObject final : public Engine::Object {
public:
    static constexpr const char* AssetTypeName = "IdleScriptableObject";
    explicit IdleScriptableObject(std::string name = "Idle") : Engine::Object(std::move(name)) {}

    Common::Range IdleRange() const noexcept { return _idleRange; }

    Common::Range _idleRange{1.0f, 2.0f};
    friend void from_json(const nlohmann::json& json, IdleScriptableObject& asset);
};

// "Verrin/Agents/Move To Transform": how far short of the target to stop, and whether to look at it.
class MoveToTransformScriptableObject final : public Engine::Object {
public:
    static constexpr const char* AssetTypeName = "MoveToTransformScriptableObject";
    explicit MoveToTransformScriptableObject(std::string name = "MoveToTransform") : Engine::Object(std::move(name)) {}

    float DistanceOffsetFromTarget() const noexcept { return _distanceOffsetFromTarget; }
    bool ShouldGazeAtTarget() const noexcept { return _gazeAtTarget; }

    float _distanceOffsetFromTarget = 0.0f;
    bool _gazeAtTarget = false;
    friend void from_json(const nlohmann::json& json, MoveToTransformScriptableObject& asset);
};

// "Verrin/Agents/Flee From Transform": the fan of directions tried, how far ahead and how far from a
// wall a flight point must be, the fallback delay and the glances back (angles in degrees).
class FleeFromTransformScriptableObject final : public Engine::Object {
public:
    static constexpr const char* AssetTypeName = "FleeFromTransformScriptableObject";
    explicit FleeFromTransformScriptableObject(std::string name = "FleeFromTransform") : Engine::Object(std::move(name)) {}

    float AngleRange() const noexcept { return _angleRange; }
    float AngleIncrement() const noexcept { return _angleIncrements; }
    float ForwardDistance() const noexcept { return _forwardDistance; }
    float FallbackTimer() const noexcept { return _fallbackTimer; }
    float WallDistanceRequirement() const noexcept { return _wallDistanceRequirement; }
    Common::Range RandomIntervalForGlance() const noexcept { return _randomIntervalForGlance; }
    Common::Range RandomGlanceDuration() const noexcept { return _randomGlanceDuration; }

    float _angleRange = 0.0f;
    float _angleIncrements = 0.0f;
    float _forwardDistance = 0.0f;
    float _fallbackTimer = 0.0f;
    float _wallDistanceRequirement = 0.0f;
    Common::Range _randomIntervalForGlance{0.0f, 0.0f};
    Common::Range _randomGlanceDuration{0.0f, 0.0f};
    friend void from_json(const nlohmann::json& json, FleeFromTransformScriptableObject& asset);
};

} // namespace Verrin::AI::Actions
