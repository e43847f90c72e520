#pragma once
// Passes the engine's collision-stay reports on its scene object to the listeners added through ColliderEvents.
#include "packages/common/physics/BaseColliderEventListener.h"
#include "packages/common/physics/ICollisionStayListener.h"

namespace Verrin::Common::ColliderEvents {

class CollisionStayListener final : public BaseColliderEventListener<ICollisionStayListener, const Engine::Collision&> {
public:
    void OnCollisionStay(const Engine::Collision& param) override { InvokeListeners(param); }

protected:
    void InvokeListener(ICollisionStayListener* listener, const Engine::Collision& param) override {
        listener->OnOtherCollisionStay(sceneObject(), param);
    }
};

} // namespace Verrin::Common::ColliderEvents
