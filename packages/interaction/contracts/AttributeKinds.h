#pragma once
// The kinds of attribute an interactable may carry; each is looked up under its own kind.
#include "engine/base/Delegate.h"
#include "packages/common/transforms/TransformStruct.h"
#include "packages/interaction/contracts/IAttribute.h"
#include "packages/interaction/contracts/IGrabbable.h"

namespace Verrin::Interaction::GrabOffset {
class GrabOffsetType;
}
namespace Verrin::Interaction::Snapping {
class ISnapLocation;
}

namespace Verrin::Interaction::Attributes {

// Marker: the object is attached to something (reach selection passes it over).
class IAttachedAttribute : public virtual IAttribute<> {};

class IGrabInteractAttribute;
using GrabInteractEventHandler = Engine::Delegate<void(IGrabInteractAttribute& sender)>;

// A second action of a held object, started and stopped by the grab-interact input.
class IGrabInteractAttribute : public virtual IAttribute<Interactables::IGrabbable> {
public:
    virtual void SubscribeStartInteractEvent(const GrabInteractEventHandler& handler) = 0;
    virtual void UnsubscribeStartInteractEvent(const GrabInteractEventHandler& handler) = 0;
    virtual void SubscribeStopInteractEvent(const GrabInteractEventHandler& handler) = 0;
    virtual void UnsubscribeStopInteractEvent(const GrabInteractEventHandler& handler) = 0;
    virtual bool IsInteracting() const = 0;
    virtual bool IsHoldInteraction() const = 0;
    virtual bool TryStartInteract() = 0;
    virtual void StopInteract() = 0;
};

// A prepared pose relative to the holder's grab transform, for one kind of holder, authored at the
// object x scale Scale().
class IGrabOffsetAttribute : public virtual IAttribute<Interactables::IGrabbable> {
public:
    virtual Common::TransformStruct GrabOffset() const = 0;
    virtual GrabOffset::GrabOffsetType* GrabOffsetType() const = 0;
    virtual float Scale() const = 0;
};

// Added to the object's grab priority.
class IGrabPriorityAttribute : public virtual IAttribute<Interactables::IGrabbable> {
public:
    virtual int Priority() const = 0;
};

// A veto of grabs by a given handler.
class IIsGrabbableAttribute : public virtual IAttribute<Interactables::IGrabbable> {
public:
    virtual bool IsGrabbable(Handlers::IGrabHandler& grabHandler) const = 0;
};

// The object snaps into free places of a type when let go near one.
class ISnapToLocationAttribute : public virtual IAttribute<Interactables::IGrabbable> {
public:
    virtual Snapping::ISnapLocation* OccupyingLocation() const = 0;
};

// Marker: a grab of the object is sticky (kept when the grab input is released).
class IStickyAttribute : public virtual IAttribute<Interactables::IGrabbable> {};

} // namespace Verrin::Interaction::Attributes
