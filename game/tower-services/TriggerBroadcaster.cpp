/*
 * Holds the forwarding shared by the three trigger callbacks, which differ only in the member
 * pointer they pass.
 */
#include "game/tower-services/TriggerBroadcaster.h"

#include <vector>

namespace WildWeave::TowerServices {

void TriggerBroadcaster::Forward(Engine::Collider& other, Message message) {
    Engine::SceneObject* target = _target.Get();
    if (target == nullptr) return;
    // Handles, not pointers or live indices: a receiver's call may destroy components.
    std::vector<Engine::Handle<Engine::Component>> receivers;
    for (std::size_t i = 0; i < target->componentCount(); ++i) {
        Engine::Component& component = target->GetComponentAtIndex(i);
        if (dynamic_cast<ITriggerCasterReceiver*>(&component) != nullptr) receivers.emplace_back(&component);
    }
    const Engine::Handle<Engine::Collider> collider(&other);
    for (const Engine::Handle<Engine::Component>& handle : receivers) {
        Engine::Collider* live = collider.Get();
        if (live == nullptr) return;
        // A destroyed receiver yields null, the cast keeps it null, and the loop moves on.
        if (auto* receiver = dynamic_cast<ITriggerCasterReceiver*>(handle.Get())) (receiver->*message)(*live);
    }
}

} // namespace WildWeave::TowerServices
