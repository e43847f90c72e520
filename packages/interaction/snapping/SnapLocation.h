#pragma once
// A place in the scene that one object at a time can occupy. Registered with its type while enabled; a
// disabled location is not offered but keeps an occupant it has. The occupant leaves when its grabbable
// is grabbed again (or StopOccupying is called); the location also lets it go when it is destroyed. An
// occupant destroyed without leaving reads as gone: the location is free again.
#include "engine/core/CallbackList.h"
#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneComponent.h"
#include "packages/common/transforms/TransformWrapper.h"
#include "packages/interaction/contracts/AttributeKinds.h"
#include "packages/interaction/contracts/IGrabHandler.h"
#include "packages/interaction/contracts/IGrabbable.h"
#include "packages/interaction/contracts/ISnapLocation.h"
#include "packages/interaction/snapping/SnapLocationTypeSO.h"

namespace Verrin::Interaction::Snapping {

class SnapLocation : public Engine::SceneComponent, public ISnapLocation {
public:
    SnapLocation() : _transform(transform()) {}

    // Editor data.
    SnapLocationTypeSO* SnapLocationType() const noexcept { return _snapLocationType.Get(); }
    void SetSnapLocationType(SnapLocationTypeSO* type);

    void SubscribeStartSnapEvent(const SnapLocationEventHandler& handler) override { StartSnapEvent.Add(handler); }
    void UnsubscribeStartSnapEvent(const SnapLocationEventHandler& handler) override {
        StartSnapEvent.Remove(handler);
    }
    void SubscribeStopSnapEvent(const SnapLocationEventHandler& handler) override { StopSnapEvent.Add(handler); }
    void UnsubscribeStopSnapEvent(const SnapLocationEventHandler& handler) override { StopSnapEvent.Remove(handler); }
    Common::ITransform& Transform() override { return _transform; }
    Attributes::ISnapToLocationAttribute* OccupiedBy() const override { return _occupiedBy.Get(); }
    // False for a location that is taken.
    bool TryStartOccupying(Attributes::ISnapToLocationAttribute& occupiedBy) override;
    // Nothing on a free location.
    void StopOccupying() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    virtual void GrabbableOnStartGrab(Interactables::IGrabbable& grabbable, Handlers::IGrabHandler& grabHandler);

private:
    void OnOccupantGrabbed(Interactables::IGrabbable& grabbable, Handlers::IGrabHandler& grabHandler) {
        GrabbableOnStartGrab(grabbable, grabHandler);
    }
    // Leaves the grabbable watched for the occupant, when it still lives.
    void StopWatching();

    Engine::Handle<SnapLocationTypeSO> _snapLocationType;
    Engine::CallbackList<void(ISnapLocation&, Attributes::ISnapToLocationAttribute&)> StartSnapEvent;
    Engine::CallbackList<void(ISnapLocation&, Attributes::ISnapToLocationAttribute&)> StopSnapEvent;
    Common::TransformWrapper _transform;
    Engine::Ref<Attributes::ISnapToLocationAttribute> _occupiedBy;
    // The grabbable whose grab start is watched, so that it is unsubscribed from even when the occupant
    // no longer names it.
    Engine::Ref<Interactables::IGrabbable> _watched;
};

} // namespace Verrin::Interaction::Snapping
