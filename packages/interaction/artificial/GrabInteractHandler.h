#pragma once
// One per hand: while the hand holds an object with an enabled grab-interact attribute, the hand's
// grab-interact input starts (press) and stops (release) that attribute's interaction. Letting go of
// the object stops a running interaction; disabling this component does not, but destroying it does, as
// nothing could stop it any more. A grab handler or attribute destroyed meanwhile reads as none.
#include <memory>

#include "engine/core/Ref.h"
#include "engine/di/Injector.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "packages/input/actions/IInputAction_Boolean.h"
#include "packages/input/actions/InputSource.h"
#include "packages/interaction/contracts/AttributeKinds.h"
#include "packages/interaction/contracts/IGrabHandler.h"
#include "packages/interaction/contracts/IGrabbable.h"

namespace Verrin::Interaction::Handlers {

class GrabInteractHandler : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    // The hand's grab handler, the input under InputActions::GrabInteract and the hand's source.
    void InjectMembers(Engine::DI::Injector& in) override;

    // The grab-interact attribute of the held object, or null.
    Attributes::IGrabInteractAttribute* CurrentGrabInteract() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnStartGrab(IGrabHandler& grabHandler, Interactables::IGrabbable& grabbable);
    void OnStopGrab(IGrabHandler& grabHandler, Interactables::IGrabbable& grabbable);
    void OnGrabInteractChanged(Input::IInputAction_Boolean& sender, Input::InputSource fromSource, bool newState);
    void SetCurrent(Attributes::IGrabInteractAttribute* attribute);

    Engine::Ref<IGrabHandler> _grabHandler;
    std::shared_ptr<Input::IInputAction_Boolean> _grabInteractAction;
    Input::InputSource _inputSource = Input::InputSource::None;
    Engine::Ref<Attributes::IGrabInteractAttribute> _currentGrabInteract;
    // What OnEnable subscribed to, so OnDisable leaves the same objects after a new injection.
    Engine::Ref<IGrabHandler> _subscribedHandler;
    std::shared_ptr<Input::IInputAction_Boolean> _subscribedAction;
    Input::InputSource _subscribedSource = Input::InputSource::None;
};

} // namespace Verrin::Interaction::Handlers
