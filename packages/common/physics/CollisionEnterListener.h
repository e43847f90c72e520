#pragma once
// Passes the engine's collision-enter reports on its scene object to the listeners added through ColliderEvents.
#include "packages/common/physics/BaseColliderEventListener.h"
#include "packages/common/physics/ICollisionEnterListener.h"

namespace Verrin::Common::ColliderEvents {

class CollisionEnterListener final
    : public BaseColliderEventListener<ICollisionEnterListener, const Engine::Collision&> {
public:
    void OnCollisionEnter(const Engine::Collision& param) override { InvokeListeners(param); }

protected:
    void InvokeListener(ICollisionEnterListener* listener, const Engine::Collision& param) override {
        listener->OnOtherCollisionEnter(sceneObject(), param);
    }
};

} // namespace Verrin::Common::ColliderEvents
