#include "packages/interaction/artificial/ArtificialGrabHandler.h"

#include "engine/camera/Camera.h"

namespace Verrin::Interaction::Handlers {

using Interactables::IGrabbable;
using Interactables::IInternalGrabbable;

// Both transforms are the component's own, fixed for its life.
ArtificialGrabHandler::ArtificialGrabHandler() : _transform(transform()), _grabTransform(transform()) {}

void ArtificialGrabHandler::ForceStartGrab(IGrabbable& grabbable) {
    auto* internal = dynamic_cast<IInternalGrabbable*>(&grabbable);
    if (internal == nullptr) return;
    Engine::Ref<IGrabbable> grabbed = &grabbable;
    ForceStopGrab();
    if (!internal->TryStartGrab(*this)) return;
    _grabbed = grabbed;
    StartGrabEvent.Invoke(*this, grabbable);
}

bool ArtificialGrabHandler::ForceStopGrab() {
    IGrabbable* held = _grabbed.Get();
    _grabbed.Reset();
    if (held == nullptr) return false;
    IGrabbable& grabbable = *held;
    if (auto* internal = dynamic_cast<IInternalGrabbable*>(&grabbable)) internal->StopGrab(*this);
    StopGrabEvent.Invoke(*this, grabbable);
    return true;
}

void ArtificialGrabHandler::GetThrowingVelocities(Engine::Vector3& velocity, Engine::Vector3& angularVelocity) {
    velocity = Engine::Vector3::zero();
    angularVelocity = Engine::Vector3::zero();
}

void ArtificialGrabHandler::OnEnable() {
    Engine::Camera::onBeforeRender().Add(Engine::Action::From<&ArtificialGrabHandler::OnBeforeRender>(this));
}

void ArtificialGrabHandler::OnDisable() {
    Engine::Camera::onBeforeRender().Remove(Engine::Action::From<&ArtificialGrabHandler::OnBeforeRender>(this));
    ForceStopGrab();
}

void ArtificialGrabHandler::OnBeforeRender() {
    if (!UpdateEvent.Empty()) UpdateEvent.Invoke(*this, _kinematicMovement, Engine::Vector3::zero());
}

void ArtificialGrabHandler::FixedUpdate() {
    if (!FixedUpdateEvent.Empty()) FixedUpdateEvent.Invoke(*this, _kinematicMovement, Engine::Vector3::zero());
}

} // namespace Verrin::Interaction::Handlers
