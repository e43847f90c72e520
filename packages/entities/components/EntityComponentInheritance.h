#pragma once
// Component inheritance: once registered, an entity that gets TBaseComponent wants TDerivedComponent
// (a keyed request of WantToAddComponentSystem, one key per pair), and withdraws the wish when it loses
// TBaseComponent. The derived component stays while anything else still wants it. Unregistering stops
// the listening; entities keep what they have. Main thread only.
#include "engine/base/Delegate.h"
#include "engine/core/MainThread.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentEvents.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/core/ObjectKey.h"
#include "packages/entities/components/WantToAddComponentSystem.h"

namespace Verrin::Entities::Components {

class EntityComponentInheritance {
public:
    EntityComponentInheritance() = delete;

    template <class TBaseComponent, class TDerivedComponent>
    class Inheritance {
    public:
        using AddedEvent = Events::EntityComponentAddedEvent<TBaseComponent>;
        using RemovedEvent = Events::EntityComponentRemovedEvent<TBaseComponent>;

        static Engine::Delegate<void(AddedEvent&, Entity)> AddedHandler() {
            return Engine::Delegate<void(AddedEvent&, Entity)>::From(&OnBaseAdded);
        }
        static Engine::Delegate<void(RemovedEvent&, Entity)> RemovedHandler() {
            return Engine::Delegate<void(RemovedEvent&, Entity)>::From(&OnBaseRemoved);
        }

    private:
        static ObjectKey Key() noexcept { return ObjectKey(&_key); }
        static void OnBaseAdded(AddedEvent&, Entity targetEntity) {
            WantToAddComponentSystem<TDerivedComponent>::WantToAdd(targetEntity, Key());
        }
        static void OnBaseRemoved(RemovedEvent&, Entity targetEntity) {
            WantToAddComponentSystem<TDerivedComponent>::WantToRemove(targetEntity, Key());
        }

        // The request key of this pair towards the derived component.
        inline static char _key = 0;
    };

    // After band, order 0, every entity.
    template <class TBaseComponent, class TDerivedComponent>
    static void Register() {
        WW_ASSERT_MAIN_THREAD("EntityComponentInheritance::Register");
        using Pair = Inheritance<TBaseComponent, TDerivedComponent>;
        Events::EntityEvents::SubscribeTo<TBaseComponent>(Pair::AddedHandler(), Pair::RemovedHandler(), 0);
    }

    template <class TBaseComponent, class TDerivedComponent>
    static void Unregister() {
        using Pair = Inheritance<TBaseComponent, TDerivedComponent>;
        Events::EntityEvents::UnsubscribeFrom<TBaseComponent>(Pair::AddedHandler(), Pair::RemovedHandler());
    }
};

} // namespace Verrin::Entities::Components
