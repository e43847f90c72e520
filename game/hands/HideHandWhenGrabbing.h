#pragma once
// Hides a controller hand while it grabs (tracked hands stay visible, the fingers show the grip).
// Disabling stops listening but keeps a request already made until the grab ends.
#include <memory>

#include "engine/di/Injector.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "packages/entities/components/InteractionComponents.h"
#include "packages/entities/core/components/EntityComponentEvents.h"
#include "packages/input/actions/InputSource.h"
#include "packages/input/hand-tracking/IHandTrackingInput.h"

namespace WildWeave {

class HideHandWhenGrabbing : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    void InjectMembers(Engine::DI::Injector& in) override;
    void SetHandEntity(Verrin::Entities::Entity entity) { _handEntity = entity; }
    void SetHandTrackingInput(std::shared_ptr<Verrin::Input::IHandTrackingInput> input) {
        _handTrackingInput = std::move(input);
    }
    void SetInputSource(Verrin::Input::InputSource source) { _inputSource = source; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    using Grabbing = Verrin::Entities::Components::Interaction::IsGrabbingComponent;
    void OnAdded(Verrin::Entities::Events::EntityComponentAddedEvent<Grabbing>&);
    void OnRemoved(Verrin::Entities::Events::EntityComponentRemovedEvent<Grabbing>&);

    Verrin::Entities::Entity _handEntity;
    Verrin::Entities::Entity _subscribed;
    std::shared_ptr<Verrin::Input::IHandTrackingInput> _handTrackingInput;
    Verrin::Input::InputSource _inputSource = Verrin::Input::InputSource::None;
};

} // namespace WildWeave
