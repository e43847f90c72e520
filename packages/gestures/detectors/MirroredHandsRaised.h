#pragma once
// Both hands raised at once: declared for the detector catalogue, never detected.
namespace Verrin::Gestures {

class MirroredHandsRaised {
public:
    bool GetState() const noexcept { return false; }
};

} // namespace Verrin::Gestures
