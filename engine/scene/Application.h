#pragma once
// The application: booting, focus, pause and quitting.
//
// Boot(firstScene) runs the load-time hooks up to BeforeSceneLoad, loads the first scene, then runs the
// AfterSceneLoad hooks. Quit() sets isQuitting and asks the runner to stop; OnApplicationQuit goes to the
// enabled scene components at the end of the current frame (at once outside a frame), once.
#include <string>

namespace Engine {

namespace Detail {
struct FrameRunner;
}

class Application {
public:
    // Throws InvalidOperationException when already booted; ArgumentException when the scene is not
    // registered.
    static void Boot(const std::string& firstScene);
    static bool isBooted() noexcept;

    static void Quit();
    static bool isQuitting() noexcept;

    static bool isFocused() noexcept;
    // A change sends OnApplicationFocus to the enabled scene components, in execution order.
    static void SetFocus(bool focused);
    static bool isPaused() noexcept;
    // A change sends OnApplicationPause to the enabled scene components, in execution order.
    static void SetPause(bool paused);

    // The end of the run: sends OnApplicationQuit if it was not sent yet, then unloads every scene.
    static void Shutdown();

    // Drops all engine state: first every scene is unloaded and every template destroyed as the game does
    // it, callbacks included (a callback that throws is logged and the reset goes on), so listeners the
    // objects subscribed let go; then what is left is freed without callbacks (scenes, templates,
    // routines, the destroy queue, the layer names), then every state of EngineState, rank by rank as
    // at the program's end (game lists, runtime, physics, services: time, the frame loop, load-time hooks
    // ...); the next use of each makes it afresh. Type information (component types, type registries) is
    // not state and stays. Tests call it between cases that share a process. InvalidOperationException
    // from inside a frame.
    static void Reset();

private:
    friend struct Detail::FrameRunner;
    static void EndOfFrame();
};

} // namespace Engine
