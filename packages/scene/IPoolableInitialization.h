#pragma once
// A component told once, when a pool makes the instance that holds it, so that it can set itself up
// for every later reuse.
namespace Verrin::Scene {

class IPoolableInitialization {
public:
    virtual ~IPoolableInitialization() = default;
    virtual void Initialize() = 0;

protected:
    IPoolableInitialization() = default;
    IPoolableInitialization(const IPoolableInitialization&) = default;
    IPoolableInitialization& operator=(const IPoolableInitialization&) = default;
};

} // namespace Verrin::Scene
