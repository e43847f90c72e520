#pragma once
// Passes the engine's trigger-exit reports on its scene object to the listeners added through ColliderEvents.
#include "packages/common/physics/BaseColliderEventListener.h"
#include "packages/common/physics/ITriggerExitListener.h"

namespace Verrin::Common::ColliderEvents {

class TriggerExitListener final : public BaseColliderEventListener<ITriggerExitListener, Engine::Collider&> {
public:
    void OnTriggerExit(Engine::Collider& param) override { InvokeListeners(param); }

protected:
    void InvokeListener(ITriggerExitListener* listener, Engine::Collider& param) override {
        listener->OnOtherTriggerExit(sceneObject(), param);
    }
};

} // namespace Verrin::Common::ColliderEvents
