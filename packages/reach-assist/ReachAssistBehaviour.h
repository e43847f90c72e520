#pragma once
// Ties one hand's selection, grab input and pull together. The trigger's enters mark the object
// selected (for the effects); a selection survives the trigger leaving it for a short buffer time;
// pressing grab on a selected object starts the pull, releasing grab stops it. The trigger runs only
// while the hand has no grab candidate, holds nothing and is not pulling. A selected object destroyed
// meanwhile ends the selection: the hand selects nothing until the trigger offers another. Destroying the
// behaviour stops the pull it started, as nothing could release it any more.
#include <memory>

#include "engine/core/Ref.h"
#include "engine/di/Injector.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "packages/entities/core/Entity.h"
#include "packages/input/actions/IInputAction_Boolean.h"
#include "packages/input/actions/InputSource.h"
#include "packages/interaction/contracts/IGrabHandler.h"
#include "packages/interaction/contracts/IGrabbable.h"
#include "packages/reach-assist/IReachAssistGrabHandler.h"
#include "packages/reach-assist/IReachAssistTrigger.h"

namespace Verrin::ReachAssist {

class ReachAssistBehaviour : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    ReachAssistBehaviour();
    // The editor data; the services come from the copy's container.
    static void CopyFields(const ReachAssistBehaviour& from, ReachAssistBehaviour& to);

    void InjectMembers(Engine::DI::Injector& in) override;

    // Editor data; set before the object wakes.
    void SetDeselectBufferTimer(float seconds) { _deselectBufferTimer = seconds; }
    void SetMaxScale(float maxScale) { _maxScale = maxScale; }
    // Normally injected.
    void SetHandEntity(Entities::Entity handEntity) { _handEntity = handEntity; }
    void SetReachAssistTrigger(std::shared_ptr<IReachAssistTrigger> trigger) { _reachAssistTrigger = std::move(trigger); }
    void SetReachAssistGrabHandler(std::shared_ptr<IReachAssistGrabHandler> handler) {
        _reachAssistGrabHandler = std::move(handler);
    }
    void SetGrabHandler(Engine::Ref<Interaction::Handlers::IGrabHandler> grabHandler) {
        _grabHandler = std::move(grabHandler);
    }
    void SetInputSource(Input::InputSource inputSource) { _inputSource = inputSource; }
    void SetGrabAction(std::shared_ptr<Input::IInputAction_Boolean> grabAction) { _grabAction = std::move(grabAction); }

    Interaction::Interactables::IGrabbable* CurrentGrabbable() const { return _currentGrabbable.Get(); }
    bool IsReachAssistGrabbing() const { return _isReachAssistGrabbing; }
    bool IsObjectGrabbed() const { return _isObjectGrabbed; }
    // The running countdown of the deselect buffer.
    float DeselectCountdown() const { return _deselectBufferTimer; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    void OnTriggerEnter(Interaction::Interactables::IGrabbable* grabbable);
    void OnTriggerExit(Interaction::Interactables::IGrabbable* grabbable);
    void OnStartGrab(Interaction::Handlers::IGrabHandler& grabHandler, Interaction::Interactables::IGrabbable& grabbable);
    void OnStopGrab(Interaction::Handlers::IGrabHandler& grabHandler, Interaction::Interactables::IGrabbable& grabbable);
    // Clears the current grabbable and takes back the markers of its selection.
    void Deselect();
    // A current grabbable destroyed meanwhile is deselected.
    void DropDestroyedSelection();
    static bool TryGetEntity(Interaction::Interactables::IGrabbable* grabbable, Entities::Entity& entity);

    float _deselectBufferTimer = 0.5f;
    float _deselectTime = 0.5f;
    float _maxScale = 1.0f;
    Entities::Entity _handEntity;
    std::shared_ptr<IReachAssistTrigger> _reachAssistTrigger;
    std::shared_ptr<IReachAssistGrabHandler> _reachAssistGrabHandler;
    Engine::Ref<Interaction::Handlers::IGrabHandler> _grabHandler;
    Input::InputSource _inputSource = Input::InputSource::None;
    std::shared_ptr<Input::IInputAction_Boolean> _grabAction;

    Engine::Ref<Interaction::Interactables::IGrabbable> _currentGrabbable;
    // The entity the selection markers were put on (Null when none were): they are taken back from it
    // also when its grabbable is gone.
    Entities::Entity _selectedEntity;
    bool _hasGrabCandidate = false;
    bool _isObjectGrabbed = false;
    bool _isReachAssistGrabbing = false;
    bool _deselectBufferActive = false;
    bool _wantToExit = false;
    // The trigger and grab handler subscribed to, so that a later injection does not strand them.
    std::shared_ptr<IReachAssistTrigger> _subscribedTrigger;
    Engine::Ref<Interaction::Handlers::IGrabHandler> _subscribedGrabHandler;
};

} // namespace Verrin::ReachAssist
