#pragma once
// Keeps HandIsBeingUsedComponent on the hand entity while its grab handler holds something. Disabling
// stops listening but keeps a request already made until the next stop-grab withdraws it. A grab handler
// destroyed first is not asked to let go of the listener.
#include <memory>

#include "engine/core/Ref.h"
#include "engine/di/Injector.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "packages/entities/core/Entity.h"
#include "packages/interaction/contracts/IGrabHandler.h"

namespace WildWeave {

class HandEntityGrabManager : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    void InjectMembers(Engine::DI::Injector& in) override {
        in.Optional(_handEntity);
        in.Optional(_grabHandler);
    }
    void SetHandEntity(Verrin::Entities::Entity entity) { _handEntity = entity; }
    void SetGrabHandler(const std::shared_ptr<Verrin::Interaction::Handlers::IGrabHandler>& handler) {
        _grabHandler = handler;
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnStartGrab(Verrin::Interaction::Handlers::IGrabHandler&, Verrin::Interaction::Interactables::IGrabbable&);
    void OnStopGrab(Verrin::Interaction::Handlers::IGrabHandler&, Verrin::Interaction::Interactables::IGrabbable&);

    Verrin::Entities::Entity _handEntity;
    Engine::Ref<Verrin::Interaction::Handlers::IGrabHandler> _grabHandler;
    Engine::Ref<Verrin::Interaction::Handlers::IGrabHandler> _subscribed;
};

} // namespace WildWeave
