#pragma once
// Told by an object pool each time it takes the object holding this component back with callbacks.
namespace Verrin::Common {

class IDespawnable {
public:
    virtual ~IDespawnable() = default;
    virtual void OnDespawned() = 0;

protected:
    IDespawnable() = default;
    IDespawnable(const IDespawnable&) = default;
    IDespawnable& operator=(const IDespawnable&) = default;
};

} // namespace Verrin::Common
