/*
 * Walks a registry's slots in order, yielding the owners that pass the enabled filter; counting
 * and the emptiness test reuse that walk. The filter looks at the whole entity, so one whose
 * component alone is disabled is still visited.
 */
#include "packages/entities/core/components/EntityComponentIterator.h"

#include "engine/base/Exceptions.h"
#include "packages/entities/core/components/ComponentRegistryCore.h"

namespace Verrin::Entities::Components {

// _startVersion reads _version, so _version must stay declared before it.
EntityComponentIterator::Enumerator::Enumerator(const ComponentRegistryCore* registry, bool includeDisabled) noexcept
    : _registry(registry), _version(registry != nullptr ? registry->Version() : nullptr),
      _startVersion(_version != nullptr ? *_version : 0), _includeDisabled(includeDisabled) {}

bool EntityComponentIterator::Enumerator::MoveNext() {
    if (_registry == nullptr || _version == nullptr) return false;
    // Checked on each call, even after the end was reached.
    if (*_version != _startVersion)
        throw Engine::InvalidOperationException("Collection was modified; enumeration operation may not execute.");
    const int32_t slots = _registry->SlotCount();
    while (++_slot < slots) {
        const Entity entity = _registry->Record(_slot).Owner;
        if (entity.IsNull()) continue;
        if (_includeDisabled || entity.IsEnabled()) {
            _current = entity;
            return true;
        }
    }
    // Parks at the end so further calls return false again. With 8 slots and owners in 0 and 5,
    // the walk stops at 0, 5, then 8.
    _slot = slots;
    _current = Entity::Null;
    return false;
}

int32_t EntityComponentIterator::CountIncludingDisabled() const noexcept {
    return _registry == nullptr ? 0 : _registry->Count();
}

int32_t EntityComponentIterator::Count() const {
    if (_includeDisabled) return CountIncludingDisabled();
    int32_t count = 0;
    Enumerator e = GetEnumerator();
    while (e.MoveNext()) ++count;
    return count;
}

bool EntityComponentIterator::Any() const {
    Enumerator e = GetEnumerator();
    return e.MoveNext();
}

} // namespace Verrin::Entities::Components
