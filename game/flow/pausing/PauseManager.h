#pragma once
// Pauses the game as a whole while any owner asks it to. Requests are keyed by their owner (the menu,
// focus loss, the system's pause, the headset taken off); the game is paused exactly while at least one
// key is held. A request that turns the key set from empty to non-empty (or back) announces the new
// state at once to PauseStateChangedEvent, inside the call, and switches the game at the end of the
// frame (requests made between frames: the end of the next one), in this order: the audio listener's
// pause, the user's input (SetUserInputEvent on no entity), the pause-aware clocks (VerrinTime), the
// physics simulation, the haptics executor, and the pause's own TimeScale (0, or withdrawn on resume).
// Switches asked for in one frame run at its end in the order they were asked for, so a pause and a
// resume in the same frame leave the game running. The switch runs on the routine host: one asked for
// before the host exists waits for it.
//
// Unbalanced requests are harmless: holding a key twice or withdrawing one that is not held returns
// false and changes nothing. A null key is an ArgumentNullException. A listener that throws is logged
// and the others still hear. Main thread only.
#include <memory>
#include <unordered_set>

#include "engine/core/CallbackList.h"
#include "engine/di/Injector.h"
#include "engine/scene/Routine.h"
#include "game/flow/TimeScale.h"
#include "packages/entities/core/ObjectKey.h"
#include "packages/input/haptics/IHapticsExecutor.h"

namespace Verrin::WildWeave {

using PauseStateChangedEventHandler = Engine::Delegate<void(bool isPaused)>;

class PauseManager {
public:
    void InjectMembers(Engine::DI::Injector& in) {
        in(_timeScale);
        in(_hapticsExecutor);
    }

    // True when this call paused the game: false when the key was held already or another key holds
    // the pause.
    bool WantToPause(const Verrin::Entities::ObjectKey& key);
    // True when this call resumed the game: false when the key was not held or other keys still are.
    bool WantToResume(const Verrin::Entities::ObjectKey& key);
    // Whether at least one key is held.
    bool GetState() const noexcept { return !_keys.empty(); }

    void SubscribePauseStateChangedEvent(const PauseStateChangedEventHandler& handler) {
        PauseStateChangedEvent.Add(handler);
    }
    void UnsubscribePauseStateChangedEvent(const PauseStateChangedEventHandler& handler) {
        PauseStateChangedEvent.Remove(handler);
    }

private:
    void Announce(bool isPaused);
    // Carries its own state and services, so it runs whatever becomes of the manager meanwhile.
    static Engine::Routine TogglePause(bool isPaused, std::shared_ptr<TimeScale> timeScale,
                                       std::shared_ptr<Input::IHapticsExecutor> hapticsExecutor);

    std::shared_ptr<TimeScale> _timeScale;
    std::shared_ptr<Input::IHapticsExecutor> _hapticsExecutor;
    Engine::CallbackList<void(bool)> PauseStateChangedEvent;
    std::unordered_set<Verrin::Entities::ObjectKey> _keys;
    bool _isPaused = false;
};

} // namespace Verrin::WildWeave
