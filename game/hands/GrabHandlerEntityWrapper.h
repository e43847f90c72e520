#pragma once
// Mirrors a hand's grabs into entity components both ways: the handler's grabs write
// IsGrabbingComponent on the hand and IsGrabbedComponent on the object; other code adding or removing
// those components makes the hand grab or let go, and DisableGrabbingComponent switches the handler off
// while present. The handler's own grab comes back as component events: the wrapper forwards a grab
// only when the handler does not hold that object already and is not inside a grab the wrapper asked
// for, since a handler may let go and grab again when asked for what it holds (the artificial one does).
#include "engine/core/Ref.h"
#include "engine/di/Injector.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "packages/entities/components/InteractionComponents.h"
#include "packages/entities/core/components/EntityComponentEvents.h"
#include "packages/interaction/contracts/IGrabHandler.h"

namespace WildWeave {

class GrabHandlerEntityWrapper : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    GrabHandlerEntityWrapper();
    // Nothing of its own: a copy takes the handler and the entity from its container.
    static void CopyFields(const GrabHandlerEntityWrapper& from, GrabHandlerEntityWrapper& to);

    void InjectMembers(Engine::DI::Injector& in) override {
        in.Optional(_grabHandler);
        in.Optional(_handEntity);
    }
    void SetGrabHandler(Engine::Ref<Verrin::Interaction::Handlers::IGrabHandler> handler) { _grabHandler = handler; }
    void SetHandEntity(Verrin::Entities::Entity entity) { _handEntity = entity; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    using IsGrabbing = Verrin::Entities::Components::Interaction::IsGrabbingComponent;
    using IsGrabbed = Verrin::Entities::Components::Interaction::IsGrabbedComponent;
    using DisableGrabbing = Verrin::Entities::Components::Interaction::DisableGrabbingComponent;
    template <class T>
    using Added = Verrin::Entities::Events::EntityComponentAddedEvent<T>;
    template <class T>
    using Removed = Verrin::Entities::Events::EntityComponentRemovedEvent<T>;
    using IGrabHandler = Verrin::Interaction::Handlers::IGrabHandler;
    using IGrabbable = Verrin::Interaction::Interactables::IGrabbable;

    void OnStartGrab(IGrabHandler& handler, IGrabbable& grabbable);
    void OnStopGrab(IGrabHandler& handler, IGrabbable& grabbable);
    void OnGrabbingAdded(Added<IsGrabbing>& e);
    void OnGrabbingRemoved(Removed<IsGrabbing>& e);
    void OnGrabbedAdded(Added<IsGrabbed>& e, Verrin::Entities::Entity target);
    void OnGrabbedRemoved(Removed<IsGrabbed>& e, Verrin::Entities::Entity target);
    void OnDisableAdded(Added<DisableGrabbing>& e);
    void OnDisableRemoved(Removed<DisableGrabbing>& e);
    void ForwardStartGrab(IGrabbable& grabbable);

    Engine::Ref<IGrabHandler> _grabHandler;
    Verrin::Entities::Entity _handEntity;
    // What OnEnable subscribed to, so that a later injection does not strand a listener.
    Engine::Ref<IGrabHandler> _subscribedHandler;
    Verrin::Entities::Entity _subscribedEntity;
    bool _subscribed = false;
    bool _forwardingGrab = false;
};

} // namespace WildWeave
