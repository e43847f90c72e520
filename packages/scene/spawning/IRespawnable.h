#pragma once
// An object carrying this is put back by the spawn manager only while it answers true.
namespace Verrin::Scene {

class IRespawnable {
public:
    virtual ~IRespawnable() = default;
    virtual bool CanRespawn() const = 0;
};

} // namespace Verrin::Scene
