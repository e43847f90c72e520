#pragma once
// A data asset holding weighted references; resolving it makes a weighted random pick (in list
// order) and resolves the chosen reference, so a collection inside is picked from in turn.
//
// Stored as {"_collection": [weighted items of asset references]}; the array must be present.
#include <cstddef>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Random.h"
#include "packages/common/assets/AssetReference.h"
#include "packages/common/assets/AssetReferenceSO.h"
#include "packages/common/collections/WeightedItem.h"

namespace Verrin::Common {

template <class T>
class AssetReferenceWeightedCollectionSO : public AssetReferenceSO<T> {
public:
    using Item = WeightedItem<AssetReference<T>>;

    std::vector<Item> _collection;

    // total x a draw in [0, 1], walked from the first item; the empty value when the collection is
    // empty or the walk passes every item (a draw of exactly 1).
    T Resolve() const override {
        if (_collection.empty()) return T{};
        float total = 0.0f;
        for (const Item& item : _collection) total += item._weight;
        float r = total * Engine::Random::value();
        for (const Item& item : _collection) {
            if (r < item._weight) return item._item.Resolve();
            r -= item._weight;
        }
        return T{};
    }

    // The items with their references resolved, each when it is reached (a collection inside gives a
    // fresh pick on every pass).
    class ResolvedItems {
    public:
        class iterator {
        public:
            using iterator_category = std::input_iterator_tag;
            using value_type = WeightedItem<T>;
            using difference_type = std::ptrdiff_t;
            using pointer = const value_type*;
            using reference = const value_type&;

            iterator() = default;
            explicit iterator(const Item* at) : _at(at) {}

            reference operator*() const {
                if (!_current) _current.emplace(_at->_item.Resolve(), _at->_weight);
                return *_current;
            }
            pointer operator->() const { return &**this; }
            iterator& operator++() {
                ++_at;
                _current.reset();
                return *this;
            }
            void operator++(int) { ++*this; }
            friend bool operator==(const iterator& a, const iterator& b) noexcept { return a._at == b._at; }

        private:
            const Item* _at = nullptr;
            mutable std::optional<WeightedItem<T>> _current;
        };

        explicit ResolvedItems(const std::vector<Item>& items) : _items(&items) {}
        iterator begin() const { return iterator(_items->data()); }
        iterator end() const { return iterator(_items->data() + _items->size()); }

    private:
        const std::vector<Item>* _items;
    };

    // Range over it: `for (const WeightedItem<T>& item : collection.GetEnumerator())`.
    ResolvedItems GetEnumerator() const { return ResolvedItems(_collection); }

    // A new asset of the collection type holding `collection`, owned by nobody (see AssetReferenceSO).
    template <class TCollection>
    static TCollection* Create(std::vector<Item> collection) {
        static_assert(std::is_base_of_v<AssetReferenceWeightedCollectionSO, TCollection>,
                      "TCollection must be a weighted collection of the same item type");
        auto* asset = new TCollection();
        asset->_collection = std::move(collection);
        return asset;
    }

protected:
    AssetReferenceWeightedCollectionSO() = default;
    explicit AssetReferenceWeightedCollectionSO(std::string name) : AssetReferenceSO<T>(std::move(name)) {}
};

template <class T>
void to_json(nlohmann::json& json, const AssetReferenceWeightedCollectionSO<T>& asset) {
    json = nlohmann::json::object();
    json["_collection"] = asset._collection;
}

// Throws nlohmann::json::exception when "_collection" is missing or is not an array.
template <class T>
void from_json(const nlohmann::json& json, AssetReferenceWeightedCollectionSO<T>& asset) {
    std::vector<typename AssetReferenceWeightedCollectionSO<T>::Item> items;
    json.at("_collection").get_to(items);
    asset._collection = std::move(items);
}

} // namespace Verrin::Common
