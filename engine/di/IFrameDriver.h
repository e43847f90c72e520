#pragma once
// What the engine's frame loop calls on a context: the kernel implements it.

namespace Engine::DI {

class IFrameDriver {
public:
    virtual ~IFrameDriver() = default;
    virtual void Initialize() = 0;
    virtual void Tick() = 0;
    virtual void LateTick() = 0;
    virtual void FixedTick() = 0;
    virtual void Dispose() = 0;
};

} // namespace Engine::DI
