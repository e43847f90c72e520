#pragma once
// The Larvops's movement actions. Every flying point lies at the floor under the Larvops plus its hover
// height; free space is the dungeon's scene volume system (without one, no point counts as free and
// no floor is found). Interrupting any of them leaves the mover's destination set.
// - LarvopsWander: looks far beyond a sampled free point for 1.5 s while holding its place, then flies
//   there; succeeds on arrival after the look, or 6 s after it was built.
// - LarvopsChase: follows Target at its hover height above the target, raised clear of a wall beside
//   it; never ends by itself.
// - LarvopsDash: flies at once to the first free point of a ring around the view's back, facing Target;
//   fails at once with no free point or a null Target; succeeds on arrival, or 2 s after it was built.
// Main thread only.
#include <functional>
#include <memory>
#include <optional>

#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"
#include "game/agents/larvops/LarvopsActionAssets.h"
#include "game/dungeon/volumes/SceneVolumeSystem.h"
#include "packages/ai/actions/BaseAction.h"
#include "packages/ai/actions/IPosition.h"
#include "packages/ai/interfaces/IGaze.h"
#include "packages/ai/interfaces/IMotion.h"
#include "packages/ai/interfaces/IPerception.h"
#include "packages/common/math/Range.h"
#include "packages/entities/core/Entity.h"

namespace Verrin::WildWeave::Agents::Larvops {

using WallDistance = std::function<float(Engine::Vector3)>;
using FloorDistance = std::function<std::optional<float>(Engine::Vector3)>;

struct WanderSampling {
    int SamplePositionRetries = 1;
    Common::Range SampleForwardDistance{0.0f, 0.0f};
    Common::Range SampleRadius{0.0f, 0.0f};
    float AngleIncrement = 0.0f;
    float WallDistanceRequirement = 0.0f;
    float TargetHoverHeight = 0.0f;
};

// Sweeps a full turn from a random angle about the eye direction; always yields a point (one step
// ahead at hover height when nothing is free). Without a floor the height is counted from 0.
Engine::Vector3 SampleWanderPoint(Engine::Vector3 position, Engine::Vector3 eyeForward, const WanderSampling& sampling,
                                  const WallDistance& wallDistance, const FloorDistance& floorDistance);

// Tries `attempts` directions evenly round from the view's back (turned horizontal parts, not
// renormalised); none when nothing is free. Without a floor the Larvops's own height is the floor.
std::optional<Engine::Vector3> SampleDashPoint(Engine::Vector3 position, Engine::Vector3 eyeForward, const LarvopsDashScriptableObject& settings,
                                               float targetHoverHeight, int firstAttempt, const WallDistance& wallDistance,
                                               const FloorDistance& floorDistance);

// The height the chase flies at over a target at `targetPosition`: hover height − 1.5 above it,
// raised to 0.5 m from a wall, else the current height.
float ChaseHeight(Engine::Vector3 targetPosition, float targetHoverHeight, float currentHeight, const WallDistance& wallDistance);

// The scene volume system's queries, or none-free and no-floor without one.
WallDistance WallDistanceOf(const std::shared_ptr<::WildWeave::SceneVolumeSystem>& system);
FloorDistance FloorDistanceOf(const std::shared_ptr<::WildWeave::SceneVolumeSystem>& system);

class LarvopsWander final : public AI::Actions::BaseAction {
public:
    static constexpr float GazeDuration = 1.5f;
    static constexpr float TimeOut = 6.0f;
    // How far beyond the goal the Larvops looks, as a multiple of the way there.
    static constexpr float LookFactor = 20.0f;

    LarvopsWander();

    int SamplePositionRetries = 1;
    Common::Range SampleForwardDistance{0.0f, 0.0f};
    Common::Range SampleRadius{0.0f, 0.0f};
    float AngleIncrement = 0.0f;
    float WallDistanceRequirement = 0.0f;
    float TargetHoverHeight = 0.0f;

    void InjectMembers(Engine::DI::Injector& in) override;
    void OnStart() override;
    void OnUpdate() override;

    Engine::Vector3 Goal() const noexcept { return _goal; }

private:
    Engine::Ref<AI::Interfaces::IMotion> _motion;
    Engine::Ref<AI::Interfaces::IGaze> _gaze;
    Engine::Ref<AI::Interfaces::IPerception> _perception;
    std::shared_ptr<::WildWeave::SceneVolumeSystem> _sceneVolumeSystem;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    bool _hasFinishedGaze = false;
    float _timeBuilt = 0.0f;
    Engine::Vector3 _goal = Engine::Vector3::zero();
};

class LarvopsChase final : public AI::Actions::BaseAction, public AI::Actions::Navigation::Interfaces::IPosition<Engine::Transform*> {
public:
    static constexpr float HeightBelowHover = 1.5f;
    static constexpr float WallClearance = 0.5f;

    Engine::Transform* Target() const override { return _target.Get(); }
    void SetTarget(Engine::Transform* target) override { _target = Engine::Handle<Engine::Transform>(target); }
    float TargetHoverHeight = 0.0f;

    void InjectMembers(Engine::DI::Injector& in) override;
    void OnStart() override;

private:
    Engine::Ref<AI::Interfaces::IMotion> _motion;
    Engine::Ref<AI::Interfaces::IGaze> _gaze;
    std::shared_ptr<::WildWeave::SceneVolumeSystem> _sceneVolumeSystem;
    Engine::Handle<Engine::Transform> _target;
};

class LarvopsDash final : public AI::Actions::BaseAction {
public:
    static constexpr float TimeOut = 2.0f;

    LarvopsDash();

    ::Verrin::Entities::Entity Target;
    float TargetHoverHeight = 0.0f;
    Engine::Handle<LarvopsDashScriptableObject> Settings;

    void InjectMembers(Engine::DI::Injector& in) override;
    void OnStart() override;
    void OnUpdate() override;

private:
    Engine::Ref<AI::Interfaces::IMotion> _motion;
    Engine::Ref<AI::Interfaces::IPerception> _perception;
    Engine::Ref<AI::Interfaces::IGaze> _gaze;
    std::shared_ptr<::WildWeave::SceneVolumeSystem> _sceneVolumeSystem;
    bool _hasFinishedGaze = false;
    float _timeBuilt = 0.0f;
};

} // namespace Verrin::WildWeave::Agents::Larvops
