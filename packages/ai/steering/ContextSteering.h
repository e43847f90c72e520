#pragma once
// Which way a physics-moved agent should go: a ring of candidate directions around the agent, each scored
// by how well it points at the goal (interest) and by how near an obstacle, or a chased target inside its
// offset range, lies that way (danger). The combined scores are searched for their maximum along a closed
// Catmull-Rom spline, so the result may fall between two ring slots. The result points that way with the
// length of the distance to the goal; the mover applies its own forces and decides arrival from the
// length. One ray per ring slot per update, and no allocation once the maps are made.
//
// Without a goal an update changes nothing, so the last result stays readable, also after ResetTargets.
// Main thread only.
#include <optional>
#include <span>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Transform.h"
#include "packages/ai/senses/BaseSense.h"
#include "packages/common/math/Range.h"

namespace Verrin::AI::SensorySystem::Steering {

class ContextSteering : public BaseSense {
public:
    ContextSteering();
    // A copy (an instantiated template) keeps the settings, not the targets, maps or result.
    ContextSteering(const ContextSteering& other);
    ContextSteering& operator=(const ContextSteering&) = delete;

    // Editor data --------------------------------------------------------------------------------
    // Ring slots; read when the maps are made (at start).
    int _ContextResolution = 8;
    // Metres: an obstacle at the maximum adds no danger, one at the minimum 1, a nearer one more.
    Common::Range _ObstacleAvoidanceRange{0.75f, 3.0f};
    // Metres from a chased target: below the maximum the directions toward it turn dangerous, so the
    // agent stops short of it.
    Common::Range _TargetOffsetRange{1.0f, 1.3f};
    // Obstacles the rays see (triggers included).
    Engine::LayerMask _LayerMask{Engine::LayerMask(-1)};
    // A level ring facing world forward, the goal's height dropped.
    bool _IgnoreYAxis = false;

    // Noise: the goal direction wobbles by Perlin noise of the game time, up to the given degrees either way.
    bool _randomizeXZDirection = false;
    float _randomizedXZInDegrees = 30.0f;
    Engine::Vector2 _randomizedXZPerlinNoise{0.6f, 0.8f};
    bool _randomizeYDirection = false;
    float _randomizedYInDegrees = 30.0f;
    Engine::Vector2 _randomizedYPerlinNoise{0.87f, 0.5f};

    // Debug rays (development views only).
    float _gizmoRadius = 0.5f;
    bool _showDangerMap = false;
    bool _showInterestMap = false;
    bool _showCombinedMap = false;
    bool _showFinalTarget = false;
    bool _showCatMull = false;

    // Targets ------------------------------------------------------------------------------------
    // A fixed goal point; forgets a chased target.
    void SetTarget(Engine::Vector3 position);
    // Follow a transform (plus the offset, when given); forgets a fixed goal point.
    void SetTarget(Engine::Transform* target, std::optional<Engine::Vector3> offset = std::nullopt);
    // Forgets every goal; the last result stays.
    void ResetTargets();

    // The chosen direction scaled by the distance to the goal; none before the first result.
    std::optional<Engine::Vector3> GetSelectedDirection() const noexcept { return _directionMovementSelected; }
    // The fractional ring index of the result; -1 before the first result and when nothing scored above 0.
    float SelectedIndex() const noexcept { return _directionMovementSelectedIndex; }

    // The maps and ring of the last update.
    std::span<const float> InterestMap() const noexcept { return _interestMap; }
    std::span<const float> DangerMap() const noexcept { return _dangerMap; }
    std::span<const float> CombinedMap() const noexcept { return _combinedMap; }
    std::span<const Engine::Vector3> InterestAngles() const noexcept { return _interestAngles; }
    Engine::Quaternion AlignedRotation() const noexcept { return _alignedRotation; }

    // start blended toward target by clamp01(ratio^5), for the debug rays.
    static Engine::Color MapColor(float ratio, Engine::Color startColor, Engine::Color targetColor);

    void UpdateSense() override;

protected:
    void Start() override;

private:
    // Makes the maps for the current resolution (only when their size differs).
    void EnsureMaps();
    // The ring direction at angleDegrees; directions in the rear half are levelled, not renormalised.
    Engine::Vector3 RingDirection(float angleDegrees) const;
    void DrawDebug(Engine::Vector3 position, Engine::Vector2 maximum, Engine::Vector3 direction) const;

    std::vector<float> _interestMap;
    std::vector<float> _dangerMap;
    std::vector<float> _combinedMap;
    std::vector<Engine::Vector3> _interestAngles;

    std::optional<Engine::Vector3> _directionMovementSelected;
    float _directionMovementSelectedIndex = -1.0f;

    Engine::Handle<Engine::Transform> _chaseTarget;
    std::optional<Engine::Vector3> _offsetChaseTarget;
    std::optional<Engine::Vector3> _moveTarget;
    Engine::Quaternion _alignedRotation = Engine::Quaternion::identity();
};

} // namespace Verrin::AI::SensorySystem::Steering
