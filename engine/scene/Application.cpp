#include "engine/scene/Application.h"

#include "engine/core/EngineState.h"
#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/scene/ApplicationFocus.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/RuntimeInitialize.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/detail/Lifecycle.h"
#include "engine/scene/detail/RoutineScheduler.h"
#include "engine/scene/detail/Templates.h"

#include <exception>

namespace Engine {

namespace {

struct AppState {
    bool booted = false;
    bool quitting = false;
    bool quitSent = false;
    bool focused = true;
    bool paused = false;
};

template <class F>
void Guard(F&& f) noexcept {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Exception(e);
    } catch (...) {
        Log::Exception(std::current_exception());
    }
}

AppState& A() {
    return EngineState::Get<AppState>(TeardownRank::Services);
}

void SendQuit() {
    if (A().quitSent) return;
    A().quitSent = true;
    Detail::Lifecycle::BroadcastQuit();
}

} // namespace

void Application::Boot(const std::string& firstScene) {
    if (A().booted) throw InvalidOperationException("The application has already been booted.");
    if (!SceneManager::IsSceneRegistered(firstScene))
        throw ArgumentException("Scene '" + firstScene + "' is not registered.", "firstScene");
    A().booted = true;
    for (LoadType when : RuntimeInitialize::BootOrder) {
        if (when == LoadType::AfterSceneLoad) SceneManager::LoadScene(firstScene, LoadSceneMode::Single);
        RuntimeInitialize::Run(when);
    }
}

bool Application::isBooted() noexcept { return A().booted; }

void Application::Quit() {
    if (A().quitting) return;
    A().quitting = true;
    if (!FrameLoop::isInFrame()) SendQuit();
}

bool Application::isQuitting() noexcept { return A().quitting; }

bool Application::isFocused() noexcept { return A().focused; }

void Application::SetFocus(bool focused) {
    if (A().focused == focused) return;
    A().focused = focused;
    Detail::Lifecycle::BroadcastFocus(focused);
    ApplicationFocus::focusChanged().InvokeGuarded([](const std::exception& e) { Log::Exception(e); }, focused);
}

bool Application::isPaused() noexcept { return A().paused; }

void Application::SetPause(bool paused) {
    if (A().paused == paused) return;
    A().paused = paused;
    Detail::Lifecycle::BroadcastPause(paused);
}

void Application::EndOfFrame() {
    if (A().quitting) SendQuit();
}

void Application::Shutdown() {
    A().quitting = true;
    SendQuit();
    SceneManager::UnloadAll();
    DestroyQueue::Reset();
}

void Application::Reset() {
    // The frame running holds on to the state it steps.
    if (FrameLoop::isInFrame()) throw InvalidOperationException("Application::Reset cannot be called from inside a frame.");
    // The content ends first as the game ends it, so what it subscribed to on waking lets go of it; a
    // failure there is logged, and what is left is then freed without callbacks while the lists it leaves
    // as it goes still live.
    Guard([] { SceneManager::UnloadAll(); });
    Guard([] { Detail::DestroyTemplates(); });
    Detail::RoutineScheduler::Reset();
    SceneManager::Reset();
    Detail::ResetTemplates();
    Detail::Lifecycle::Reset();
    DestroyQueue::Reset();
    LayerMask::ResetNames();
    // Then every module's state, rank by rank as at the program's end; the next use makes it afresh.
    EngineState::Teardown();
}

} // namespace Engine
