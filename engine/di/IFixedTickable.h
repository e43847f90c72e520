#pragma once

namespace Engine::DI {

// A kernel contract, driven for every instance bound to it in a context.
// Run on every fixed (physics) step.
class IFixedTickable {
public:
    virtual ~IFixedTickable() = default;
    virtual void FixedTick() = 0;
};

} // namespace Engine::DI
