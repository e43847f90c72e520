#pragma once
// An entity sequence walked by value: MoveNext() advances and answers whether there is a Current().
#include <concepts>

#include "packages/entities/core/Entity.h"

namespace Verrin::Entities {

template <class TEnumerator>
concept IEntityEnumerator = std::copyable<TEnumerator> && requires(TEnumerator e, const TEnumerator c) {
    { e.MoveNext() } -> std::convertible_to<bool>;
    { c.Current() } -> std::convertible_to<Entity>;
};

} // namespace Verrin::Entities
