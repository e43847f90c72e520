/*
 * Stands in for an agent's action, perception, motion and gaze, so tests can drive the framework
 * and read back what it did. Action hooks append text to the shared list EngineTesting::Calls(),
 * which keeps the order of hooks across several actions. The motion and the gaze keep their
 * records in public members instead, and nothing here clears those. Answers are fixed or come from
 * public fields, so a test sets them before the code under test asks.
 */
#pragma once
// Test doubles of the agent framework (shared by the creature tests): an action that records its
// hooks ("<name>.<Hook> <status>") and can be told what to do in them, a host for the routines
// StartAction returns, a perception that raises its spotted event on demand, and a motion and a gaze
// that record what they are asked.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/SceneComponent.h"
#include "engine/scene/Transform.h"
#include "engine/testing/EngineFixture.h"
#include "packages/ai/actions/BaseAction.h"
#include "packages/ai/interfaces/IGaze.h"
#include "packages/ai/interfaces/IMotion.h"
#include "packages/ai/interfaces/IPerception.h"

namespace AgentTests {

// The "?" is reached only by a value outside the four named ones, such as one made by a cast.
inline const char* StatusName(Verrin::AI::Actions::ActionStatus status) {
    switch (status) {
    case Verrin::AI::Actions::ActionStatus::Failed: return "Failed";
    case Verrin::AI::Actions::ActionStatus::Success: return "Success";
    case Verrin::AI::Actions::ActionStatus::Running: return "Running";
    case Verrin::AI::Actions::ActionStatus::Paused: return "Paused";
    }
    return "?";
}

// Each hook goes through Hook, so its record carries the status at that moment. Only OnStart and
// OnUpdate can run a test's function; an empty one means the hook is recorded and nothing more.
class RecordingAction : public Verrin::AI::Actions::BaseAction {
public:
    explicit RecordingAction(std::string name) : name(std::move(name)) {}

    void OnStart() override { Hook("OnStart", onStart); }
    void OnUpdate() override { Hook("OnUpdate", onUpdate); }
    void OnEnd() override { Hook("OnEnd", nullptr); }
    void OnInterruption() override { Hook("OnInterruption", nullptr); }
    void OnPause() override { Hook("OnPause", nullptr); }
    void OnResume() override { Hook("OnResume", nullptr); }

    std::string name;
    std::function<void(RecordingAction&)> onStart;
    std::function<void(RecordingAction&)> onUpdate;

private:
    // The record is written before the function runs, which keeps nested hooks in order: an
    // onUpdate that calls Finish(true) gives "A.OnUpdate Running" and then "A.OnEnd Failed".
    void Hook(const char* hook, const std::function<void(RecordingAction&)>& then) {
        EngineTesting::Calls().push_back(name + "." + hook + " " + StatusName(CurrentStatus));
        if (then) then(*this);
    }
};

// Hosts the routines the tests start, as a behaviour-tree task would.
struct RoutineHost : Engine::SceneComponent {};

// Reports no threat at all: the flags are false, the distances 0 and the entities empty. Only Spot
// makes it raise anything.
class TestPerception : public Engine::SceneComponent, public Verrin::AI::Interfaces::IPerception {
public:
    // Accepts any point as floor and returns it unchanged, so tests need no ground.
    bool SampleFloorPos(Engine::Vector3 point, Engine::Vector3& floorPos) override {
        floorPos = point;
        return true;
    }
    bool HasThreat() override { return false; }
    bool HasPreviousThreat() override { return false; }
    float DistanceToThreat() override { return 0.0f; }
    float DistanceToLastThreat() override { return 0.0f; }
    Engine::Vector3 GetEyePos() override { return transform().position(); }
    Engine::Vector3 GetEyeForward() override { return transform().forward(); }
    Verrin::Entities::Entity CurrentThreat() override { return {}; }
    Verrin::Entities::Entity LastThreat() override { return {}; }
    bool CanSeeThreat() override { return false; }
    void OverrideCurrentThreat(Verrin::Entities::Entity) override {}
    Verrin::Entities::Entity GetCurrentOrLastThreat() override { return {}; }
    void AddEnemySpottedHandler(const Verrin::AI::Interfaces::EnemySpottedEventHandler& handler) override { handlers.push_back(handler); }
    // Removes the first equal handler only, so one added twice stays once. The return right after
    // erase matters, since erase invalidates the iterator; an unknown handler changes nothing.
    void RemoveEnemySpottedHandler(const Verrin::AI::Interfaces::EnemySpottedEventHandler& handler) override {
        for (auto it = handlers.begin(); it != handlers.end(); ++it)
            if (*it == handler) {
                handlers.erase(it);
                return;
            }
    }
    // Walks a copy, so a handler may add or remove handlers while it is called. One removed during
    // the call is still called this time, and one added waits for the next.
    void Spot(Verrin::Entities::Entity enemy) {
        for (auto handler : std::vector(handlers)) handler(enemy);
    }
    std::vector<Verrin::AI::Interfaces::EnemySpottedEventHandler> handlers;
};

// Records what the actions ask; arrival and speed are set by the test.
class RecordingMotion : public Engine::SceneComponent, public Verrin::AI::Interfaces::IMotion {
public:
    // The point is recorded even when `accept` is false, so refused requests can be counted too.
    bool MoveToDestination(Engine::Vector3 target) override {
        sent.push_back(target);
        return accept;
    }
    // Records where the target stands at the call and drops the offset; the target must not be
    // null.
    bool MoveToDestination(Engine::Transform* target, Engine::Vector3) override { return MoveToDestination(target->position()); }
    bool HasReachedDestination() override { return reached; }
    bool IsPathPending() override { return false; }
    float DistanceToDestination() override { return 0.0f; }
    void StopMoving() override { ++stops; }
    // Counts as a stop, so `stops` does not tell the two calls apart.
    void ResetTargets() override { StopMoving(); }
    Engine::Vector3 CurrentPosition() override { return transform().position(); }
    // Points along x with the length of `speed`, which keeps it in step with CurrentSpeed.
    Engine::Vector3 CurrentTrajectory() override { return {speed, 0, 0}; }
    float CurrentSpeed() override { return speed; }
    bool IsStuck() override { return false; }

    std::vector<Engine::Vector3> sent;
    bool accept = true, reached = false;
    float speed = 1.0f;
    int stops = 0;
};

// Both forms of gaze land in `looks` as positions, so a followed transform shows only where it was
// when set.
class RecordingGaze : public Engine::SceneComponent, public Verrin::AI::Interfaces::IGaze {
public:
    void SetGazeTarget(Engine::Transform* target) override { looks.push_back(target->position()); }
    void SetGazeTarget(Engine::Vector3 position) override { looks.push_back(position); }
    void ResetGazeTarget() override { ++resets; }
    // Keeps only the duration. The target is not touched, so unlike in SetGazeTarget it may be
    // null.
    void SetGlanceTarget(Engine::Transform*, float duration) override { glances.push_back(duration); }
    void SetGlanceTarget(Engine::Vector3, float duration) override { glances.push_back(duration); }
    bool IsEnabled() const override { return true; }
    std::vector<Engine::Vector3> looks;
    std::vector<float> glances;
    int resets = 0;
};

} // namespace AgentTests
