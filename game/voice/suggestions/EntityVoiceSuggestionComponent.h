#pragma once
// How many suggestions an entity should show: a counter (Increment and Decrement on the entity) that
// the generator follows. Removing it first announces a count of 0 at once, so the entity's suggestions
// are trimmed to none before the component goes.
#include <cstdint>

#include "packages/entities/core/Entity.h"
#include "packages/entities/events/EntityComponentChangedEventExtensions.h"

namespace Verrin::WildWeave::Voice {

struct EntityVoiceSuggestionComponent {
    static const EntityVoiceSuggestionComponent Default;

    int32_t Count() const noexcept { return _count; }
    void SetCount(int32_t count) noexcept { _count = count; }

    void Dispose(::Verrin::Entities::Entity entity) {
        _count = 0;
        entity.ComponentChangedEvent(*this).InvokeImmediately();
    }

    int32_t _count = 0;
};

inline const EntityVoiceSuggestionComponent EntityVoiceSuggestionComponent::Default{1};

} // namespace Verrin::WildWeave::Voice
