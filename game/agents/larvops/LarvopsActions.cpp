/*
 * Picks flight destinations for the wander, chase and dash actions and hands them to the agent's
 * motion and gaze. The sampling functions take wall and floor distances as callables, and the
 * actions pass in ones backed by the scene volume system, which is optional. Each OnStart chooses
 * its point once. Wander and dash then poll in OnUpdate until the motion arrives or a timeout
 * passes, guarded by a flag that says the real destination has been set.
 */
#include "game/agents/larvops/LarvopsActions.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/di/Injector.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Time.h"
#include "packages/common/math/RangeExtensions.h"
#include "packages/common/timing/CoroutineStarter.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"

namespace Verrin::WildWeave::Agents::Larvops {

namespace {
// The axis is vertical, so the vector's height component stays as it was.
Engine::Vector3 TurnAboutUp(Engine::Vector3 v, float degrees) { return Engine::Quaternion::AngleAxis(degrees, Engine::Vector3::up()) * v; }
} // namespace

// Sweeps directions from a random start angle, trying several random points in each, and returns
// the first that is far enough from the walls. The height is the same for each candidate.
Engine::Vector3 SampleWanderPoint(Engine::Vector3 c, Engine::Vector3 e, const WanderSampling& s, const WallDistance& wallDistance,
                                  const FloorDistance& floorDistance) {
    const std::optional<float> below = floorDistance(c);
    // Without a floor reading the floor is taken to be at world height 0, unlike the dash, which
    // uses the agent's own height.
    const float floor = below ? c.y - *below : 0.0f;
    const float height = floor + s.TargetHoverHeight;
    float angle = Engine::Random::Range(0.0f, 360.0f);
    const float turn = Engine::Random::value() > 0.5f ? s.AngleIncrement : -s.AngleIncrement;
    const float limit = angle + 360.0f;
    // A non-positive increment would sweep for ever.
    if (s.AngleIncrement > 0.0f) {
        // fabs lets a sweep in the negative direction end too. Starting at 90 with steps of 45,
        // the limit is 450: upwards it tries 90 to 405, which is 8 directions; downwards it runs
        // on to -405, which is 12, so some repeat.
        while (std::fabs(angle) < limit) {
            const Engine::Vector3 d = TurnAboutUp(e, angle);
            for (int i = 0; i < s.SamplePositionRetries; ++i) {
                const float r1 = Common::GetRandom(s.SampleForwardDistance);
                const Engine::Vector2 u = Engine::Random::insideUnitCircle();
                const float r2 = Common::GetRandom(s.SampleRadius);
                // Only the horizontal part of the direction is used and it is not rescaled, so a
                // tilted eye direction shortens the forward reach.
                const Engine::Vector3 candidate(c.x + d.x * r1 + u.x * r2, height, c.z + d.z * r1 + u.y * r2);
                if (wallDistance(candidate) > s.WallDistanceRequirement) return candidate;
            }
            angle += turn;
        }
    }
    // The fallback when no candidate passed: the horizontal part of the eye direction from the
    // start, taken without a wall test.
    return {c.x + e.x, height, c.z + e.z};
}

// Tests points on a horizontal ring around the agent, one per attempt, starting behind it when the
// offset and first attempt are 0.
std::optional<Engine::Vector3> SampleDashPoint(Engine::Vector3 c, Engine::Vector3 eyeForward, const LarvopsDashScriptableObject& s,
                                               float targetHoverHeight, int firstAttempt, const WallDistance& wallDistance,
                                               const FloorDistance& floorDistance) {
    const int attempts = s.Attempts();
    // Also protects the division by attempts below.
    if (attempts <= 0) return std::nullopt;
    const std::optional<float> below = floorDistance(c);
    const float floor = below ? c.y - *below : c.y;
    const Engine::Vector3 b = -eyeForward;
    for (int i = 0; i < attempts; ++i) {
        // With 4 attempts, a first attempt of 1 and no offset, the angles are 90, 180, 270 and
        // 360. The first attempt changes only the order, since the ring closes after a full turn.
        const float angle = 360.0f / static_cast<float>(attempts) * static_cast<float>(firstAttempt + i) + s.AngleOffset();
        const Engine::Vector3 d = TurnAboutUp(b, angle);
        const Engine::Vector3 candidate(c.x + d.x * s.MoveDistance(), floor + targetHoverHeight, c.z + d.z * s.MoveDistance());
        if (wallDistance(candidate) > s.WallDistanceRequirement()) return candidate;
    }
    return std::nullopt;
}

// Returns a world height above the chased point, raised when a wall is too near.
float ChaseHeight(Engine::Vector3 p, float targetHoverHeight, float currentHeight, const WallDistance& wallDistance) {
    float h = p.y + (targetHoverHeight - LarvopsChase::HeightBelowHover);
    const float near = wallDistance({p.x, h, p.z});
    if (near < LarvopsChase::WallClearance) {
        // Raises by exactly the shortfall: were the clearance 1 and the measured distance 0.4, by
        // 0.6. This helps against a surface below but not against one beside or above, hence the
        // second measurement, which falls back to the current height.
        h += LarvopsChase::WallClearance - near;
        if (wallDistance({p.x, h, p.z}) < LarvopsChase::WallClearance) h = currentHeight;
    }
    return h;
}

WallDistance WallDistanceOf(const std::shared_ptr<::WildWeave::SceneVolumeSystem>& system) {
    // The lambda holds its own shared pointer, so the system lives as long as the function does.
    // Without a system the distance is 0, which fails a wall requirement of 0 or more.
    return [system](Engine::Vector3 point) { return system != nullptr ? system->GetWallDistance(point) : 0.0f; };
}

FloorDistance FloorDistanceOf(const std::shared_ptr<::WildWeave::SceneVolumeSystem>& system) {
    // An empty result means no system or no floor found, which keeps it apart from a real distance
    // of 0.
    return [system](Engine::Vector3 point) -> std::optional<float> {
        float distance = 0.0f;
        if (system != nullptr && system->TryGetFloorDistance(point, distance)) return distance;
        return std::nullopt;
    };
}

// ---- Wander ----

LarvopsWander::LarvopsWander() : _timeBuilt(Engine::Time::time()) {}

void LarvopsWander::InjectMembers(Engine::DI::Injector& in) {
    BaseAction::InjectMembers(in);
    in(_motion);
    in(_gaze);
    in(_perception);
    in.Optional(_sceneVolumeSystem);
}

void LarvopsWander::OnStart() {
    AI::Interfaces::IMotion* motion = _motion.Get();
    AI::Interfaces::IPerception* perception = _perception.Get();
    // The gaze is not required here: without one the wander still flies, only without looking
    // ahead.
    if (motion == nullptr || perception == nullptr) {
        Finish(true);
        return;
    }
    const WanderSampling sampling{SamplePositionRetries, SampleForwardDistance, SampleRadius, AngleIncrement, WallDistanceRequirement,
                                  TargetHoverHeight};
    const Engine::Vector3 origin = motion->CurrentPosition();
    _goal = SampleWanderPoint(origin, perception->GetEyeForward(), sampling, WallDistanceOf(_sceneVolumeSystem),
                              FloorDistanceOf(_sceneVolumeSystem));
    // The look point lies on the line from the agent to the goal, scaled by LookFactor.
    if (AI::Interfaces::IGaze* gaze = _gaze.Get()) gaze->SetGazeTarget(origin + (_goal - origin) * LookFactor);
    // Holds the agent where it is until the delayed call below sends it to the goal.
    motion->MoveToDestination(origin);
    // The delayed call outlives an interrupted wander; it must not steer the next action's flight.
    std::weak_ptr<bool> alive = _alive;
    Common::CoroutineStarter::Invoke(Engine::Action::FromLambda(this,
                                                                [this, alive] {
                                                                    // The expiry test must come first: once the action
                                                                    // is gone, IsRunning() would read a destroyed
                                                                    // object.
                                                                    if (alive.expired() || !IsRunning()) return;
                                                                    _hasFinishedGaze = true;
                                                                    if (AI::Interfaces::IMotion* m = _motion.Get()) m->MoveToDestination(_goal);
                                                                }),
                                     GazeDuration, false);
}

void LarvopsWander::OnUpdate() {
    AI::Interfaces::IMotion* motion = _motion.Get();
    // The flag matters because the hold at the origin can itself count as reached and would end
    // the wander before it set off. The timeout runs from construction, not from OnStart, and
    // works without a motion.
    if ((_hasFinishedGaze && motion != nullptr && motion->HasReachedDestination()) || Engine::Time::time() - _timeBuilt >= TimeOut)
        Finish(false);
}

// ---- Chase ----

void LarvopsChase::InjectMembers(Engine::DI::Injector& in) {
    BaseAction::InjectMembers(in);
    in(_motion);
    in(_gaze);
    in.Optional(_sceneVolumeSystem);
}

void LarvopsChase::OnStart() {
    Engine::Transform* target = _target.Get();
    // Done before the null check, so a missing target is passed on to the gaze as null.
    if (AI::Interfaces::IGaze* gaze = _gaze.Get()) gaze->SetGazeTarget(target);
    AI::Interfaces::IMotion* motion = _motion.Get();
    if (target == nullptr || motion == nullptr) return;
    const Engine::Vector3 p = target->position();
    // Without the dungeon's volumes nothing is near a wall.
    const WallDistance wallDistance = _sceneVolumeSystem != nullptr ? WallDistanceOf(_sceneVolumeSystem)
                                                                    : WallDistance([](Engine::Vector3) { return WallClearance; });
    // The result is a world height. With the target at 2 and a result of 5, the offset passed on
    // is 3.
    const float h = ChaseHeight(p, TargetHoverHeight, motion->CurrentPosition().y, wallDistance);
    // The offset is added to the target's position, so it is the height above the target.
    motion->MoveToDestination(target, Engine::Vector3(0.0f, h - p.y, 0.0f));
}

// ---- Dash ----

LarvopsDash::LarvopsDash() : _timeBuilt(Engine::Time::time()) {}

void LarvopsDash::InjectMembers(Engine::DI::Injector& in) {
    BaseAction::InjectMembers(in);
    in(_motion);
    in(_perception);
    in(_gaze);
    in.Optional(_sceneVolumeSystem);
}

void LarvopsDash::OnStart() {
    AI::Interfaces::IMotion* motion = _motion.Get();
    AI::Interfaces::IPerception* perception = _perception.Get();
    const LarvopsDashScriptableObject* settings = Settings.Get();
    if (motion == nullptr || perception == nullptr || settings == nullptr) {
        Finish(true);
        return;
    }
    // Chooses where on the ring the search begins; each point is still tried once.
    const int first = settings->DashInRandomDirection() ? Engine::Random::Range(0, settings->Attempts()) : 0;
    const std::optional<Engine::Vector3> point = SampleDashPoint(motion->CurrentPosition(), perception->GetEyeForward(), *settings, TargetHoverHeight,
                                                                 first, WallDistanceOf(_sceneVolumeSystem), FloorDistanceOf(_sceneVolumeSystem));
    // A dash needs a target even though the point does not depend on it.
    if (!point || Target.IsNull()) {
        Finish(true);
        return;
    }
    motion->MoveToDestination(motion->CurrentPosition());
    // There is no gaze delay here, so arrival counts from the first update.
    _hasFinishedGaze = true;
    motion->MoveToDestination(*point);
    Engine::Transform* target = nullptr;
    // Runs after the motion has its destination, so a target without a transform costs only the
    // gaze, not the dash.
    if (AI::Interfaces::IGaze* gaze = _gaze.Get(); gaze != nullptr && Verrin::Entities::Components::TryGetTransform(Target, target))
        gaze->SetGazeTarget(target);
}

void LarvopsDash::OnUpdate() {
    AI::Interfaces::IMotion* motion = _motion.Get();
    // As in the wander, the timeout counts from construction, so time spent waiting to start is
    // included.
    if ((_hasFinishedGaze && motion != nullptr && motion->HasReachedDestination()) || Engine::Time::time() - _timeBuilt >= TimeOut)
        Finish(false);
}

} // namespace Verrin::WildWeave::Agents::Larvops
