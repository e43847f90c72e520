#pragma once
// Three callback lists that run from two systems inserted into the engine's frame loop by the load-time
// hook OnInitialize:
//   FixedUpdate     right after the engine's fixed-step script callbacks, once per physics step
//   Update          right after the engine's per-frame script callbacks, once per frame
//   NonFixedUpdate  in that second system, in frames without a physics step, and at least
//                   MinimumUpdateRate times per second of unscaled time when every frame has one
// A listener that throws is logged and the rest still run. A listener must not subscribe to or
// unsubscribe from the list being run: that run then stops with a logged error. The lists are kept in
// the engine's state: releasing it empties them. Main thread only.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/base/Delegate.h"

namespace Verrin::Common {

class CustomPhysicsUpdate {
public:
    CustomPhysicsUpdate() = delete;

    static constexpr float MinimumUpdateRate = 8.0f;

    // A list of callbacks; the same callback may be in it more than once and each entry runs.
    class Listeners {
    public:
        Listeners() { _listeners.reserve(128); }
        Listeners(const Listeners&) = delete;
        Listeners& operator=(const Listeners&) = delete;

        void Add(const Engine::Action& callback);
        // Removes the first equal entry; nothing when there is none.
        void Remove(const Engine::Action& callback);
        Listeners& operator+=(const Engine::Action& callback) {
            Add(callback);
            return *this;
        }
        Listeners& operator-=(const Engine::Action& callback) {
            Remove(callback);
            return *this;
        }
        std::size_t Count() const noexcept { return _listeners.size(); }

    private:
        friend class CustomPhysicsUpdate;
        void Run();
        std::vector<Engine::Action> _listeners;
        uint64_t _version = 0;
    };

    static Listeners& NonFixedUpdate();
    static Listeners& FixedUpdate();
    static Listeners& Update();

    // The load-time hook: inserts the two systems into the engine's frame loop. A step that is not in
    // the loop leaves its system out.
    static void OnInitialize();

private:
    static void OnFixedUpdateHook();
    static void OnUpdateHook();
};

} // namespace Verrin::Common
