/*
 * Filters trigger entries by layer and relays the accepted ones to two sets of listeners, one set
 * in code and one stored with the component.
 */
#include "game/dungeon/mechanisms/OnTriggerEnterBroadcaster.h"

#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"

namespace Verrin::WildWeave::TESSERA::Prototypes {

OnTriggerEnterBroadcaster::OnTriggerEnterBroadcaster() {
    static const bool registered = (Engine::ComponentTypes::Register<OnTriggerEnterBroadcaster>(), true);
    (void)registered;
}

// Subscribers are code's own and stay with the original.
OnTriggerEnterBroadcaster::OnTriggerEnterBroadcaster(const OnTriggerEnterBroadcaster& other)
    : Engine::SceneComponent(other), _OnTriggerEnterEvent(other._OnTriggerEnterEvent), _layerMask(other._layerMask) {}

void OnTriggerEnterBroadcaster::OnTriggerEnter(Engine::Collider& other) {
    if (!_layerMask.Contains(other.sceneObject().layer())) return;
    // Code listeners run first and get the collider; the stored calls follow and are given no
    // argument.
    _onTriggerEnter.Invoke(other);
    _OnTriggerEnterEvent.Invoke();
}

} // namespace Verrin::WildWeave::TESSERA::Prototypes
