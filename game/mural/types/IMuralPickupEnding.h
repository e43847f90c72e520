#pragma once
// What a mural piece tells the end room it lies in: that it was picked up, and that it has dissolved.
// Implemented by the end room's ending (game/mural's MuralPickupEndingSetup).
namespace Verrin::WildWeave {

class IMuralPickupEnding {
public:
    virtual ~IMuralPickupEnding() = default;
    virtual void InvokePickupEvent() = 0;
    virtual void InvokeDissolveEvent() = 0;
};

} // namespace Verrin::WildWeave
