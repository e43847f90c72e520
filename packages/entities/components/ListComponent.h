#pragma once
// An entity-owned list whose every change is announced on the owner: the item event first, then the
// component-changed event with a copy of the component. Copies share the one list, which is borrowed
// from ListPool and goes back (cleared with its events) when the component is removed. Writing an item
// (list[i] = x) is a removal followed by an insertion. Item listeners must not change the list while
// Clear runs; changing it while it is enumerated fails the enumeration. Main thread only.
#include <algorithm>
#include <cstdint>
#include <span>
#include <utility>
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
struct ListComponent {
    using List = std::vector<T>;

    class Enumerator {
    public:
        Enumerator() noexcept = default;
        explicit Enumerator(const List* list) noexcept : _list(list), _size(list ? list->size() : 0) {}
        bool MoveNext() {
            if (_list == nullptr) return false;
            if (_list->size() != _size)
                throw Engine::InvalidOperationException("Collection was modified; enumeration operation may not execute.");
            if (_index >= _size) return false;
            ++_index;
            return true;
        }
        const T& Current() const { return (*_list)[_index - 1]; }

    private:
        const List* _list = nullptr;
        std::size_t _size = 0;
        std::size_t _index = 0;
    };

    // What list[i] gives on a list that may be written: reads the item, writes through SetItem.
    class ItemReference {
    public:
        ItemReference(ListComponent& list, int32_t index) noexcept : _list(list), _index(index) {}
        operator const T&() const { return std::as_const(_list)[_index]; }
        ItemReference& operator=(const T& value) {
            _list.SetItem(_index, value);
            return *this;
        }
        ItemReference& operator=(const ItemReference& other) { return *this = static_cast<const T&>(other); }

    private:
        ListComponent& _list;
        int32_t _index;
    };

    ListComponent() noexcept = default;
    explicit ListComponent(Entity entity) : _entity(entity), _list(Common::ListPool<T>::Get()) {}

    void Add(const T& item) {
        const T value = item;
        Items().push_back(value);
        RaiseAdded(static_cast<int32_t>(_list->size()) - 1, value);
        RaiseChanged();
    }
    void Insert(int32_t index, const T& item) {
        List& list = Items();
        if (index < 0 || index > static_cast<int32_t>(list.size())) throw Engine::ArgumentOutOfRangeException("index");
        const T value = item;
        list.insert(list.begin() + index, value);
        RaiseAdded(index, value);
        RaiseChanged();
    }
    void RemoveAt(int32_t index) {
        List& list = Items();
        CheckIndex(index);
        const T item = list[static_cast<std::size_t>(index)];
        list.erase(list.begin() + index);
        RaiseRemoved(index, item);
        RaiseChanged();
    }
    bool Remove(const T& item) {
        const int32_t index = IndexOf(item);
        if (index < 0) return false;
        RemoveAt(index);
        return true;
    }
    // The indexer's write: removed(i, old), changed, added(i, value), changed.
    void SetItem(int32_t index, const T& value) {
        CheckIndex(index);
        const T copy = value;
        RemoveAt(index);
        Insert(index, copy);
    }
    // From the last item down to the first, one removed event each, then one changed event.
    void Clear();

    const T& operator[](int32_t index) const {
        CheckIndex(index);
        return (*_list)[static_cast<std::size_t>(index)];
    }
    ItemReference operator[](int32_t index) { return ItemReference(*this, index); }

    int32_t Count() const noexcept { return _list ? static_cast<int32_t>(_list->size()) : 0; }
    bool Contains(const T& item) const { return IndexOf(item) >= 0; }
    int32_t IndexOf(const T& item) const {
        if (_list == nullptr) return -1;
        for (std::size_t i = 0; i < _list->size(); ++i)
            if ((*_list)[i] == item) return static_cast<int32_t>(i);
        return -1;
    }
    void CopyTo(std::span<T> array, int32_t arrayIndex) const {
        if (arrayIndex < 0) throw Engine::ArgumentOutOfRangeException("arrayIndex");
        if (array.size() - std::min<std::size_t>(array.size(), static_cast<std::size_t>(arrayIndex)) <
            static_cast<std::size_t>(Count()))
            throw Engine::ArgumentException("Destination array was not long enough.", "array");
        for (int32_t i = 0; i < Count(); ++i)
            array[static_cast<std::size_t>(arrayIndex + i)] = (*_list)[static_cast<std::size_t>(i)];
    }
    bool IsReadOnly() const noexcept { return false; }

    Enumerator GetEnumerator() const noexcept { return Enumerator(_list); }
    Common::EnumeratorIterator<Enumerator> begin() const { return Common::EnumeratorIterator<Enumerator>(GetEnumerator()); }
    Common::EnumeratorSentinel end() const noexcept { return {}; }

    // Run by the registry on removal: clears with events, then the list goes back to the pool.
    void Dispose(Entity) {
        if (_list == nullptr) return;
        Clear();
        Common::ListPool<T>::Release(_list);
        _list = nullptr;
    }

    Entity _entity;
    List* _list = nullptr;

private:
    List& Items() const {
        if (_list == nullptr) throw Engine::NullReferenceException("The list component has no list.");
        return *_list;
    }
    void CheckIndex(int32_t index) const {
        if (index < 0 || index >= static_cast<int32_t>(Items().size())) throw Engine::ArgumentOutOfRangeException("index");
    }
    void RaiseAdded(int32_t index, const T& item) const {
        Events::EntityListItemAddedEvent<T> added{index, item};
        Events::EntityEvents::Invoke(added, _entity, Entity::Null);
    }
    void RaiseRemoved(int32_t index, const T& item) const {
        Events::EntityListItemRemovedEvent<T> removed{index, item};
        Events::EntityEvents::Invoke(removed, _entity, Entity::Null);
    }
    void RaiseChanged() const { _entity.ComponentChangedEvent(*this).InvokeImmediately(); }
};

template <class T>
void ListComponent<T>::Clear() {
    if (_list == nullptr || _list->empty()) return;
    List& list = *_list;
    for (int32_t index = static_cast<int32_t>(list.size()) - 1; index >= 0; --index) {
        // Guards against listeners that shrink the list against the rule.
        if (index >= static_cast<int32_t>(list.size())) index = static_cast<int32_t>(list.size()) - 1;
        if (index < 0) break;
        const T item = list[static_cast<std::size_t>(index)];
        list.erase(list.begin() + index);
        RaiseRemoved(index, item);
    }
    RaiseChanged();
}

} // namespace Verrin::Entities::Components
