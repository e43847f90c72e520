#pragma once
// Told by an object pool each time it hands out the object holding this component with callbacks;
// firstSpawn is true on the first such hand-out of that instance.
namespace Verrin::Common {

class ISpawnable {
public:
    virtual ~ISpawnable() = default;
    virtual void OnSpawned(bool firstSpawn) = 0;

protected:
    ISpawnable() = default;
    ISpawnable(const ISpawnable&) = default;
    ISpawnable& operator=(const ISpawnable&) = default;
};

} // namespace Verrin::Common
