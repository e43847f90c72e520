#pragma once
// Re-raises the trigger reports the engine gives its scene object (another collider entering, staying
// in, leaving) as callback lists whose callbacks get this component as the sender. A list is raised only
// when it has subscribers; a failing callback is not caught and ends that raising.
#include "engine/core/CallbackList.h"
#include "engine/base/Delegate.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneComponent.h"

namespace Verrin::Common {

class TriggerCollider;

using TriggerColliderEventHandler = Engine::Delegate<void(TriggerCollider& sender, Engine::Collider& other)>;

class TriggerCollider final : public Engine::SceneComponent {
public:
    using Callbacks = Engine::CallbackList<void(TriggerCollider&, Engine::Collider&)>;

    Callbacks EnterEvent;
    Callbacks StayEvent;
    Callbacks ExitEvent;

    void OnTriggerEnter(Engine::Collider& other) override { Raise(EnterEvent, other); }
    void OnTriggerStay(Engine::Collider& other) override { Raise(StayEvent, other); }
    void OnTriggerExit(Engine::Collider& other) override { Raise(ExitEvent, other); }

private:
    void Raise(const Callbacks& list, Engine::Collider& other) {
        if (!list.Empty()) list.Invoke(*this, other);
    }
};

} // namespace Verrin::Common
