#pragma once

namespace Engine::DI {

// A kernel contract, driven for every instance bound to it in a context.
// Run once when its context is torn down, in the reverse order of creation.
class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

} // namespace Engine::DI
