#pragma once
// Entity contexts: a small value type that stands for one entity being built, handed through the
// building operations so that calls chain.
#include <concepts>

#include "packages/entities/core/Entity.h"
#include "packages/entities/core/EntityContextOperations.h"

namespace Verrin::Entities {

// A context offers the entity it builds.
template <class TContext>
concept IEntityContext = requires(const TContext& context) {
    { context.Entity() } -> std::convertible_to<::Verrin::Entities::Entity>;
};

// A context type lists through this marker the component types it is meant to take; nothing checks it.
template <class TComponent>
struct IContextSupports {};

// Chains the building operations as members (EntityContextExtensions.h).
struct BasicEntityContext : EntityContextOperations<BasicEntityContext> {
    constexpr BasicEntityContext() noexcept = default;
    constexpr explicit BasicEntityContext(::Verrin::Entities::Entity entity) noexcept : _entity(entity) {}

    constexpr ::Verrin::Entities::Entity Entity() const noexcept { return _entity; }

private:
    ::Verrin::Entities::Entity _entity;
};

} // namespace Verrin::Entities
