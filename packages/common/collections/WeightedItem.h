#pragma once
// An item with a weight, as tuning data stores it, and the weighted random picks over lists of them.
//
// The picks draw from the engine's global generator. A weight callback may change the weight used
// for one pick; it runs once per item per pick, in list order. The picks keep their scratch pairs on
// one stack per item type, reused across picks, so they allocate nothing once it has grown.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Handle.h"
#include "engine/core/ISerializationCallbackReceiver.h"
#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "packages/common/collections/IPropertyLabel.h"

namespace Verrin::Common {

namespace Detail {

template <class T>
struct IsHandleItem : std::false_type {};
template <class U>
struct IsHandleItem<Engine::Handle<U>> : std::true_type {};
template <class T>
struct IsOwningPointerItem : std::false_type {};
template <class U>
struct IsOwningPointerItem<std::shared_ptr<U>> : std::true_type {};
template <class U, class D>
struct IsOwningPointerItem<std::unique_ptr<U, D>> : std::true_type {};

// What an item that refers to an object points at (null when it refers to nothing); items that are
// values themselves give no pointer at all.
template <class T>
auto PointeeOf(const T& item) noexcept {
    if constexpr (std::is_pointer_v<T>) {
        return item;
    } else if constexpr (IsHandleItem<T>::value) {
        return item.Get();
    } else if constexpr (IsOwningPointerItem<T>::value) {
        return item.get();
    } else {
        return nullptr;
    }
}

template <class T>
constexpr bool IsReferringItem = !std::is_null_pointer_v<decltype(PointeeOf(std::declval<const T&>()))>;

// An item that refers to nothing (a destroyed engine object included) is absent.
template <class T>
bool IsAbsent(const T& item) noexcept {
    if constexpr (IsReferringItem<T>) {
        return PointeeOf(item) == nullptr;
    } else {
        return false;
    }
}

template <class T>
const IPropertyLabel* LabelOf(const T& item) noexcept {
    if constexpr (std::is_base_of_v<IPropertyLabel, T>) {
        return &item;
    } else if constexpr (IsReferringItem<T>) {
        using Pointee = std::remove_cv_t<std::remove_pointer_t<decltype(PointeeOf(item))>>;
        const auto* object = PointeeOf(item);
        if (object == nullptr) return nullptr;
        if constexpr (std::is_base_of_v<IPropertyLabel, Pointee>) {
            return object;
        } else if constexpr (std::is_polymorphic_v<Pointee>) {
            return dynamic_cast<const IPropertyLabel*>(object);
        } else {
            return nullptr;
        }
    } else {
        return nullptr;
    }
}

} // namespace Detail

template <class T>
struct WeightedItem : Engine::ISerializationCallbackReceiver {
    using ItemType = T;

    // The label of the editor's list view; refreshed before every save.
    std::string _name;
    float _weight = 0.0f;
    T _item{};

    WeightedItem() = default;
    WeightedItem(T item, float weight) : _name("empty"), _weight(weight), _item(std::move(item)) {}

    float Weight() const noexcept { return _weight; }
    const T& Item() const noexcept { return _item; }

    friend WeightedItem operator*(const WeightedItem& item, float factor) {
        return WeightedItem(item._item, item._weight * factor);
    }

    void Deconstruct(T& item, float& weight) const {
        item = _item;
        weight = _weight;
    }

    // Heavier items order first; a weight that is not a number orders after every number.
    int32_t CompareTo(const WeightedItem& other) const noexcept {
        const float mine = _weight;
        const float theirs = other._weight;
        const bool mineNaN = mine != mine;
        const bool theirsNaN = theirs != theirs;
        if (mineNaN || theirsNaN) return mineNaN == theirsNaN ? 0 : (mineNaN ? 1 : -1);
        if (theirs < mine) return -1;
        if (theirs > mine) return 1;
        return 0;
    }

    // By the item alone; the weight does not count.
    bool Equals(const WeightedItem& other) const { return _item == other._item; }
    friend bool operator==(const WeightedItem& a, const WeightedItem& b) { return a.Equals(b); }
    std::size_t GetHashCode() const { return std::hash<T>{}(_item); }

    void OnBeforeSerialize() override {
        _name = "empty";
        if (const IPropertyLabel* label = Detail::LabelOf(_item)) _name = label->Name();
    }
    void OnAfterDeserialize() override {}
};

template <class T>
void to_json(nlohmann::json& json, const WeightedItem<T>& item) {
    json = nlohmann::json::object();
    json["_name"] = item._name;
    json["_weight"] = item._weight;
    json["_item"] = item._item;
}

// Missing fields keep their defaults.
template <class T>
void from_json(const nlohmann::json& json, WeightedItem<T>& item) {
    if (!json.is_object()) {
        throw nlohmann::json::type_error::create(302, "a weighted item must be an object, not " + std::string(json.type_name()), &json);
    }
    if (auto it = json.find("_name"); it != json.end()) it->get_to(item._name);
    if (auto it = json.find("_weight"); it != json.end()) it->get_to(item._weight);
    if (auto it = json.find("_item"); it != json.end()) it->get_to(item._item);
}

// May change the weight used for one item in one pick.
template <class TItem>
using WeightModifierDelegate = std::function<void(const TItem& item, float& weight)>;

class WeightedItemExtensions {
public:
    // The scratch stack of the weighted picks of one item type.
    template <class TItem>
    class Cache {
    public:
        using Pair = std::pair<const TItem*, float>;
        static std::vector<Pair>& Weights() {
            static std::vector<Pair> weights;
            static const bool registered = (WeightedItemExtensions::_clearCacheActions.push_back([] { weights.clear(); }),
                                            true);
            (void)registered;
            return weights;
        }
    };

    // Empties every item type's stack, in the order the types were first used (on each scene load).
    static void ClearCache() {
        for (void (*action)() : _clearCacheActions) action();
    }

private:
    inline static std::vector<void (*)()> _clearCacheActions;
};

namespace Detail {

template <class List>
using WeightedEntryOf = std::remove_cvref_t<decltype(*std::begin(std::declval<const List&>()))>;

template <class List>
concept WeightedItemList = requires(const List& list) {
    std::size(list);
    typename WeightedEntryOf<List>::ItemType;
} && std::is_base_of_v<WeightedItem<typename WeightedEntryOf<List>::ItemType>, WeightedEntryOf<List>>;

template <class List>
using WeightedItemOf = typename WeightedEntryOf<List>::ItemType;

// Pairs pushed by one pick are taken off again however the pick ends, so a failing callback leaves
// nothing behind for a later pick to choose.
template <class Pair>
class WeightStackFrame {
public:
    explicit WeightStackFrame(std::vector<Pair>& stack) noexcept : _stack(stack), _base(stack.size()) {}
    ~WeightStackFrame() { _stack.resize(_base); }
    WeightStackFrame(const WeightStackFrame&) = delete;
    WeightStackFrame& operator=(const WeightStackFrame&) = delete;

    bool Empty() const noexcept { return _stack.size() <= _base; }
    Pair Pop() noexcept {
        Pair top = _stack.back();
        _stack.pop_back();
        return top;
    }

private:
    std::vector<Pair>& _stack;
    std::size_t _base;
};

template <class TItem, class List>
TItem WeightedPick(const List& items, const WeightModifierDelegate<TItem>& modifier, bool atLeastOne) {
    using Cache = WeightedItemExtensions::Cache<TItem>;
    auto& stack = Cache::Weights();
    WeightStackFrame<typename Cache::Pair> frame(stack);
    float total = 0.0f;
    for (const auto& entry : items) {
        float weight = entry._weight;
        if (modifier) modifier(entry._item, weight);
        total += weight;
        stack.emplace_back(&entry._item, weight);
    }
    const float scale = atLeastOne ? (total > 1.0f ? total : 1.0f) : total;
    float d = scale * Engine::Random::value();
    // From the last item of the list to the first.
    while (!frame.Empty()) {
        auto [item, weight] = frame.Pop();
        if (d < weight) return *item;
        d -= weight;
    }
    return TItem{};
}

} // namespace Detail

// The sum of the weights (after the callback) of the items that are present. 0 for an empty list;
// otherwise never below the smallest positive float, so that it can be divided by.
template <Detail::WeightedItemList List>
float CalculateTotalWeight(const List& items, const WeightModifierDelegate<Detail::WeightedItemOf<List>>& modifier = {}) {
    if (std::size(items) == 0) return 0.0f;
    float total = 0.0f;
    for (const auto& entry : items) {
        if (Detail::IsAbsent(entry._item)) continue;
        float weight = entry._weight;
        if (modifier) modifier(entry._item, weight);
        total += weight;
    }
    return total > Engine::Mathf::Epsilon ? total : Engine::Mathf::Epsilon;
}

// A weighted pick: the empty value for an empty list, the one item of a one-item list (no draw, no
// callback), else total x a draw in [0, 1] walked from the last item back; the empty value when it
// passes every item.
template <Detail::WeightedItemList List>
Detail::WeightedItemOf<List> GetWeightedRandom(const List& items,
                                               const WeightModifierDelegate<Detail::WeightedItemOf<List>>& modifier = {}) {
    using TItem = Detail::WeightedItemOf<List>;
    const std::size_t count = std::size(items);
    if (count == 0) return TItem{};
    if (count == 1) return std::begin(items)->_item;
    return Detail::WeightedPick<TItem>(items, modifier, false);
}

// As GetWeightedRandom over a total of at least 1 (weights adding up to less leave the rest of 1 to
// the empty value), and a single item is drawn like any list.
template <Detail::WeightedItemList List>
Detail::WeightedItemOf<List> GetWeightedRandomOrDefault(
    const List& items, const WeightModifierDelegate<Detail::WeightedItemOf<List>>& modifier = {}) {
    using TItem = Detail::WeightedItemOf<List>;
    if (std::size(items) == 0) return TItem{};
    return Detail::WeightedPick<TItem>(items, modifier, true);
}

} // namespace Verrin::Common

template <class T>
struct std::hash<Verrin::Common::WeightedItem<T>> {
    std::size_t operator()(const Verrin::Common::WeightedItem<T>& item) const { return item.GetHashCode(); }
};
