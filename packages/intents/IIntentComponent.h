#pragma once
// The contract of an intent component: a plain entity component (a value type with a default) that
// names its full type name, appends its values to the grammar hash when a template names it, and reads
// and writes itself as JSON (the stored phrase graph keeps the components its markers set).
//
//   struct NumberComponent {
//       static constexpr std::string_view FullTypeName = "Verrin.Intents.NumberComponent";
//       double Value = 0;
//       void AppendHash(Engine::Hash128& hash) const { hash.Append(Value); }
//   };
//   plus to_json / from_json found by argument-dependent lookup.
#include <concepts>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/text/Hash128.h"
#include "packages/entities/core/components/IEntityComponent.h"

namespace Verrin::Intents {

template <class T>
concept IIntentComponent = Entities::Components::IEntityComponent<T> && requires(const T& component, Engine::Hash128& hash,
                                                                                 nlohmann::json& json) {
    { T::FullTypeName } -> std::convertible_to<std::string_view>;
    component.AppendHash(hash);
    json = component;
    json.get<T>();
};

} // namespace Verrin::Intents
