/*
 * Walks a slot map's entities, skipping disabled ones unless asked to include them. Count and Any
 * run the same enumerator, so they agree with what a loop would visit.
 */
#include "packages/entities/core/EntityComponentIterator.h"

#include "engine/base/Exceptions.h"

namespace Verrin::Entities::Components {

EntityComponentIterator::Enumerator::Enumerator(const EntitySlotMap* dictionary, const uint64_t* version,
                                                bool includeDisabled) noexcept
    : _dictionary(dictionary), _version(version), _startVersion(version != nullptr ? *version : 0),
      _includeDisabled(includeDisabled) {}

bool EntityComponentIterator::Enumerator::MoveNext() {
    if (_dictionary == nullptr) return false;
    // Checked before the stored iterator is touched, since a change to the map may have
    // invalidated it. Without a version pointer there is no check.
    if (_version != nullptr && *_version != _startVersion)
        throw Engine::InvalidOperationException("Collection was modified; enumeration operation may not execute.");
    if (!_started) {
        _it = _dictionary->begin();
        _started = true;
    } else if (_it != _dictionary->end()) {
        ++_it;
    }
    // With entities 5, 7 and 9 and 7 disabled, successive calls yield 5, then 9, then false.
    for (; _it != _dictionary->end(); ++_it) {
        const Entity entity = _it->first;
        if (_includeDisabled || entity.IsEnabled()) {
            _current = entity;
            return true;
        }
    }
    _current = Entity::Null;
    return false;
}

int32_t EntityComponentIterator::Count() const {
    // Filtering needs a full walk; this path needs no enabled checks.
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
