#pragma once
// A component that shows user frames: a viewer of frames (a recording, a live history) calls
// UpdateFrame once per frame it shows, after the container has initialised the component. Nothing in
// the game calls it. Main thread only.
#include "packages/gestures/UserFrame.h"

namespace Verrin::Gestures {

class IUserFrameTickable {
public:
    virtual ~IUserFrameTickable() = default;
    virtual void UpdateFrame(const UserFrame& frame) = 0;

protected:
    IUserFrameTickable() = default;
    IUserFrameTickable(const IUserFrameTickable&) = default;
    IUserFrameTickable& operator=(const IUserFrameTickable&) = default;
};

} // namespace Verrin::Gestures
