/*
 * Raises enter and exit events as the chosen entity changes, with _currentGrabbable remembering
 * what was announced last. FixedTick runs the derived class's selection while enabled; that
 * selection can filter candidates with IsSelectable and report its choice to
 * ProcessSelectedGrabbable, which resolves the entity to its grabbable before raising the events.
 * Switching off ends a live selection at once, without waiting for the next step.
 */
#include "packages/reach-assist/ReachAssistTrigger.h"

#include "engine/scene/SceneObject.h"
#include "packages/entities/components/InteractionComponents.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/components/StandardComponents.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"
#include "packages/reach-assist/AttributeUtil.h"

namespace Verrin::ReachAssist {

using Interaction::Interactables::IGrabbable;

void ReachAssistTrigger::SetIsEnabled(bool value) {
    const bool wasEnabled = _isEnabled;
    _isEnabled = value;
    if (wasEnabled && !value && _currentGrabbable) {
        IGrabbable* current = _currentGrabbable.Get();
        // Cleared before the event, so a handler that reads CurrentGrabbable during Exit already
        // gets null.
        _currentGrabbable.Reset();
        ExitEvent.Invoke(current);
    }
}

void ReachAssistTrigger::FixedTick() {
    if (!_isEnabled) return;
    ProcessReachAssistSelection();
}

bool ReachAssistTrigger::IsSelectable(Entities::Entity entity, const Common::PhysicsBody& physicsBody) {
    using namespace Entities::Components;
    if (entity.Has<KinematicComponent>() || entity.Has<IsAttachedComponent>()) return false;
    if (physicsBody.IsNull()) return false;
    Engine::SceneObject* object = physicsBody.gameObject();
    if (object == nullptr) return false;
    auto* grabbable = object->GetComponent<IGrabbable>();
    return grabbable != nullptr && !grabbable->IsGrabbed() && AttributeUtil::IsReachAssistable(*grabbable);
}

void ReachAssistTrigger::ProcessSelectedGrabbable(Entities::Entity entity) {
    if (entity.IsNull()) {
        ExitEvent.Invoke(_currentGrabbable.Get());
        return;
    }
    Engine::SceneObject* object = Entities::Components::GetGameObject(entity);
    IGrabbable* grabbable = object == nullptr ? nullptr : object->GetComponent<IGrabbable>();
    if (grabbable == nullptr) return;
    // At the first selection the stored pointer is null, so Exit goes out with null before Enter;
    // choosing the same grabbable again raises Enter alone.
    if (_currentGrabbable.Get() != grabbable) ExitEvent.Invoke(_currentGrabbable.Get());
    EnterEvent.Invoke(grabbable);
    _currentGrabbable = grabbable;
}

} // namespace Verrin::ReachAssist
