#pragma once
// At most one entity at a time holds a given component type through SetAsSingleton: making a new
// holder takes the component off the previous one. A holder that lost the component by other means
// (removed or disabled) no longer counts. Main thread only.
#include "engine/core/MainThread.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/EntityExceptions.h"

namespace Verrin::Entities::Components {

class SingletonComponent {
public:
    SingletonComponent() = delete;

    template <class TComponent>
    struct Registry {
        // The entity last made the holder.
        inline static ::Verrin::Entities::Entity Entity{};
    };

    template <class TComponent>
    static void SetAsSingleton(Entity entity, const TComponent& component = TComponent{}) {
        WW_ASSERT_MAIN_THREAD("SingletonComponent::SetAsSingleton");
        // Checked before the old holder loses the component, so a bad call leaves everything as it was.
        if (entity.IsNull()) throw NullEntityException("Cannot get or add component on a null entity.");
        const TComponent value = component;  // may be the old holder's component
        Entity& holder = Registry<TComponent>::Entity;
        if (!holder.IsNull() && holder != entity) {
            const Entity previous = holder;
            holder = Entity::Null;
            previous.Remove<TComponent>();
        }
        entity.Set(value);
        Registry<TComponent>::Entity = entity;
    }

    // The holder while it has the component enabled, else Null.
    template <class TComponent>
    static Entity GetEntityWith() {
        WW_ASSERT_MAIN_THREAD("SingletonComponent::GetEntityWith");
        const Entity holder = Registry<TComponent>::Entity;
        return !holder.IsNull() && holder.Has<TComponent>() ? holder : Entity::Null;
    }

    template <class TComponent>
    static bool TryGetEntityWith(Entity& entity) {
        WW_ASSERT_MAIN_THREAD("SingletonComponent::TryGetEntityWith");
        entity = GetEntityWith<TComponent>();
        return !entity.IsNull();
    }

    template <class TComponent>
    static bool TryGet(TComponent& component) {
        WW_ASSERT_MAIN_THREAD("SingletonComponent::TryGet");
        const Entity holder = GetEntityWith<TComponent>();
        if (holder.IsNull()) {
            component = TComponent{};
            return false;
        }
        component = holder.Get<TComponent>();
        return true;
    }
};

} // namespace Verrin::Entities::Components
