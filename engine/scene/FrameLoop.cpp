/*
 * Runs a frame by walking a tree of records depth first. Both Step forms end in
 * FrameRunner::RunFrame, which adopts a waiting tree, advances time, walks the tree, then handles
 * pending scene work and the application's end of frame. The functions share one LoopState,
 * reached through L(), whose inFrame flag refuses nested frames and makes SetLoop hold a new tree
 * back while the old one is being walked.
 */
#include "engine/scene/FrameLoop.h"

#include <cmath>
#include <optional>

#include "engine/core/EngineState.h"
#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/scene/Application.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "engine/scene/detail/Lifecycle.h"
#include "engine/scene/detail/RoutineScheduler.h"
#include "engine/scene/detail/TimeControl.h"

namespace Engine {

namespace {

FrameLoopSystem BuildDefault();

struct LoopState {
    FrameLoopSystem current = BuildDefault();
    std::optional<FrameLoopSystem> next; // set during a frame, used from the next one
    bool inFrame = false;
    // Tells "no frame has run yet" apart from a last reading that happens to be 0.0.
    bool hasLastRealtime = false;
    double lastRealtime = 0.0;
    int32_t physicsSteps = 0;
    Delegate<void(float)> simulate;
    bool simulationEnabled = true;
    CallbackList<void()> stepBegin;
    CallbackList<void()> stepEnd;
    Delegate<void(float)> particles;
};

LoopState& L();

void LogError(const std::exception& e) { Log::Exception(e); }

void RunStarts() { Detail::Lifecycle::RunStarts(); }
void RunFixedUpdate() { Detail::Lifecycle::RunFixedUpdate(); }
void RunUpdate() { Detail::Lifecycle::RunUpdate(); }
void RunLateUpdate() { Detail::Lifecycle::RunLateUpdate(); }
void RunStepBegin() { L().stepBegin.InvokeGuarded(LogError); }
void RunStepEnd() { L().stepEnd.InvokeGuarded(LogError); }
// Switching the simulation off skips only this call: the step's begin and end lists, scripts and
// routines still run.
void RunSimulation() {
    LoopState& l = L();
    if (l.simulationEnabled && l.simulate) l.simulate(Time::fixedDeltaTime());
}
void RunParticles() {
    LoopState& l = L();
    if (l.particles) l.particles(Time::deltaTime());
}
void RunFixedRoutines() { Detail::RoutineScheduler::ResumeFixedUpdate(); }
void RunRoutines() { Detail::RoutineScheduler::ResumeFrame(); }
// Gives the destroy queue the same time source that RunEndOfFrame passes to it, so both work on
// one time line.
double DestroyClock() { return Detail::TimeControl::FrameTime(); }
void RunEndOfFrame() {
    // Routines waiting for the end of the frame resume before the queue is processed, so they run
    // ahead of this frame's queued destruction.
    Detail::RoutineScheduler::ResumeEndOfFrame();
    DestroyQueue::ProcessEndOfFrame(Detail::TimeControl::FrameTime());
}

// The marker's address is the record's identity, so the marker must outlive every tree that refers
// to it. Without a function the delegate stays empty, and the record only groups children or marks
// a place to insert after.
FrameLoopSystem System(const FrameLoopMarker& marker, void (*fn)() = nullptr, std::vector<FrameLoopSystem> children = {}) {
    FrameLoopSystem s;
    s.type = &marker;
    s.subSystems = std::move(children);
    if (fn != nullptr) s.updateDelegate = Action::From(fn);
    return s;
}

FrameLoopSystem BuildDefault() {
    using namespace FrameLoopSteps;
    FrameLoopSystem root;
    root.subSystems = {
        System(FrameStart, nullptr, {System(TimeUpdate), System(ScriptStart, &RunStarts)}),
        System(FixedUpdate, nullptr,
               {System(PhysicsStepBegin, &RunStepBegin), System(FixedUpdateScript, &RunFixedUpdate),
                System(PhysicsSimulation, &RunSimulation), System(FixedUpdateRoutines, &RunFixedRoutines),
                System(PhysicsStepEnd, &RunStepEnd)}),
        System(Update, nullptr, {System(UpdateScript, &RunUpdate), System(UpdateRoutines, &RunRoutines)}),
        System(LateUpdate, nullptr, {System(LateUpdateScript, &RunLateUpdate), System(ParticleSimulation, &RunParticles)}),
        System(FrameEnd, nullptr, {System(Render), System(EndOfFrame, &RunEndOfFrame)}),
    };
    return root;
}

LoopState& L() {
    return EngineState::Get<LoopState>(TeardownRank::Services);
}

// Declared ahead because RunBody and Invoke call each other.
void Invoke(const FrameLoopSystem& system);

// Runs the record's own callback first, then its children in order. Exceptions are caught around
// the callback alone, so the children and the records after this one still get their turn.
void RunBody(const FrameLoopSystem& system) {
    if (system.updateDelegate) {
        try {
            system.updateDelegate();
        } catch (const std::exception& e) {
            Log::Exception(e);
        } catch (...) {
            Log::Exception(std::current_exception());
        }
    }
    for (const FrameLoopSystem& child : system.subSystems) Invoke(child);
}

// The marker decides the repetition, wherever the record sits in the tree. When no physics step is
// due the whole group is skipped, inserted records included.
void Invoke(const FrameLoopSystem& system) {
    if (system.type == &FrameLoopSteps::FixedUpdate) {
        while (Detail::TimeControl::TryBeginFixedStep()) {
            // Counted before the body runs, so callbacks in the first step already read a count of
            // 1.
            ++L().physicsSteps;
            RunBody(system);
            Detail::TimeControl::EndFixedStep();
        }
        return;
    }
    RunBody(system);
}

// Clears the flag even when an exception leaves the frame; left set, it would make every later
// Step throw.
struct FrameScope {
    FrameScope() { L().inFrame = true; }
    ~FrameScope() {
        L().inFrame = false;
        Detail::TimeControl::EndFixedStep();
    }
};

} // namespace

struct Detail::FrameRunner {
    static void RunFrame(double delta);
};

void Detail::FrameRunner::RunFrame(double delta) {
    LoopState& l = L();
    // Both checks come before any change, so a refused call leaves the waiting tree and the step
    // count as they were.
    if (l.inFrame) throw InvalidOperationException("FrameLoop::Step cannot be called from inside a frame.");
    if (!std::isfinite(delta) || delta < 0.0)
        throw ArgumentOutOfRangeException("unscaledDeltaSeconds", "A frame's delta must be a finite number of seconds, 0 or more.");
    DestroyQueue::SetClock(&DestroyClock);
    // The tree is swapped only here, before the walk, so one frame sees a single tree from start
    // to end.
    if (l.next) {
        l.current = std::move(*l.next);
        l.next.reset();
    }
    {
        FrameScope scope;
        l.physicsSteps = 0;
        Detail::TimeControl::BeginFrame(delta);
        Detail::Lifecycle::BeginFrame();
        RunBody(l.current);
        // Runs after the tree but still inside the scope, so a loop set from here waits for the
        // next frame too.
        SceneManager::ProcessPending();
        Application::EndOfFrame();
    }
    l.lastRealtime = Time::realtimeSinceStartupAsDouble();
    l.hasLastRealtime = true;
}

void FrameLoop::Step(float unscaledDeltaSeconds) {
    // Repeats the checks of RunFrame, because the clock is told first and must not advance for a
    // frame that is then refused. Telling it first lets code in the frame read the moved time.
    if (std::isfinite(unscaledDeltaSeconds) && unscaledDeltaSeconds >= 0.0f && !L().inFrame)
        Time::clock().OnFrameStepped(unscaledDeltaSeconds);
    Detail::FrameRunner::RunFrame(unscaledDeltaSeconds);
}

void FrameLoop::Step() {
    LoopState& l = L();
    const double now = Time::realtimeSinceStartupAsDouble();
    // A clock that went backwards counts as no time passed: 9.5 after 10.0 gives 0, where -0.5
    // would make RunFrame throw.
    const double delta = l.hasLastRealtime ? std::max(0.0, now - l.lastRealtime) : 0.0;
    Detail::FrameRunner::RunFrame(delta);
}

bool FrameLoop::isInFrame() noexcept { return L().inFrame; }

// Prefers the waiting tree, so a second edit in the same frame builds on the first instead of
// discarding it.
FrameLoopSystem FrameLoop::GetCurrentLoop() { return L().next ? *L().next : L().current; }

void FrameLoop::SetLoop(FrameLoopSystem loop) {
    // Inside a frame RunBody is iterating over the current tree's vectors, and assigning to that
    // tree would destroy them under it.
    if (L().inFrame)
        L().next = std::move(loop);
    else
        L().current = std::move(loop);
}

FrameLoopSystem FrameLoop::GetDefaultLoop() { return BuildDefault(); }

const char* FrameLoop::MarkerName(const void* type) noexcept {
    using namespace FrameLoopSteps;
    static const FrameLoopMarker* const all[] = {&FrameStart, &TimeUpdate, &ScriptStart, &FixedUpdate,
                                                 &PhysicsStepBegin, &FixedUpdateScript, &PhysicsSimulation,
                                                 &FixedUpdateRoutines, &PhysicsStepEnd, &Update, &UpdateScript,
                                                 &UpdateRoutines, &LateUpdate, &LateUpdateScript, &ParticleSimulation, &FrameEnd, &Render,
                                                 &EndOfFrame};
    // Only addresses are compared and the argument is never dereferenced, so a pointer of another
    // type merely finds no match.
    for (const FrameLoopMarker* m : all)
        if (m == type) return m->name;
    return "";
}

// Keeps the last frame's count between frames; the next frame sets it back to 0.
int32_t FrameLoop::physicsStepsThisFrame() noexcept { return L().physicsSteps; }

void FrameLoop::SetPhysicsSimulation(Delegate<void(float)> simulate) { L().simulate = std::move(simulate); }
bool FrameLoop::simulationEnabled() noexcept { return L().simulationEnabled; }
void FrameLoop::SetSimulationEnabled(bool enabled) noexcept { L().simulationEnabled = enabled; }
CallbackList<void()>& FrameLoop::physicsStepBegin() { return L().stepBegin; }
CallbackList<void()>& FrameLoop::physicsStepEnd() { return L().stepEnd; }
void FrameLoop::SetParticleSimulation(Delegate<void(float)> simulate) { L().particles = std::move(simulate); }

void FrameLoop::Reset() {
    LoopState& l = L();
    l.current = BuildDefault();
    l.next.reset();
    l.inFrame = false;
    l.hasLastRealtime = false;
    l.lastRealtime = 0.0;
    l.physicsSteps = 0;
    l.simulate = nullptr;
    l.simulationEnabled = true;
    // The lists are emptied in place, so references obtained from physicsStepBegin and
    // physicsStepEnd still refer to the live lists.
    l.stepBegin.Clear();
    l.stepEnd.Clear();
    l.particles = nullptr;
    DestroyQueue::SetClock(&DestroyClock);
}

} // namespace Engine
