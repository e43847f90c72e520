#pragma once
// The base of game scripts: a behaviour with the frame callbacks, run in execution order.
//
// Execution order: a class may declare `static constexpr int ExecutionOrder = N;` (default 0). Every
// kind of callback of all components runs sorted by it (lowest first), ties in order of creation.
//
// Lifecycle (while the scene object is active in the hierarchy):
//   Awake        once, when the component is added to an active object or the object first becomes active
//   OnEnable     each time it becomes active and enabled (right after Awake the first time)
//   Start        once, at the start of the first frame after it was first enabled, before any FixedUpdate
//                or Update of that frame; a component enabled during a frame starts in the next one
//   FixedUpdate  once per physics step;  Update, LateUpdate  once per frame
//   OnDisable    each time it stops being active and enabled (also before OnDestroy)
//   OnDestroy    once, when it is destroyed after having been awakened
// Routines started on the component stop when it is disabled or destroyed.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Routine.h"

namespace Engine {

// Defined by the physics layer.
class Collision;
class Collider;
class SceneObject;

class SceneComponent : public Behaviour {
public:
    // A bare scene component is a valid routine host.
    SceneComponent() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    // Particles of a system with collision messages hit a collider: sent to the system's object with the
    // collider's object, and to the collider's object (and its body's) with the system's object.
    virtual void OnParticleCollision(SceneObject& /*other*/) {}
    // A system on this object stopped with the Callback stop action.
    virtual void OnParticleSystemStopped() {}

    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}

    // Sent to the components of an object whose parent changed (and of its descendants), and of an
    // object whose list of children changed.
    virtual void OnTransformParentChanged() {}
    virtual void OnTransformChildrenChanged() {}

    // Starts the routine on this component and runs its first step at once. Returns a null handle (and
    // logs an error) when the component is disabled or its scene object inactive; throws
    // InvalidOperationException for a routine that was already started, ArgumentNullException for null.
    RoutineHandle StartRoutine(Routine routine);
    // Stop a routine running on this component; anything else is ignored.
    void StopRoutine(const Routine& routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();
    // Routines currently running on this component.
    std::size_t runningRoutineCount() const noexcept { return _routineCount; }

    bool started() const noexcept { return _started; }

protected:
    // Copies are fresh: not started, no routines.
    SceneComponent(const SceneComponent& other) : Behaviour(other) {}

    void OnComponentAwake() final;
    void OnComponentEnable() final;
    void OnComponentDisable() final;
    void OnComponentDestroy() final;

private:
    friend struct Detail::Lifecycle;
    friend struct Detail::RoutineScheduler;

    bool _started = false;
    // Bumped on every disable, so that queued frame-callback entries of an earlier enable go stale.
    uint32_t _enableEpoch = 0;
    std::size_t _routineCount = 0;
};

} // namespace Engine
