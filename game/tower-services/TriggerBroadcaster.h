#pragma once
// Forwards the trigger contacts of its own scene object (another collider entering, staying in, leaving
// one of its triggers) to a target object, as the messages "OnTriggerCasterEnter",
// "OnTriggerCasterStay" and "OnTriggerCasterExit": each goes, with the other collider, to every scene
// component of the target that is an ITriggerCasterReceiver, disabled ones included, as the engine
// delivers its own contact messages. A target without receivers, or none at all, is no error.
//
// The receivers are gathered before the first is called and re-read before each, so a receiver may
// destroy another receiver, the target or the collider: what is gone is skipped, and once the collider
// is gone the message ends. Main thread only.
#include "engine/core/Handle.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneObject.h"
#include "game/tower-services/ITriggerCasterReceiver.h"

namespace WildWeave::TowerServices {

class TriggerBroadcaster : public Engine::SceneComponent {
public:
    // Editor data: the object the contacts go to (null: nowhere).
    void SetTarget(Engine::SceneObject* target) { _target = target; }
    Engine::SceneObject* Target() const { return _target.Get(); }

    void OnTriggerEnter(Engine::Collider& other) override { Forward(other, &ITriggerCasterReceiver::OnTriggerCasterEnter); }
    void OnTriggerStay(Engine::Collider& other) override { Forward(other, &ITriggerCasterReceiver::OnTriggerCasterStay); }
    void OnTriggerExit(Engine::Collider& other) override { Forward(other, &ITriggerCasterReceiver::OnTriggerCasterExit); }

private:
    using Message = void (ITriggerCasterReceiver::*)(Engine::Collider&);
    void Forward(Engine::Collider& other, Message message);

    Engine::Handle<Engine::SceneObject> _target;
};

} // namespace WildWeave::TowerServices
