#pragma once

namespace Engine::DI {

// A kernel contract, driven for every instance bound to it in a context.
// Run every frame by its context's kernel.
class ITickable {
public:
    virtual ~ITickable() = default;
    virtual void Tick() = 0;
};

} // namespace Engine::DI
