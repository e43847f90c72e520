#pragma once
// Engine-internal: the state behind a Routine and the scheduler that resumes routines.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneComponent.h"

namespace Engine::Detail {

enum class RoutineStatus { NotStarted, Running, Done };
enum class RoutineWait { None, NextFrame, Seconds, Realtime, Until, While, FixedUpdate, EndOfFrame, Routine, Custom };

struct RoutineState {
    std::coroutine_handle<Routine::promise_type> coro;
    RoutineStatus status = RoutineStatus::NotStarted;
    Handle<SceneComponent> host;
    bool executing = false;

    RoutineWait wait = RoutineWait::None;
    int32_t yieldFrame = 0;
    uint64_t ticket = 0;
    double target = 0.0;
    std::function<bool()> predicate;
    CustomYieldInstruction* custom = nullptr;
    std::shared_ptr<CustomYieldInstruction> customOwned;
    std::shared_ptr<RoutineState> child;
    std::vector<std::weak_ptr<RoutineState>> waiters;

    RoutineState() = default;
    RoutineState(const RoutineState&) = delete;
    RoutineState& operator=(const RoutineState&) = delete;
    ~RoutineState();
};

struct RoutineScheduler {
    static void Start(SceneComponent& host, const std::shared_ptr<RoutineState>& state);
    static void Stop(RoutineState& state);
    static void StopAll(SceneComponent& host);
    // Once per frame, after Update.
    static void ResumeFrame();
    // Once per physics step, after the simulation.
    static void ResumeFixedUpdate();
    static void ResumeEndOfFrame();
    static std::size_t RunningCount() noexcept;
    static void Reset();

    // Scaled time of the frame (WaitForSeconds counts it, also inside physics steps).
    static double FrameTime() noexcept;
    static void AdjustHostCount(SceneComponent& host, int delta) noexcept;
};

} // namespace Engine::Detail
