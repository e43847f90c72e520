#pragma once
// Disabled markers. DisabledComponent<TComponent> on an entity marks its TComponent as disabled;
// DisabledComponent<> marks the whole entity. A marker can itself be disabled by a marker one level up,
// which makes what it marks count as enabled again. Only the reads that ask for the enabled state care;
// the registry stores and returns disabled components like any other.
namespace Verrin::Entities::Components {

template <class TComponent = void>
struct DisabledComponent {};

// Disabled markers nested deeper than this count as absent.
inline constexpr int MaxDisabledNesting = 8;

} // namespace Verrin::Entities::Components
