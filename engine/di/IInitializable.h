#pragma once

namespace Engine::DI {

// A kernel contract, driven for every instance bound to it in a context.
// Run once when its context is initialised, after every binding is installed.
class IInitializable {
public:
    virtual ~IInitializable() = default;
    virtual void Initialize() = 0;
};

} // namespace Engine::DI
