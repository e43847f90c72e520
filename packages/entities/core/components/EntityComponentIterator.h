#pragma once
// The entities that have a component of one type, in the registry's slot order. Unless told to include
// disabled ones, an entity that is disabled as a whole (DisabledComponent<>) is skipped. Changing the
// set of entities that have the component while walking fails the walk: copy the entities first.
#include <cstdint>

#include "packages/common/collections/EnumeratorIterator.h"
#include "packages/entities/core/Entity.h"

namespace Verrin::Entities::Components {

class ComponentRegistryCore;

class EntityComponentIterator {
public:
    EntityComponentIterator() noexcept = default;
    EntityComponentIterator(const ComponentRegistryCore* registry, bool includeDisabled) noexcept
        : _registry(registry), _includeDisabled(includeDisabled) {}

    class Enumerator {
    public:
        Enumerator() noexcept = default;
        Enumerator(const ComponentRegistryCore* registry, bool includeDisabled) noexcept;

        // InvalidOperationException when the registry's entities changed since the walk began.
        bool MoveNext();
        Entity Current() const noexcept { return _current; }

    private:
        const ComponentRegistryCore* _registry = nullptr;
        const uint64_t* _version = nullptr;
        uint64_t _startVersion = 0;
        int32_t _slot = -1;
        bool _includeDisabled = false;
        Entity _current;
    };

    Enumerator GetEnumerator() const noexcept { return Enumerator(_registry, _includeDisabled); }
    Common::EnumeratorIterator<Enumerator> begin() const { return Common::EnumeratorIterator<Enumerator>(GetEnumerator()); }
    Common::EnumeratorSentinel end() const noexcept { return {}; }

    int32_t CountIncludingDisabled() const noexcept;
    int32_t Count() const;
    bool Any() const;

private:
    const ComponentRegistryCore* _registry = nullptr;
    bool _includeDisabled = false;
};

} // namespace Verrin::Entities::Components
