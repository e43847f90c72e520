#pragma once
// The frame loop: one Step per frame runs a tree of systems in order. The default tree:
//
//   FrameStart     TimeUpdate (no callback: time advances before the tree runs), ScriptStart
//   FixedUpdate    run once per physics step:
//                    PhysicsStepBegin, FixedUpdateScript, PhysicsSimulation, FixedUpdateRoutines
//                    (WaitForFixedUpdate), PhysicsStepEnd
//   Update         UpdateScript, UpdateRoutines (routines resume once per frame, after Update)
//   LateUpdate     LateUpdateScript, ParticleSimulation (empty until particles plug in)
//   FrameEnd       Render (empty until rendering plugs in), EndOfFrame (WaitForEndOfFrame, then the
//                  destroy queue)
//
// Each record has a type marker (the address of one of the FrameLoopSteps constants, or null for records
// inserted by game code), children and a callback. GetCurrentLoop returns a copy that may be edited and
// handed back with SetLoop; a record inserted into the FixedUpdate group runs once per physics step.
// An exception escaping a callback is logged and the frame goes on.
#include <cstdint>
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/base/Delegate.h"

namespace Engine {

struct FrameLoopMarker {
    const char* name;
};

namespace FrameLoopSteps {
inline constexpr FrameLoopMarker FrameStart{"FrameStart"};
inline constexpr FrameLoopMarker TimeUpdate{"FrameStart.TimeUpdate"};
inline constexpr FrameLoopMarker ScriptStart{"FrameStart.ScriptStart"};
inline constexpr FrameLoopMarker FixedUpdate{"FixedUpdate"};
inline constexpr FrameLoopMarker PhysicsStepBegin{"FixedUpdate.PhysicsStepBegin"};
inline constexpr FrameLoopMarker FixedUpdateScript{"FixedUpdate.Scripts"};
inline constexpr FrameLoopMarker PhysicsSimulation{"FixedUpdate.PhysicsSimulation"};
inline constexpr FrameLoopMarker FixedUpdateRoutines{"FixedUpdate.Routines"};
inline constexpr FrameLoopMarker PhysicsStepEnd{"FixedUpdate.PhysicsStepEnd"};
inline constexpr FrameLoopMarker Update{"Update"};
inline constexpr FrameLoopMarker UpdateScript{"Update.Scripts"};
inline constexpr FrameLoopMarker UpdateRoutines{"Update.Routines"};
inline constexpr FrameLoopMarker LateUpdate{"LateUpdate"};
inline constexpr FrameLoopMarker LateUpdateScript{"LateUpdate.Scripts"};
inline constexpr FrameLoopMarker ParticleSimulation{"LateUpdate.ParticleSimulation"};
inline constexpr FrameLoopMarker FrameEnd{"FrameEnd"};
inline constexpr FrameLoopMarker Render{"FrameEnd.Render"};
inline constexpr FrameLoopMarker EndOfFrame{"FrameEnd.EndOfFrame"};
} // namespace FrameLoopSteps

struct FrameLoopSystem {
    const void* type = nullptr;
    std::vector<FrameLoopSystem> subSystems;
    Action updateDelegate;
};

class FrameLoop {
public:
    // Runs one frame whose real (unscaled) delta is `unscaledDeltaSeconds`; the clock is told the delta.
    // Throws InvalidOperationException when called from inside a frame, ArgumentOutOfRangeException for
    // a negative or non-finite delta.
    static void Step(float unscaledDeltaSeconds);
    // Runs one frame whose delta is the clock's real time since the previous frame (0 for the first).
    static void Step();
    static bool isInFrame() noexcept;

    static FrameLoopSystem GetCurrentLoop();
    static void SetLoop(FrameLoopSystem loop);
    static FrameLoopSystem GetDefaultLoop();
    // The constant's name for a marker of FrameLoopSteps; "" for null or unknown markers.
    static const char* MarkerName(const void* type) noexcept;

    // Physics steps run in the current frame so far (all of them once the FixedUpdate group is done).
    static int32_t physicsStepsThisFrame() noexcept;

    // Physics plugs in here: the simulation runs once per physics step with the step length, while the
    // simulation is enabled; the begin and end lists run at the start and end of every physics step.
    static void SetPhysicsSimulation(Delegate<void(float)> simulate);
    static bool simulationEnabled() noexcept;
    static void SetSimulationEnabled(bool enabled) noexcept;
    static CallbackList<void()>& physicsStepBegin();
    static CallbackList<void()>& physicsStepEnd();
    // Particles plug in here: once per frame after the late scripts, with the frame's scaled delta.
    static void SetParticleSimulation(Delegate<void(float)> simulate);

    // Back to the default loop, no physics, nothing pending. For tests and Application::Reset.
    static void Reset();
};

} // namespace Engine
