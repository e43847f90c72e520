/*
 * Counts pause owners as a set of keys and reacts only when the set fills from empty or empties
 * again. Each such change starts a routine that switches the engine's systems at the end of the
 * frame, then tells the listeners at once. GetState can therefore already be true while clocks and
 * physics still run.
 */
#include "game/flow/pausing/PauseManager.h"

#include <exception>

#include "engine/audio/AudioListener.h"
#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/physics/Physics.h"
#include "game/concepts/events/SetUserInputEvent.h"
#include "packages/common/timing/CoroutineStarter.h"
#include "packages/common/timing/VerrinTime.h"
#include "packages/entities/core/dispatch/EntityEvents.h"

namespace Verrin::WildWeave {

namespace {

void LogListenerError(const std::exception& error) { Engine::Log::Exception(error); }

} // namespace

bool PauseManager::WantToPause(const Entities::ObjectKey& key) {
    WW_ASSERT_MAIN_THREAD("PauseManager::WantToPause");
    if (key.IsNull()) throw Engine::ArgumentNullException("key");
    if (!_keys.insert(key).second) return false;
    if (_isPaused) return false;
    // Set before announcing, so a listener that withdraws the last key from inside the call finds
    // a paused manager and really resumes it.
    _isPaused = true;
    Announce(true);
    return true;
}

bool PauseManager::WantToResume(const Entities::ObjectKey& key) {
    WW_ASSERT_MAIN_THREAD("PauseManager::WantToResume");
    if (key.IsNull()) throw Engine::ArgumentNullException("key");
    if (_keys.erase(key) == 0) return false;
    // With the menu and focus loss both holding, the first withdrawal stops here and the second
    // resumes.
    if (!_keys.empty() || !_isPaused) return false;
    _isPaused = false;
    Announce(false);
    return true;
}

void PauseManager::Announce(bool isPaused) {
    // The switch is asked for before the listeners hear, so that a listener's own request (a resume
    // inside the pause's announcement) is switched after this one.
    Common::CoroutineStarter::Start(TogglePause(isPaused, _timeScale, _hapticsExecutor));
    PauseStateChangedEvent.InvokeGuarded(LogListenerError, isPaused);
}

// Parameters are taken by value because the routine outlives the call that started it.
Engine::Routine PauseManager::TogglePause(bool isPaused, std::shared_ptr<TimeScale> timeScale,
                                          std::shared_ptr<Input::IHapticsExecutor> hapticsExecutor) {
    co_yield Engine::WaitForEndOfFrame{};
    Engine::AudioListener::SetPause(isPaused);
    Entities::Events::EntityEvents::Invoke(::WildWeave::SetUserInputEvent{!isPaused});
    Common::VerrinTime::SetPause(isPaused);
    Engine::Physics::SetAutoSimulation(!isPaused);
    if (hapticsExecutor != nullptr) hapticsExecutor->SetIsPaused(isPaused);
    if (timeScale == nullptr) co_return;
    if (isPaused)
        timeScale->SetScale(0.0f);
    else
        timeScale->Reset();
}

} // namespace Verrin::WildWeave
