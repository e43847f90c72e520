#pragma once
// A stretch of seeded generation: New(seed) runs the engine's global generator from that seed, and
// Dispose (or leaving the scope) puts the generator back exactly where it was, so the same seed gives
// the same results without disturbing the rest of the game's randomness. Scopes nest when closed in
// reverse order of opening; closing one twice does nothing the second time. Main thread only.
//
//     auto scope = RandomScope::New(seed);
//     ... seeded work ...
//     scope.Dispose(); // or let it go out of scope
#include <cstdint>

#include "engine/core/RandomScope.h"

namespace Verrin::Common {

class RandomScope {
public:
    // Saves the generator's state and leaves the generator as it is.
    [[nodiscard]] static RandomScope New() noexcept { return RandomScope(); }
    // Saves the generator's state, then re-seeds it.
    [[nodiscard]] static RandomScope New(int32_t seed) noexcept { return RandomScope(seed); }

    void Dispose() noexcept { _scope.Dispose(); }
    bool IsOpen() const noexcept { return _scope.IsOpen(); }

private:
    RandomScope() noexcept = default;
    explicit RandomScope(int32_t seed) noexcept : _scope(seed) {}

    Engine::RandomScope _scope;
};

} // namespace Verrin::Common
