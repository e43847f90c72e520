#pragma once
// An entity-owned set whose every change is announced on the owner: the item event first, then the
// component-changed event with a copy of the component. Adding an item already there, or removing one
// that is not, raises nothing. Copies share the one set, borrowed from the shared collection pool and
// given back (cleared with its events) when the component is removed. Changing the set while it is
// enumerated fails the enumeration. Main thread only.
#include <algorithm>
#include <cstdint>
#include <span>
#include <unordered_set>
#include <vector>

#include "engine/base/Exceptions.h"
#include "packages/common/collections/CollectionPools.h"
#include "packages/common/collections/EnumeratorIterator.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/components/EntityCollectionItemEvents.h"
#include "packages/entities/events/EntityComponentChangedEventExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"

namespace Verrin::Entities::Components {

template <class T>
struct HashSetComponent {
    using Pool = Common::HashSetPool<T>;
    using Set = typename Pool::Collection;

    class Enumerator {
    public:
        Enumerator() noexcept = default;
        explicit Enumerator(const Set* set) noexcept
            : _set(set), _size(set ? set->size() : 0), _buckets(set ? set->bucket_count() : 0) {}
        bool MoveNext() {
            if (_set == nullptr) return false;
            // A removal of the current item paired with an addition keeps the size, but would leave the
            // iterator dangling: the current item must still be in its bucket.
            if (_set->size() != _size || _set->bucket_count() != _buckets || (_current != nullptr && !CurrentStillThere()))
                throw Engine::InvalidOperationException("Collection was modified; enumeration operation may not execute.");
            if (!_started) {
                _enumerator = _set->begin();
                _started = true;
            } else if (_enumerator != _set->end()) {
                ++_enumerator;
            }
            if (_enumerator == _set->end()) {
                _current = nullptr;
                return false;
            }
            _current = &*_enumerator;
            _bucket = _set->bucket(*_enumerator);
            return true;
        }
        const T& Current() const { return *_enumerator; }

    private:
        bool CurrentStillThere() const {
            for (auto item = _set->begin(_bucket); item != _set->end(_bucket); ++item)
                if (&*item == _current) return true;
            return false;
        }

        const Set* _set = nullptr;
        std::size_t _size = 0;
        std::size_t _buckets = 0;
        typename Set::const_iterator _enumerator{};
        // frame-local: the enumeration's cursor into the set, checked before every step.
        const T* _current = nullptr;
        std::size_t _bucket = 0;
        bool _started = false;
    };

    HashSetComponent() noexcept = default;
    explicit HashSetComponent(Entity entity) : _entity(entity), _hashSet(Pool::Get()) {}

    // Whether the item was new.
    bool Add(const T& item) {
        const T value = item;
        if (!Items().insert(value).second) return false;
        Events::EntityHashSetItemAddedEvent<T> added{value};
        Events::EntityEvents::Invoke(added, _entity, Entity::Null);
        RaiseChanged();
        return true;
    }
    // Whether the item was there.
    bool Remove(const T& item) {
        const T value = item;
        if (Items().erase(value) == 0) return false;
        RaiseRemoved(value);
        RaiseChanged();
        return true;
    }
    // One removed event per item in the set's order, then one changed event.
    void Clear();

    bool Contains(const T& item) const { return _hashSet != nullptr && _hashSet->count(item) != 0; }
    int32_t Count() const noexcept { return _hashSet ? static_cast<int32_t>(_hashSet->size()) : 0; }
    void CopyTo(std::span<T> array, int32_t arrayIndex) const {
        if (arrayIndex < 0) throw Engine::ArgumentOutOfRangeException("arrayIndex");
        if (array.size() - std::min<std::size_t>(array.size(), static_cast<std::size_t>(arrayIndex)) <
            static_cast<std::size_t>(Count()))
            throw Engine::ArgumentException("Destination array was not long enough.", "array");
        if (_hashSet == nullptr) return;
        std::size_t i = static_cast<std::size_t>(arrayIndex);
        for (const T& item : *_hashSet) array[i++] = item;
    }
    bool IsReadOnly() const noexcept { return false; }

    Enumerator GetEnumerator() const noexcept { return Enumerator(_hashSet); }
    Common::EnumeratorIterator<Enumerator> begin() const { return Common::EnumeratorIterator<Enumerator>(GetEnumerator()); }
    Common::EnumeratorSentinel end() const noexcept { return {}; }

    // Run by the registry on removal: clears with events, then the set goes back to the pool.
    void Dispose(Entity) {
        if (_hashSet == nullptr) return;
        Clear();
        Pool::Release(_hashSet);
        _hashSet = nullptr;
    }

    Entity _entity;
    Set* _hashSet = nullptr;

private:
    Set& Items() const {
        if (_hashSet == nullptr) throw Engine::NullReferenceException("The set component has no set.");
        return *_hashSet;
    }
    void RaiseRemoved(const T& item) const {
        Events::EntityHashSetItemRemovedEvent<T> removed{item};
        Events::EntityEvents::Invoke(removed, _entity, Entity::Null);
    }
    void RaiseChanged() const { _entity.ComponentChangedEvent(*this).InvokeImmediately(); }
};

template <class T>
void HashSetComponent<T>::Clear() {
    if (_hashSet == nullptr || _hashSet->empty()) return;
    Set& set = *_hashSet;
    std::vector<T>* items = nullptr;
    auto scope = Common::ListPool<T>::Get(items);
    items->assign(set.begin(), set.end());
    for (const T& item : *items) {
        set.erase(item);
        RaiseRemoved(item);
    }
    RaiseChanged();
}

} // namespace Verrin::Entities::Components
