#pragma once
// Turning the player's rig about the head.
namespace Verrin::Locomotion {

class IPlaySpaceRotation {
public:
    virtual ~IPlaySpaceRotation() = default;

    // Gates the snap steps (buttons, RotateLeft/Right, Rotate); smooth turning ignores it.
    virtual bool IsEnabled() const = 0;
    virtual void SetIsEnabled(bool value) = 0;
    // True in a frame that turned the rig.
    virtual bool IsRotating() const = 0;
    // The user root's world rotation back to identity; the angles stay.
    virtual void ResetRotation() = 0;
    virtual void RotateRight() = 0;
    virtual void RotateLeft() = 0;
    // Degrees; positive turns right.
    virtual void Rotate(float angle) = 0;
};

} // namespace Verrin::Locomotion
