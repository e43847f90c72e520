/*
 * Runs a grab from start to stop and tracks the handlers that touch the object. TryStartGrab frees
 * the object from its old holder, records the current pose as the offset, lets a fitting
 * grab-offset attribute take its place and then raises the start event. While that attribute stays
 * registered, GrabOffset refreshes the stored pose from it; otherwise the stored pose stands.
 * Holder, touch handlers and attribute are references that read null once their target is gone, so
 * they are fetched again at each use.
 */
#include "packages/interaction/interactables/Grabbable.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "packages/common/transforms/TransformUtil.h"
#include "packages/interaction/attributes/AttributeUtil.h"
#include "packages/interaction/attributes/AttributesExtensions.h"
#include "packages/interaction/attributes/GrabOffsetAttributeExtensions.h"
#include "packages/interaction/contracts/IGrabOffsetGrabHandler.h"
#include "packages/interaction/processors/BaseGrabProcessor.h"
#include "packages/interaction/processors/PhysicsTrackedGrabProcessor.h"

namespace Verrin::Interaction::Interactables {

using Handlers::IGrabHandler;

void Grabbable::Awake() {
    // Asks for the base class, so a processor of another kind on the object also keeps the default
    // one away.
    if (GetComponent<Processors::BaseGrabProcessor<>>() == nullptr)
        sceneObject().AddComponent<Processors::PhysicsTrackedGrabProcessor>();
}

bool Grabbable::TryStartGrab(IGrabHandler& grabHandler) {
    // Asked before the holder is disturbed, so a refused grab leaves the current one alone. A
    // holder that does not let go also ends the attempt with nothing changed; this applies to the
    // same handler grabbing again too.
    if (!Attributes::AttributeUtil::IsGrabbable(*this, grabHandler)) return false;
    if (IGrabHandler* holder = _grabbedBy.Get(); holder != nullptr && !holder->ForceStopGrab()) return false;
    // Set before GrabOffset is called below, which applies the attribute only when there is a
    // holder to mirror it for.
    _grabbedBy = &grabHandler;
    SetGrabOffset(grabHandler);
    // Cleared here because the choice can return early without assigning, which would leave an
    // attribute from before in use.
    _grabOffsetAttribute = nullptr;
    ChooseGrabOffsetAttribute(grabHandler);
    if (Attributes::IGrabOffsetAttribute* attribute = _grabOffsetAttribute.Get()) {
        _grabOffsetScale = attribute->Scale();
        GrabOffset(); // holds the attribute's pose from now on, should the attribute go away
    }
    StartGrabEvent.Invoke(*this, grabHandler);
    return true;
}

void Grabbable::SetGrabOffset(IGrabHandler& grabHandler) {
    const Common::TransformStruct pose = Common::TransformUtil::ToStruct(transform());
    Common::TransformUtil::WorldToLocal(grabHandler.GrabTransform(), pose, _grabOffset, true);
    // For a mirrored handler a position of (0.1, 0, 0.3) is stored as (-0.1, 0, 0.3); the rotation
    // is left as computed.
    if (grabHandler.IsMirrored()) {
        Engine::Vector3 position = _grabOffset.localPosition();
        position.x = -position.x;
        _grabOffset.SetLocalPosition(position);
    }
    _grabOffsetScale = transform().localScale().x;
}

// Picks the attribute with the lowest score. The recorded pose stays in use when the handler has
// no grab-offset type, the object has no such attributes, or none of them matches.
void Grabbable::ChooseGrabOffsetAttribute(IGrabHandler& grabHandler) {
    auto* typed = dynamic_cast<GrabOffset::IGrabOffsetGrabHandler*>(&grabHandler);
    if (typed == nullptr) return;
    const GrabOffset::GrabOffsetType* handlerType = typed->GrabOffsetType();
    if (handlerType == nullptr) return;
    Attributes::AttributeSequence<Attributes::IGrabOffsetAttribute> attributes;
    if (!Attributes::TryGetAttributes(*this, attributes)) return;

    const Engine::Vector3 recordedPosition = _grabOffset.position();
    const Engine::Quaternion recordedRotation = _grabOffset.rotation();
    float bestScore = 0.0f;
    Attributes::IGrabOffsetAttribute* best = nullptr;
    for (Attributes::IGrabOffsetAttribute* attribute : attributes) {
        const float match = handlerType->GetMatchScore(attribute->GrabOffsetType());
        // A negative match rules the attribute out, however close its pose is.
        if (match < 0.0f) continue;
        const Common::TransformStruct candidate = Attributes::GetMirroredGrabOffset(*attribute, grabHandler);
        const float d = Engine::Vector3::Distance(candidate.position(), recordedPosition);
        // A quaternion and its negative are the same rotation, hence the absolute value; the cap
        // at 1 keeps rounding from pushing acos out of its range.
        const float c =
            Engine::Mathf::Min(std::fabs(Engine::Quaternion::Dot(candidate.rotation(), recordedRotation)), 1.0f);
        const float a = c > 0.999999f ? 0.0f : 2.0f * std::acos(c) * 57.29578f;
        // A half turn weighs as much as one unit of distance, and a better match lowers the score.
        // Distance 0.1, an angle of 90 degrees and match 0.5 give 0.1 + 0.5 - 0.5 = 0.1. On a tie
        // the earlier attribute stays.
        const float score = d + a / 180.0f - match;
        if (best == nullptr || score < bestScore) {
            best = attribute;
            bestScore = score;
        }
    }
    _grabOffsetAttribute = best;
}

// Returns the same stored object each time, rewritten in place; a caller that keeps the reference
// sees the attribute's later changes only after another call.
Common::ITransform& Grabbable::GrabOffset() {
    // An attribute taken out of the registry during the grab (destroyed with its component) is not read
    // again; the offset keeps the pose it gave last.
    Attributes::IGrabOffsetAttribute* attribute = _grabOffsetAttribute.Get();
    if (attribute != nullptr && !IsRegistered(*attribute)) {
        _grabOffsetAttribute = nullptr;
        attribute = nullptr;
    }
    IGrabHandler* holder = _grabbedBy.Get();
    if (attribute != nullptr && holder != nullptr) {
        const Common::TransformStruct offset = Attributes::GetMirroredGrabOffset(*attribute, *holder);
        _grabOffset.SetPosition(offset.position());
        _grabOffset.SetRotation(offset.rotation());
        _grabOffset.SetLocalScale(offset.localScale());
    }
    return _grabOffset;
}

bool Grabbable::IsRegistered(const Attributes::IGrabOffsetAttribute& attribute) {
    for (Attributes::IGrabOffsetAttribute* registered : Attributes::GetAttributes<Attributes::IGrabOffsetAttribute>(*this, true))
        if (registered == &attribute) return true;
    return false;
}

void Grabbable::StopGrab(IGrabHandler& grabHandler) {
    // Cleared before the event, so subscribers already see the object as free. The stored offset
    // and its scale keep their last values.
    _grabbedBy = nullptr;
    _grabOffsetAttribute = nullptr;
    StopGrabEvent.Invoke(*this, grabHandler);
}

bool Grabbable::IsTouched() const {
    return std::any_of(_touchHandlers.begin(), _touchHandlers.end(), [](const auto& h) { return h.Get() != nullptr; });
}

std::vector<Handlers::ITouchHandler*> Grabbable::TouchedBy() const {
    std::vector<Handlers::ITouchHandler*> handlers;
    for (const auto& handler : _touchHandlers)
        if (Handlers::ITouchHandler* h = handler.Get()) handlers.push_back(h);
    return handlers;
}

void Grabbable::StartTouch(Handlers::ITouchHandler& touchHandler) {
    // A handler destroyed while touching never stops: it is dropped here.
    std::erase_if(_touchHandlers, [](const auto& h) { return h.Get() == nullptr; });
    // A repeated start from the same handler adds no entry and raises no event.
    for (const auto& handler : _touchHandlers)
        if (handler.Get() == &touchHandler) return;
    _touchHandlers.emplace_back(touchHandler);
    StartTouchEvent.Invoke(*this, touchHandler);
}

void Grabbable::StopTouch(Handlers::ITouchHandler& touchHandler) {
    // Removed before the event, so subscribers no longer see this handler in TouchedBy. A handler
    // that was not touching raises nothing.
    if (std::erase_if(_touchHandlers, [&](const auto& h) { return h.Get() == &touchHandler; }) == 0) return;
    StopTouchEvent.Invoke(*this, touchHandler);
}

void Grabbable::OnDisable() {
    // Only the component's own switch ends a grab, not an inactive object (nor destruction).
    if (IGrabHandler* holder = _grabbedBy.Get(); !enabled() && holder != nullptr) holder->ForceStopGrab();
}

void Grabbable::OnDestroy() {
    // Marks the component destroyed first, so GameObject already answers null when the holder is
    // told to let go.
    BaseInteractableComponent::OnDestroy();
    if (IGrabHandler* holder = _grabbedBy.Get()) holder->ForceStopGrab();
    _touchDestroyedEvent.Invoke(*this);
}

bool ForceStopGrab(IGrabbable& grabbable) {
    IGrabHandler* holder = grabbable.GrabbedBy();
    return holder != nullptr && holder->ForceStopGrab();
}

} // namespace Verrin::Interaction::Interactables
