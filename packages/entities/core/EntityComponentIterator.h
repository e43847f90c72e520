#pragma once
// The entities that have a component of one type, in the registry's own order. Unless told to include
// disabled ones, an entity that is disabled as a whole (DisabledComponent<>) is skipped. Changing the
// set of entities that have the component while walking fails the walk: copy the entities first.
#include <cstdint>
#include <memory_resource>
#include <unordered_map>

#include "packages/common/collections/EnumeratorIterator.h"
#include "packages/entities/core/Entity.h"

namespace Verrin::Entities::Components {

// Entity to slot, in a pooled node store so that adding and removing components allocates nothing
// once warm.
using EntitySlotMap = std::pmr::unordered_map<Entity, int32_t>;

class EntityComponentIterator {
public:
    EntityComponentIterator() noexcept = default;
    EntityComponentIterator(const EntitySlotMap* dictionary, const uint64_t* version, bool includeDisabled) noexcept
        : _dictionary(dictionary), _version(version), _includeDisabled(includeDisabled) {}

    class Enumerator {
    public:
        Enumerator() noexcept = default;
        Enumerator(const EntitySlotMap* dictionary, const uint64_t* version, bool includeDisabled) noexcept;

        // InvalidOperationException when the registry's entities changed since the walk began.
        bool MoveNext();
        Entity Current() const noexcept { return _current; }

    private:
        const EntitySlotMap* _dictionary = nullptr;
        const uint64_t* _version = nullptr;
        uint64_t _startVersion = 0;
        EntitySlotMap::const_iterator _it{};
        bool _includeDisabled = false;
        bool _started = false;
        Entity _current;
    };

    Enumerator GetEnumerator() const noexcept { return Enumerator(_dictionary, _version, _includeDisabled); }
    Common::EnumeratorIterator<Enumerator> begin() const { return Common::EnumeratorIterator<Enumerator>(GetEnumerator()); }
    Common::EnumeratorSentinel end() const noexcept { return {}; }

    int32_t CountIncludingDisabled() const noexcept {
        return _dictionary == nullptr ? 0 : static_cast<int32_t>(_dictionary->size());
    }
    int32_t Count() const;
    bool Any() const;

private:
    const EntitySlotMap* _dictionary = nullptr;
    const uint64_t* _version = nullptr;
    bool _includeDisabled = false;
};

} // namespace Verrin::Entities::Components
