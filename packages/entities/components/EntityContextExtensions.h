/*
 * Chains changes to one entity by passing a context along: each static function takes the context
 * by value, applies its change through the context's Entity(), and returns that context for the
 * next call. The changes are made as each call runs, with no closing build step, so discarding the
 * returned context undoes nothing. The member forms of EntityContextOperations, defined at the
 * end, forward to the static functions with Self(), so both styles take the same path.
 */
#pragma once
// Building an entity through a context (any IEntityContext): each operation acts on the context's
// entity and returns the context it was given.
//
//   auto context = EntityContextExtensions::WithValue(EntityContextExtensions::With(Entity::Build(), health), body);
//   auto same = Entity::Build().With(health).WithValue(body);   // contexts deriving EntityContextOperations
#include "packages/entities/core/BasicEntityContext.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentsRegistry.h"
#include "packages/entities/core/EntityContextOperations.h"
#include "packages/entities/components/MultiComponentExtensions.h"
#include "packages/entities/core/ObjectKey.h"
#include "packages/entities/components/ValueComponentExtensions.h"

namespace Verrin::Entities::Components {

struct EntityContextExtensions {
    // Add or replace the component.
    template <IEntityContext TContext, class TComponent>
    static TContext With(TContext context, const TComponent& component) {
        // For example, if Build() issued id 2, With(health) stores health under entity 2 and
        // returns the context, and a following WithValue(body) again acts on entity 2.
        context.Entity().AddOrReplace(component);
        return context;
    }
    // Add or replace the key's value of the matching multi-component.
    template <IEntityContext TContext, class TComponent>
    static TContext With(TContext context, Entity key, const TComponent& component) {
        context.Entity().AddOrReplace(key, component);
        return context;
    }
    template <IEntityContext TContext, class TComponent>
    static TContext With(TContext context, const ObjectKey& key, const TComponent& component) {
        context.Entity().AddOrReplace(key, component);
        return context;
    }
    // The constraint takes this overload out of consideration for key types that
    // MultiComponentValueKey rejects, instead of letting them fail inside the body.
    template <IEntityContext TContext, class TKey, class TComponent>
        requires MultiComponentValueKey<TKey>
    static TContext With(TContext context, const TKey& key, const TComponent& component) {
        context.Entity().template AddOrReplace<TKey, TComponent>(key, component);
        return context;
    }
    template <IEntityContext TContext, class TValue>
    static TContext WithValue(TContext context, const TValue& value) {
        context.Entity().AddOrReplaceValue(value);
        return context;
    }
    // The component type comes first because no argument reveals it: the caller writes
    // Without<TComponent>(context) and the context type is deduced.
    template <class TComponent, IEntityContext TContext>
    static TContext Without(TContext context) {
        // The result of Remove is not passed on, so a chain cannot tell from the returned context
        // whether the component was there.
        EntityComponentsRegistry<TComponent>::Remove(context.Entity());
        return context;
    }
    template <class TValue, IEntityContext TContext>
    static TContext WithoutValue(TContext context) {
        // The template keyword is required because the type of context.Entity() depends on
        // TContext; without it the angle bracket would be parsed as a comparison.
        context.Entity().template RemoveValue<TValue>();
        return context;
    }
};

} // namespace Verrin::Entities::Components

namespace Verrin::Entities {

// These bodies stand here rather than with the class because they need EntityContextExtensions; a
// file that calls the member forms has to include this header to get their definitions.
template <class TContext>
template <class TComponent>
TContext EntityContextOperations<TContext>::With(const TComponent& component) const {
    return Components::EntityContextExtensions::With(Self(), component);
}

// The key type is written with its full path so that it names the entity type even where a
// context's Entity() member has the same short name.
template <class TContext>
template <class TComponent>
TContext EntityContextOperations<TContext>::With(::Verrin::Entities::Entity key, const TComponent& component) const {
    return Components::EntityContextExtensions::With(Self(), key, component);
}

template <class TContext>
template <class TComponent>
TContext EntityContextOperations<TContext>::With(const ObjectKey& key, const TComponent& component) const {
    return Components::EntityContextExtensions::With(Self(), key, component);
}

template <class TContext>
template <class TKey, class TComponent>
    requires Components::MultiComponentValueKey<TKey>
TContext EntityContextOperations<TContext>::With(const TKey& key, const TComponent& component) const {
    // Naming all three template arguments selects the value-key overload: the overloads for Entity
    // and ObjectKey keys have only two template parameters and so drop out.
    return Components::EntityContextExtensions::With<TContext, TKey, TComponent>(Self(), key, component);
}

template <class TContext>
template <class TValue>
TContext EntityContextOperations<TContext>::WithValue(const TValue& value) const {
    return Components::EntityContextExtensions::WithValue(Self(), value);
}

template <class TContext>
template <class TComponent>
TContext EntityContextOperations<TContext>::Without() const {
    // Only the component type is named; TContext is deduced from Self().
    return Components::EntityContextExtensions::Without<TComponent>(Self());
}

template <class TContext>
template <class TValue>
TContext EntityContextOperations<TContext>::WithoutValue() const {
    return Components::EntityContextExtensions::WithoutValue<TValue>(Self());
}

} // namespace Verrin::Entities
