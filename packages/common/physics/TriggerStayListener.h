#pragma once
// Passes the engine's trigger-stay reports on its scene object to the listeners added through ColliderEvents.
#include "packages/common/physics/BaseColliderEventListener.h"
#include "packages/common/physics/ITriggerStayListener.h"

namespace Verrin::Common::ColliderEvents {

class TriggerStayListener final : public BaseColliderEventListener<ITriggerStayListener, Engine::Collider&> {
public:
    void OnTriggerStay(Engine::Collider& param) override { InvokeListeners(param); }

protected:
    void InvokeListener(ITriggerStayListener* listener, Engine::Collider& param) override {
        listener->OnOtherTriggerStay(sceneObject(), param);
    }
};

} // namespace Verrin::Common::ColliderEvents
