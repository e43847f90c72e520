#pragma once
// Forwards the trigger entries of its own object's colliders whose layer is in _layerMask: code hears
// them with the collider (OnTriggerEnterEvent), then the stored calls of _OnTriggerEnterEvent run.
// Other colliders, and exits and stays, are ignored. Main thread only.
#include "engine/core/CallbackList.h"
#include "engine/physics/Collider.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/data/StoredEvent.h"

namespace Verrin::WildWeave::TESSERA::Prototypes {

class OnTriggerEnterBroadcaster : public Engine::SceneComponent {
public:
    OnTriggerEnterBroadcaster();
    OnTriggerEnterBroadcaster(const OnTriggerEnterBroadcaster& other);

    Engine::CallbackList<void(Engine::Collider&)>& OnTriggerEnterEvent() noexcept { return _onTriggerEnter; }

    // Editor data.
    Engine::StoredEvent _OnTriggerEnterEvent;
    Engine::LayerMask _layerMask;

    void OnTriggerEnter(Engine::Collider& other) override;

private:
    Engine::CallbackList<void(Engine::Collider&)> _onTriggerEnter;
};

} // namespace Verrin::WildWeave::TESSERA::Prototypes
