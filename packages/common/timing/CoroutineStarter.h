#pragma once
// The one persistent host of routines for code that is not a scene component, and the per-frame event
// that timers and the main-thread dispatcher hang on.
//
// The host is made by a load-time hook after the first scene has loaded (Initialize). Routines started
// before that wait in a queue and start, oldest first, when the host is made. The host survives scene
// loads; if its scene object is destroyed anyway, its routines end with it and the next Start makes a new
// host. Main thread only, except subscribing to OnUpdate, which any thread may do.
#include "engine/core/CallbackList.h"
#include "engine/base/Delegate.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneComponent.h"

namespace Verrin::Common {

class CoroutineStarter final : public Engine::SceneComponent {
public:
    // Before the host exists: queues the routine and returns a null handle. Otherwise starts it on the
    // host (making a new host first if the old one was destroyed). ArgumentNullException for a null
    // routine.
    static Engine::RoutineHandle Start(Engine::Routine routine);
    // Nothing before the host was made, nor once it was destroyed (its routines ended with it). A routine
    // still waiting in the queue is not taken out.
    static void Stop(const Engine::Routine& routine);
    static void Stop(const Engine::RoutineHandle& handle);
    // Runs `method` once after `delay` seconds: pause-free real seconds when `realtime`, else scaled game
    // seconds. Does nothing at all before the host was made; cannot be cancelled. Throws
    // NullReferenceException when the host was destroyed.
    static void Invoke(Engine::Action method, float delay, bool realtime);

    // Raised once per frame by the host, over the subscribers as they were when raising began. Not
    // guarded: an exception ends that frame's raising and reaches the engine's log.
    static Engine::ActionList& OnUpdate();

    // The load-time hook: makes the host and starts the queued routines.
    static void Initialize();

    static bool IsInitialized() noexcept;
    // The host component; null before Initialize and once it was destroyed.
    static CoroutineStarter* Instance() noexcept;

    void Update() override;
};

} // namespace Verrin::Common
