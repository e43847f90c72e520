#pragma once
// Passes the engine's trigger-enter reports on its scene object to the listeners added through ColliderEvents.
#include "packages/common/physics/BaseColliderEventListener.h"
#include "packages/common/physics/ITriggerEnterListener.h"

namespace Verrin::Common::ColliderEvents {

class TriggerEnterListener final : public BaseColliderEventListener<ITriggerEnterListener, Engine::Collider&> {
public:
    void OnTriggerEnter(Engine::Collider& param) override { InvokeListeners(param); }

protected:
    void InvokeListener(ITriggerEnterListener* listener, Engine::Collider& param) override {
        listener->OnOtherTriggerEnter(sceneObject(), param);
    }
};

} // namespace Verrin::Common::ColliderEvents
