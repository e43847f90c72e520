#pragma once
// Passes the engine's collision-exit reports on its scene object to the listeners added through ColliderEvents.
#include "packages/common/physics/BaseColliderEventListener.h"
#include "packages/common/physics/ICollisionExitListener.h"

namespace Verrin::Common::ColliderEvents {

class CollisionExitListener final : public BaseColliderEventListener<ICollisionExitListener, const Engine::Collision&> {
public:
    void OnCollisionExit(const Engine::Collision& param) override { InvokeListeners(param); }

protected:
    void InvokeListener(ICollisionExitListener* listener, const Engine::Collision& param) override {
        listener->OnOtherCollisionExit(sceneObject(), param);
    }
};

} // namespace Verrin::Common::ColliderEvents
