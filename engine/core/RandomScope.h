#pragma once
// Saves the global generator's state when made and writes it back when destroyed (or disposed), so
// seeded work inside the scope repeats for the same seed and the rest of the game's sequence goes on
// exactly where it was. Scopes nest when closed in reverse order of opening. Main thread only.
#include <cstdint>

#include "engine/core/Random.h"

namespace Engine {

class RandomScope {
public:
    // Saves the state and leaves the generator as it is.
    RandomScope() noexcept : _saved(Random::state()) {}
    // Saves the state, then re-seeds the generator.
    explicit RandomScope(int32_t seed) noexcept : _saved(Random::state()) { Random::InitState(seed); }
    ~RandomScope() { Dispose(); }
    RandomScope(const RandomScope&) = delete;
    RandomScope& operator=(const RandomScope&) = delete;

    // Restores the saved state; later calls (and the destructor) do nothing.
    void Dispose() noexcept {
        if (_open) {
            _open = false;
            Random::SetState(_saved); // never all zero: it was read from the generator
        }
    }
    bool IsOpen() const noexcept { return _open; }
    const Random::State& savedState() const noexcept { return _saved; }

private:
    Random::State _saved;
    bool _open = true;
};

} // namespace Engine
