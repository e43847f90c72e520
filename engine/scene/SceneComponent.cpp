/*
 * Turns the component lifecycle steps into the script callbacks and fronts the routine scheduler.
 * Enabling registers the component for frame callbacks before OnEnable; disabling undoes that
 * before OnDisable and ends the routines last. Routine calls are checked here and then passed on
 * to Detail::RoutineScheduler.
 */
#include "engine/scene/SceneComponent.h"

#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneComponentStopNotice.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/detail/Lifecycle.h"
#include "engine/scene/detail/RoutineScheduler.h"

namespace Engine {

namespace {
// Module wiring, set once by the module that plugs in (main thread only, as disabling is).
SceneComponentStopNotice g_stopNotice = nullptr;
} // namespace

void SetSceneComponentStopNotice(SceneComponentStopNotice notice) noexcept { g_stopNotice = notice; }

void SceneComponent::OnComponentAwake() { Awake(); }

void SceneComponent::OnComponentEnable() {
    Detail::Lifecycle::Register(*this);
    OnEnable();
}

void SceneComponent::OnComponentDisable() {
    // The order matters: frame callbacks end first, then the plugged-in module lets go of the
    // component, and only then does OnDisable run, so it may tear down data that module was using.
    // Routines are stopped after OnDisable.
    Detail::Lifecycle::Unregister(*this);
    if (g_stopNotice != nullptr) g_stopNotice(*this);
    Detail::Guarded(this, [this] { OnDisable(); });
    StopAllRoutines();
}

void SceneComponent::OnComponentDestroy() {
    StopAllRoutines();
    OnDestroy();
}

RoutineHandle SceneComponent::StartRoutine(Routine routine) {
    if (routine._state == nullptr) throw ArgumentNullException("routine");
    // Tested before the activity check, so starting a routine twice throws even on a disabled
    // component, while a fresh routine there only logs and yields a null handle.
    if (routine._state->status != Detail::RoutineStatus::NotStarted)
        throw InvalidOperationException("The routine has already been started; a routine runs once.");
    SceneObject& owner = sceneObject();
    if (!enabled() || !owner.activeInHierarchy() || owner.isBeingDestroyed()) {
        Log::Error("Routine couldn't be started because '" + owner.name() +
                       "' is inactive or the component is disabled.",
                   this);
        return {};
    }
    Detail::RoutineScheduler::Start(*this, routine._state);
    // The first step has already run here, so a routine that never waits is over by now; its
    // handle is non-null all the same.
    return RoutineHandle(routine._state);
}

void SceneComponent::StopRoutine(const Routine& routine) {
    // The host is compared so that a component cannot stop a routine that runs on another one.
    if (routine._state != nullptr && routine._state->host.Get() == this) Detail::RoutineScheduler::Stop(*routine._state);
}

void SceneComponent::StopRoutine(const RoutineHandle& handle) {
    if (handle._state != nullptr && handle._state->host.Get() == this) Detail::RoutineScheduler::Stop(*handle._state);
}

void SceneComponent::StopAllRoutines() {
    if (_routineCount == 0) return;
    Detail::RoutineScheduler::StopAll(*this);
}

} // namespace Engine
