/*
 * Lets a hand select a grabbable through a trigger and pull it in with the grab action. Trigger
 * events set the current grabbable and mark both its entity and the hand's; LateUpdate then starts
 * or stops the pull, runs the deselect delay and switches the trigger on or off. Deselect is the
 * common way back to no selection after an exit, a run-out delay, a change of target, a started
 * pull or a destroyed grabbable. The grab handler's own start and stop events tell LateUpdate
 * whether the hand is full.
 */
#include "packages/reach-assist/ReachAssistBehaviour.h"

#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Time.h"
#include "packages/entities/components/WantToAddComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/components/ScenePresenceComponents.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/interaction/contracts/IGrabHandler.h"
#include "packages/interaction/contracts/InputActions.h"
#include "packages/reach-assist/ReachAssistComponents.h"

namespace Verrin::ReachAssist {

using Interaction::Handlers::GrabEventHandler;
using Interaction::Handlers::IGrabHandler;
using Interaction::Interactables::IGrabbable;

namespace {
void RegisterCopy() {
    // A function-local static is initialised once, so the registration runs for the first instance
    // and is skipped for later ones. The comma expression supplies a value to store.
    static const bool registered =
        (Engine::ComponentTypes::Register<ReachAssistBehaviour>(&ReachAssistBehaviour::CopyFields), true);
    (void)registered;
}
} // namespace

ReachAssistBehaviour::ReachAssistBehaviour() { RegisterCopy(); }

void ReachAssistBehaviour::CopyFields(const ReachAssistBehaviour& from, ReachAssistBehaviour& to) {
    to._deselectBufferTimer = from._deselectBufferTimer;
    to._maxScale = from._maxScale;
}

void ReachAssistBehaviour::InjectMembers(Engine::DI::Injector& in) {
    in(_handEntity);
    in(_reachAssistTrigger);
    in(_reachAssistGrabHandler);
    in(_grabHandler);
    in(_inputSource);
    in(_grabAction, Interaction::InputActions::Grab);
}

void ReachAssistBehaviour::Awake() {
    if (_reachAssistTrigger != nullptr) _reachAssistTrigger->SetIsEnabled(true);
    // Keeps the full delay, because LateUpdate counts _deselectBufferTimer itself down and refills
    // it from here.
    _deselectTime = _deselectBufferTimer;
}

void ReachAssistBehaviour::OnEnable() {
    // Remembers what was subscribed to, so OnDisable unsubscribes from these same objects even if
    // the injected members have changed by then.
    _subscribedTrigger = _reachAssistTrigger;
    _subscribedGrabHandler = _grabHandler;
    if (_subscribedTrigger != nullptr) {
        _subscribedTrigger->SubscribeEnterEvent(
            ReachAssistTriggerEnterEventHandler::From<&ReachAssistBehaviour::OnTriggerEnter>(this));
        _subscribedTrigger->SubscribeExitEvent(
            ReachAssistTriggerExitEventHandler::From<&ReachAssistBehaviour::OnTriggerExit>(this));
    }
    if (IGrabHandler* grabHandler = _subscribedGrabHandler.Get()) {
        grabHandler->SubscribeStartGrabEvent(GrabEventHandler::From<&ReachAssistBehaviour::OnStartGrab>(this));
        grabHandler->SubscribeStopGrabEvent(GrabEventHandler::From<&ReachAssistBehaviour::OnStopGrab>(this));
    }
}

void ReachAssistBehaviour::OnDisable() {
    // No trigger event arrives once the listeners are removed, so the marks on the hand and the
    // object are taken off here.
    if (!_selectedEntity.IsNull()) {
        if (!_handEntity.IsNull()) _handEntity.Remove<HandTriggeringHighlightComponent>();
        _selectedEntity.WantToRemove<ReachAssistSelectedComponent>(this);
        _selectedEntity = Entities::Entity::Null;
    }
    if (_subscribedTrigger != nullptr) {
        _subscribedTrigger->UnsubscribeEnterEvent(
            ReachAssistTriggerEnterEventHandler::From<&ReachAssistBehaviour::OnTriggerEnter>(this));
        _subscribedTrigger->UnsubscribeExitEvent(
            ReachAssistTriggerExitEventHandler::From<&ReachAssistBehaviour::OnTriggerExit>(this));
    }
    // A grab handler destroyed meanwhile has dropped its listeners with itself.
    if (IGrabHandler* grabHandler = _subscribedGrabHandler.Get()) {
        grabHandler->UnsubscribeStartGrabEvent(GrabEventHandler::From<&ReachAssistBehaviour::OnStartGrab>(this));
        grabHandler->UnsubscribeStopGrabEvent(GrabEventHandler::From<&ReachAssistBehaviour::OnStopGrab>(this));
    }
    _subscribedTrigger = nullptr;
    _subscribedGrabHandler.Reset();
}

void ReachAssistBehaviour::OnDestroy() {
    // No LateUpdate will see the button released after this, so a pull still under way is ended
    // now.
    if (_isReachAssistGrabbing && _reachAssistGrabHandler != nullptr) _reachAssistGrabHandler->StopGrab();
    _isReachAssistGrabbing = false;
}

bool ReachAssistBehaviour::TryGetEntity(IGrabbable* grabbable, Entities::Entity& entity) {
    // Set to Null first, so the caller gets a null entity on every failure. A null grabbable fails
    // too, as the cast of null gives null.
    entity = Entities::Entity::Null;
    auto* component = dynamic_cast<Engine::Component*>(grabbable);
    return component != nullptr && Entities::TryGetEntity(*component, entity);
}

void ReachAssistBehaviour::OnTriggerEnter(IGrabbable* grabbable) {
    DropDestroyedSelection();
    Entities::Entity entity;
    // An entity whose scale equals or exceeds _maxScale returns at once, leaving the former
    // selection and a waiting exit as they were. A grabbable without an entity skips this test and
    // still becomes current, but LateUpdate won't pull it.
    if (TryGetEntity(grabbable, entity)) {
        // A missing scale fails here, as any read of a missing component does.
        if (!(entity.Get<Entities::Components::ScaleComponent>().Scale < _maxScale)) return;
        // Enter repeats every physics step while the object stays selected, so the highlight is
        // added just when the hand has none.
        if (!_handEntity.IsNull() && !_handEntity.Has<HandTriggeringHighlightComponent>())
            _handEntity.Add(HandTriggeringHighlightComponent(entity));
        entity.WantToAdd<ReachAssistSelectedComponent>(this);
    }
    // A new Enter calls off an exit that is waiting out its delay.
    _wantToExit = false;
    // A different target replaces the old one without any delay. This must come before the
    // assignments below, since Deselect clears the very fields they set.
    if (IGrabbable* current = _currentGrabbable.Get(); current != nullptr && current != grabbable) {
        _deselectBufferActive = false;
        Deselect();
    }
    _deselectBufferActive = true;
    _currentGrabbable = grabbable;
    _selectedEntity = entity;
}

void ReachAssistBehaviour::OnTriggerExit(IGrabbable*) {
    DropDestroyedSelection();
    // With the buffer active the exit is just noted, and LateUpdate deselects once the delay has
    // run out, unless an Enter comes first.
    if (_deselectBufferActive) {
        _wantToExit = true;
        return;
    }
    Deselect();
}

void ReachAssistBehaviour::Deselect() {
    _currentGrabbable.Reset();
    _wantToExit = false;
    // Works on a copy, so _selectedEntity is already Null when the components are removed.
    const Entities::Entity entity = _selectedEntity;
    _selectedEntity = Entities::Entity::Null;
    if (entity.IsNull()) return;
    if (!_handEntity.IsNull()) _handEntity.Remove<HandTriggeringHighlightComponent>();
    entity.WantToRemove<ReachAssistSelectedComponent>(this);
}

void ReachAssistBehaviour::DropDestroyedSelection() {
    // Assigned but now null means that the grabbable was destroyed, as opposed to none having been
    // selected. The delay is then skipped and refilled for the next selection.
    if (!_currentGrabbable.WasAssigned() || _currentGrabbable.Get() != nullptr) return;
    _deselectBufferActive = false;
    _deselectBufferTimer = _deselectTime;
    Deselect();
}

void ReachAssistBehaviour::LateUpdate() {
    DropDestroyedSelection();
    if (_grabAction != nullptr && _grabAction->GetDown(_inputSource)) {
        IGrabbable* current = _currentGrabbable.Get();
        Entities::Entity entity;
        // The object needs an entity that still carries the selected mark and isn't being
        // reach-assisted already, so a pull isn't started on it twice.
        if (current != nullptr && TryGetEntity(current, entity) && !entity.Has<IsBeingReachAssisted>() &&
            entity.Has<ReachAssistSelectedComponent>()) {
            if (_reachAssistGrabHandler != nullptr) _reachAssistGrabHandler->StartGrab(*current);
            // Set so that releasing the button leads to StopGrab, and so that the trigger stays
            // off during the pull.
            _isReachAssistGrabbing = true;
            _deselectBufferActive = false;
            Deselect();
            _deselectBufferTimer = _deselectTime;
        }
    } else if (_grabAction != nullptr && _grabAction->GetUp(_inputSource) && _isReachAssistGrabbing) {
        if (_reachAssistGrabHandler != nullptr) _reachAssistGrabHandler->StopGrab();
        _isReachAssistGrabbing = false;
    }

    // Counts scaled time, so a pause holds the delay. With a delay of 0.5 s and frames of 0.25 s
    // the timer reads 0.25, 0, then -0.25, and the third frame deselects, as 0 is not yet below 0.
    if (_wantToExit && _deselectBufferActive) _deselectBufferTimer -= Engine::Time::deltaTime();
    if (_deselectBufferTimer < 0.0f && _wantToExit) {
        _deselectBufferActive = false;
        _deselectBufferTimer = _deselectTime;
        Deselect();
    }

    const IGrabHandler* grabHandler = _grabHandler.Get();
    _hasGrabCandidate = grabHandler != nullptr && grabHandler->HasGrabCandidate();
    // The trigger looks for objects just while the hand is free: nothing within ordinary reach,
    // nothing held and no pull under way.
    const bool triggerWanted = !_hasGrabCandidate && !_isObjectGrabbed && !_isReachAssistGrabbing;
    if (_reachAssistTrigger != nullptr && _reachAssistTrigger->IsEnabled() != triggerWanted)
        _reachAssistTrigger->SetIsEnabled(triggerWanted);
}

void ReachAssistBehaviour::OnStartGrab(IGrabHandler&, IGrabbable&) {
    // An ordinary grab takes over from the pull. With the pull's flag cleared, releasing the
    // button later doesn't call StopGrab on the reach-assist handler.
    _isObjectGrabbed = true;
    _isReachAssistGrabbing = false;
}

void ReachAssistBehaviour::OnStopGrab(IGrabHandler&, IGrabbable&) {
    // With both flags down, the next LateUpdate can switch the trigger on again if there is no
    // grab candidate.
    _isObjectGrabbed = false;
    _isReachAssistGrabbing = false;
}

} // namespace Verrin::ReachAssist
