#include "packages/interaction/artificial/GrabInteractHandler.h"

#include "packages/interaction/attributes/AttributesExtensions.h"
#include "packages/interaction/contracts/InputActions.h"

namespace Verrin::Interaction::Handlers {

using Attributes::IGrabInteractAttribute;
using Interactables::IGrabbable;

namespace {
IGrabInteractAttribute* EnabledGrabInteract(IGrabbable& grabbable) {
    IGrabInteractAttribute* attribute = nullptr;
    return Attributes::TryGetAttribute<IGrabInteractAttribute>(grabbable, attribute) ? attribute : nullptr;
}
} // namespace

void GrabInteractHandler::InjectMembers(Engine::DI::Injector& in) {
    in(_grabHandler);
    in(_grabInteractAction, InputActions::GrabInteract);
    in(_inputSource);
}

IGrabInteractAttribute* GrabInteractHandler::CurrentGrabInteract() const { return _currentGrabInteract.Get(); }

void GrabInteractHandler::SetCurrent(IGrabInteractAttribute* attribute) { _currentGrabInteract = attribute; }

void GrabInteractHandler::OnEnable() {
    _subscribedHandler = _grabHandler;
    _subscribedAction = _grabInteractAction;
    _subscribedSource = _inputSource;
    if (IGrabHandler* handler = _subscribedHandler.Get()) {
        handler->SubscribeStartGrabEvent(GrabEventHandler::From<&GrabInteractHandler::OnStartGrab>(this));
        handler->SubscribeStopGrabEvent(GrabEventHandler::From<&GrabInteractHandler::OnStopGrab>(this));
    }
    if (_subscribedAction != nullptr)
        _subscribedAction->AddListenerOnChange(
            Input::BooleanInputChangeHandler::From<&GrabInteractHandler::OnGrabInteractChanged>(this),
            _subscribedSource);
}

void GrabInteractHandler::OnDisable() {
    // A grab handler destroyed meanwhile has dropped its listeners with itself.
    if (IGrabHandler* handler = _subscribedHandler.Get()) {
        handler->UnsubscribeStartGrabEvent(GrabEventHandler::From<&GrabInteractHandler::OnStartGrab>(this));
        handler->UnsubscribeStopGrabEvent(GrabEventHandler::From<&GrabInteractHandler::OnStopGrab>(this));
    }
    if (_subscribedAction != nullptr)
        _subscribedAction->RemoveListenerOnChange(
            Input::BooleanInputChangeHandler::From<&GrabInteractHandler::OnGrabInteractChanged>(this),
            _subscribedSource);
    _subscribedHandler.Reset();
    _subscribedAction.reset();
}

void GrabInteractHandler::OnDestroy() {
    if (IGrabInteractAttribute* current = CurrentGrabInteract(); current != nullptr && current->IsInteracting())
        current->StopInteract();
    SetCurrent(nullptr);
}

void GrabInteractHandler::OnStartGrab(IGrabHandler&, IGrabbable& grabbable) {
    // An object without one leaves the current attribute as it was.
    if (IGrabInteractAttribute* attribute = EnabledGrabInteract(grabbable)) SetCurrent(attribute);
}

void GrabInteractHandler::OnStopGrab(IGrabHandler&, IGrabbable& grabbable) {
    IGrabInteractAttribute* current = CurrentGrabInteract();
    if (current == nullptr || EnabledGrabInteract(grabbable) != current) return;
    if (current->IsInteracting()) current->StopInteract();
    SetCurrent(nullptr);
}

void GrabInteractHandler::OnGrabInteractChanged(Input::IInputAction_Boolean&, Input::InputSource, bool newState) {
    IGrabInteractAttribute* current = CurrentGrabInteract();
    if (current == nullptr) return;
    // On the hands every grab interaction lasts while the input is held.
    if (newState)
        current->TryStartInteract();
    else
        current->StopInteract();
}

} // namespace Verrin::Interaction::Handlers
