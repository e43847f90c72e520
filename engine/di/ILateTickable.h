#pragma once

namespace Engine::DI {

// A kernel contract, driven for every instance bound to it in a context.
// Run every frame after every tickable of the frame.
class ILateTickable {
public:
    virtual ~ILateTickable() = default;
    virtual void LateTick() = 0;
};

} // namespace Engine::DI
