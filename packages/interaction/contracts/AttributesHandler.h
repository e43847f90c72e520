#pragma once
// One interactable's attributes, per kind (the type given when adding), in the order added. An
// attribute is found only under the kind it was added with. Look-ups skip disabled attributes unless
// includeDisabled. The attributes are not owned: each is kept as a checked reference (a scene component,
// or an attribute added through its shared_ptr), and one destroyed without being removed is skipped as
// if it were gone. Main thread only.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/MainThread.h"
#include "engine/core/Ref.h"
#include "packages/interaction/contracts/IAttribute.h"
#include "packages/interaction/contracts/IInteractable.h"

namespace Verrin::Interaction::Attributes {

namespace Detail {
struct AttributeEntry {
    Engine::Ref<const IAttribute<>> base;
    // The same attribute as its kind; read only while `base` reads it alive.
    void* attribute;
    bool IsAlive() const noexcept { return base.Get() != nullptr; }
};
} // namespace Detail

// The attributes of one kind: all of them, or a filtered view that tests IsEnabled while it is walked.
// A sequence of a kind never added is null (IsNull), not empty.
template <class K>
class AttributeSequence {
public:
    class Iterator {
    public:
        using value_type = K*;
        using difference_type = std::ptrdiff_t;
        Iterator() = default;
        Iterator(const std::vector<Detail::AttributeEntry>* list, std::size_t index, bool enabledOnly)
            : _list(list), _index(index), _enabledOnly(enabledOnly) {
            Skip();
        }
        K* operator*() const { return static_cast<K*>((*_list)[_index].attribute); }
        Iterator& operator++() {
            ++_index;
            Skip();
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const Iterator& other) const {
            return AtEnd() == other.AtEnd() && (AtEnd() || _index == other._index);
        }

    private:
        bool AtEnd() const { return _list == nullptr || _index >= _list->size(); }
        void Skip() {
            while (!AtEnd() && !Wanted((*_list)[_index])) ++_index;
        }
        bool Wanted(const Detail::AttributeEntry& entry) const {
            const IAttribute<>* base = entry.base.Get();
            return base != nullptr && (!_enabledOnly || base->IsEnabled());
        }
        const std::vector<Detail::AttributeEntry>* _list = nullptr;
        std::size_t _index = 0;
        bool _enabledOnly = false;
    };

    AttributeSequence() = default;
    AttributeSequence(const std::vector<Detail::AttributeEntry>* list, bool enabledOnly)
        : _list(list), _enabledOnly(enabledOnly) {}

    bool IsNull() const noexcept { return _list == nullptr; }
    explicit operator bool() const noexcept { return _list != nullptr; }
    Iterator begin() const { return Iterator(_list, 0, _enabledOnly); }
    Iterator end() const { return Iterator(_list, _list == nullptr ? 0 : _list->size(), false); }

private:
    const std::vector<Detail::AttributeEntry>* _list = nullptr;
    bool _enabledOnly = false;
};

class AttributesHandler {
public:
    // The interactable is an engine object (normally the one that holds this handler).
    explicit AttributesHandler(Interactables::IInteractable<>& interactable) : _interactable(interactable) {}
    AttributesHandler(const AttributesHandler&) = delete;
    AttributesHandler& operator=(const AttributesHandler&) = delete;

    // Throws NullReferenceException once the interactable is destroyed.
    Interactables::IInteractable<>& Interactable() const { return *_interactable; }

    // The same attribute may be added twice. The attribute is an engine object (ArgumentException
    // otherwise); one that is not is added through its shared_ptr.
    template <class K>
    void AddAttribute(K& attribute) {
        WW_ASSERT_MAIN_THREAD("AttributesHandler::AddAttribute");
        static_assert(std::is_base_of_v<IAttribute<>, K>, "An attribute kind derives from IAttribute.");
        Add(std::type_index(typeid(K)), {Engine::Ref<const IAttribute<>>(&attribute), static_cast<void*>(&attribute)});
    }
    // An attribute that is not an engine object, kept weakly: it is skipped once released.
    template <class K>
    void AddAttribute(const std::shared_ptr<K>& attribute) {
        WW_ASSERT_MAIN_THREAD("AttributesHandler::AddAttribute");
        static_assert(std::is_base_of_v<IAttribute<>, K>, "An attribute kind derives from IAttribute.");
        if (attribute == nullptr) throw Engine::ArgumentNullException("attribute");
        Add(std::type_index(typeid(K)), {Engine::Ref<const IAttribute<>>(attribute), static_cast<void*>(attribute.get())});
    }

    // Removes the first entry of that attribute under K.
    template <class K>
    bool RemoveAttribute(K& attribute) {
        auto it = _attributes.find(std::type_index(typeid(K)));
        if (it == _attributes.end()) return false;
        std::vector<Detail::AttributeEntry>& list = it->second;
        // A dead entry may carry the address of a newer attribute: only live ones match.
        auto entry = std::find_if(list.begin(), list.end(), [&](const Detail::AttributeEntry& e) {
            return e.attribute == static_cast<void*>(&attribute) && e.IsAlive();
        });
        const bool found = entry != list.end();
        if (found) list.erase(entry);
        std::erase_if(list, [](const Detail::AttributeEntry& e) { return !e.IsAlive(); });
        return found;
    }

    // The first (enabled) attribute of K, or null.
    template <class K>
    K* GetAttribute(bool includeDisabled = false) const {
        WW_ASSERT_MAIN_THREAD("AttributesHandler::GetAttribute");
        for (K* attribute : GetAttributes<K>(includeDisabled)) return attribute;
        return nullptr;
    }

    template <class K>
    bool TryGetAttribute(K*& attribute, bool includeDisabled = false) const {
        WW_ASSERT_MAIN_THREAD("AttributesHandler::TryGetAttribute");
        attribute = GetAttribute<K>(includeDisabled);
        return attribute != nullptr;
    }

    template <class K>
    AttributeSequence<K> GetAttributes(bool includeDisabled = false) const {
        WW_ASSERT_MAIN_THREAD("AttributesHandler::GetAttributes");
        return AttributeSequence<K>(Find(std::type_index(typeid(K))), !includeDisabled);
    }

    // False (and a null sequence) when K has no list, an empty one, or (unless includeDisabled) no
    // attribute enabled now.
    template <class K>
    bool TryGetAttributes(AttributeSequence<K>& sequence, bool includeDisabled = false) const {
        WW_ASSERT_MAIN_THREAD("AttributesHandler::TryGetAttributes");
        sequence = AttributeSequence<K>();
        AttributeSequence<K> found = GetAttributes<K>(includeDisabled);
        if (found.IsNull() || found.begin() == found.end()) return false;
        sequence = found;
        return true;
    }

    template <class K>
    int GetAttributeCount(bool includeDisabled = false) const {
        WW_ASSERT_MAIN_THREAD("AttributesHandler::GetAttributeCount");
        int count = 0;
        for (K* attribute : GetAttributes<K>(includeDisabled)) {
            (void)attribute;
            ++count;
        }
        return count;
    }

private:
    void Add(std::type_index kind, Detail::AttributeEntry entry) {
        std::vector<Detail::AttributeEntry>& list = _attributes[kind];
        std::erase_if(list, [](const Detail::AttributeEntry& e) { return !e.IsAlive(); });
        list.push_back(std::move(entry));
    }
    const std::vector<Detail::AttributeEntry>* Find(std::type_index kind) const {
        // Most interactables have no attributes: no hashing of the type's name then.
        if (_attributes.empty()) return nullptr;
        auto it = _attributes.find(kind);
        return it == _attributes.end() ? nullptr : &it->second;
    }

    Engine::Ref<Interactables::IInteractable<>> _interactable;
    std::unordered_map<std::type_index, std::vector<Detail::AttributeEntry>> _attributes;
};

} // namespace Verrin::Interaction::Attributes
