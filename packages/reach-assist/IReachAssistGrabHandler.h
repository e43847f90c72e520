#pragma once
// What pulls a selected object into the hand. Not a grab handler itself: it hands the object to one.
namespace Verrin::Interaction::Interactables {
class IGrabbable;
}

namespace Verrin::ReachAssist {

class IReachAssistGrabHandler {
public:
    virtual ~IReachAssistGrabHandler() = default;
    virtual void StartGrab(Interaction::Interactables::IGrabbable& grabbable) = 0;
    virtual void StopGrab() = 0;
};

} // namespace Verrin::ReachAssist
