#pragma once
// A force push made with both hands at once: declared for the detector catalogue, never detected.
namespace Verrin::Gestures {

class MirroredForcePush {
public:
    bool GetState() const noexcept { return false; }
};

} // namespace Verrin::Gestures
