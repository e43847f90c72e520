#pragma once
// A compact hash map: buckets and entries live in two parallel power-of-two arrays, removed entries
// form a free list through their own link field, and the only way to add is GetOrAddValueRef, which
// hands back the value slot so a caller can update a value with one lookup. Empty maps share one
// static pair of one-element arrays and allocate nothing.
//
// Persisted as "_keyValues" (an array of {"Key", "Value"}): OnBeforeSerialize fills it from the table,
// OnAfterDeserialize rebuilds the table from it and drops it.
//
// Not thread-safe. A reference from GetOrAddValueRef is valid until the next add of a new key or Clear.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/core/ISerializationCallbackReceiver.h"
#include "engine/core/Json.h"
#include "packages/common/collections/EnumeratorIterator.h"
#include "packages/common/collections/KeyValue.h"

namespace Verrin::Common {

// The errors the map raises.
struct ThrowHelper {
    [[noreturn]] static void ThrowInvalidOperationException_ConcurrentOperationsNotSupported() {
        throw Engine::InvalidOperationException("Concurrent operations not supported.");
    }
    [[noreturn]] static void ThrowKeyArgumentNullException() { throw Engine::ArgumentNullException("key"); }
    [[noreturn]] static void ThrowCapacityArgumentOutOfRangeException() {
        throw Engine::ArgumentOutOfRangeException("capacity");
    }
};

// Integers hash to themselves so that bucket placement is the same everywhere; other keys use std::hash.
template <class TKey>
struct DictionarySlimHash {
    uint32_t operator()(const TKey& key) const noexcept {
        if constexpr (std::is_integral_v<TKey> || std::is_enum_v<TKey>)
            return static_cast<uint32_t>(key);
        else
            return static_cast<uint32_t>(std::hash<TKey>{}(key));
    }
};

template <class TKey, class TValue, class Hash = DictionarySlimHash<TKey>, class KeyEqual = std::equal_to<TKey>>
class DictionarySlim : public Engine::ISerializationCallbackReceiver {
public:
    struct Entry {
        TKey key{};
        TValue value{};
        // Live: next entry of the chain, or -1. Free: -3 - (next free entry), so always <= -2.
        int32_t next = 0;
    };

    using KeyValue = Common::KeyValue<TKey, TValue>;

    // Walks the live pairs in entry-index order. Main use: MoveNext() then Current().
    class Enumerator {
    public:
        explicit Enumerator(const DictionarySlim& dictionary) noexcept
            : _dictionary(&dictionary), _count(dictionary._count) {}

        bool MoveNext() {
            if (_count == 0) {
                _current = KeyValue{};
                return false;
            }
            --_count;
            const Entry* entries = _dictionary->_entries;
            const int32_t length = _dictionary->_length;
            while (_index < length && entries[_index].next < -1) ++_index;
            // Only reachable when the map was changed during the walk; end instead of reading past the table.
            if (_index >= length) {
                _count = 0;
                _current = KeyValue{};
                return false;
            }
            _current = KeyValue(entries[_index].key, entries[_index].value);
            ++_index;
            return true;
        }

        const KeyValue& Current() const noexcept { return _current; }

        void Reset() noexcept {
            _index = 0;
            _count = _dictionary->_count;
            _current = KeyValue{};
        }

        void Dispose() noexcept {}

        EnumeratorIterator<Enumerator> begin() const { return EnumeratorIterator<Enumerator>(*this); }
        EnumeratorSentinel end() const noexcept { return {}; }

    private:
        const DictionarySlim* _dictionary;
        int32_t _index = 0;
        int32_t _count;
        KeyValue _current{};
    };

    DictionarySlim() noexcept = default;

    explicit DictionarySlim(int32_t capacity) {
        if (capacity < 0) ThrowHelper::ThrowCapacityArgumentOutOfRangeException();
        // Above 2^30 there is no power of two that fits the table's signed length.
        if (capacity > kMaxLength) ThrowHelper::ThrowCapacityArgumentOutOfRangeException();
        if (capacity < 2) capacity = 2;
        capacity = PowerOf2(capacity);
        Allocate(capacity);
    }

    DictionarySlim(const DictionarySlim& other)
        : _count(other._count), _freeList(other._freeList), _keyValues(other._keyValues) {
        if (!other.IsSharedEmpty()) {
            Allocate(other._length);
            std::copy(other._buckets, other._buckets + _length, _buckets);
            std::copy(other._entries, other._entries + _length, _entries);
        }
    }

    DictionarySlim(DictionarySlim&& other) noexcept
        : _count(std::exchange(other._count, 0)),
          _freeList(std::exchange(other._freeList, -1)),
          _buckets(std::exchange(other._buckets, SizeOneIntArray())),
          _entries(std::exchange(other._entries, InitialEntries())),
          _length(std::exchange(other._length, 1)),
          _keyValues(std::move(other._keyValues)) {
        other._keyValues.reset();
    }

    DictionarySlim& operator=(DictionarySlim other) noexcept {
        Swap(other);
        return *this;
    }

    ~DictionarySlim() override { Release(); }

    int32_t Count() const noexcept { return _count; }

    void Clear() noexcept {
        Release();
        _count = 0;
        _freeList = -1;
        _buckets = SizeOneIntArray();
        _entries = InitialEntries();
        _length = 1;
    }

    bool ContainsKey(const TKey& key) const { return FindEntry(key) >= 0; }

    bool TryGetValue(const TKey& key, TValue& value) const {
        int32_t i = FindEntry(key);
        if (i >= 0) {
            value = _entries[i].value;
            return true;
        }
        value = TValue{};
        return false;
    }

    bool Remove(const TKey& key) {
        CheckKey(key);
        const int32_t bucket = BucketOf(key, _length);
        int32_t i = _buckets[bucket] - 1;
        if (i == -1) return false;
        int32_t previous = -1;
        int32_t walked = 0;
        while (true) {
            Entry& candidate = _entries[i];
            if (_equal(candidate.key, key)) {
                if (previous == -1)
                    _buckets[bucket] = candidate.next + 1;
                else
                    _entries[previous].next = candidate.next;
                candidate = Entry{};
                candidate.next = -3 - _freeList;
                _freeList = i;
                --_count;
                return true;
            }
            previous = i;
            i = candidate.next;
            if (walked == _length) ThrowHelper::ThrowInvalidOperationException_ConcurrentOperationsNotSupported();
            ++walked;
            if (i == -1) return false;
            // A free-list link here means the chain itself is corrupt.
            if (static_cast<uint32_t>(i) >= static_cast<uint32_t>(_length))
                ThrowHelper::ThrowInvalidOperationException_ConcurrentOperationsNotSupported();
        }
    }

    TValue& GetOrAddValueRef(const TKey& key) {
        int32_t i = FindEntry(key);
        if (i >= 0) return _entries[i].value;
        return AddKey(key, BucketOf(key, _length));
    }

    Enumerator GetEnumerator() const noexcept { return Enumerator(*this); }
    EnumeratorIterator<Enumerator> begin() const { return EnumeratorIterator<Enumerator>(GetEnumerator()); }
    EnumeratorSentinel end() const noexcept { return {}; }

    void OnBeforeSerialize() override {
        std::vector<KeyValue> pairs;
        pairs.reserve(static_cast<std::size_t>(_count));
        for (Enumerator e = GetEnumerator(); e.MoveNext();) pairs.push_back(e.Current());
        _keyValues = std::move(pairs);
    }

    // Fails before touching the table when there is nothing to rebuild from, so the map keeps its contents.
    void OnAfterDeserialize() override {
        if (!_keyValues)
            throw Engine::InvalidOperationException("DictionarySlim has no stored pairs to rebuild from.");
        std::vector<KeyValue> pairs = std::move(*_keyValues);
        _keyValues.reset();
        Clear();
        for (auto& pair : pairs) GetOrAddValueRef(pair.Key) = std::move(pair.Value);
    }

    // The persisted form; present only between OnBeforeSerialize and the next OnAfterDeserialize.
    const std::optional<std::vector<KeyValue>>& StoredKeyValues() const noexcept { return _keyValues; }
    void SetStoredKeyValues(std::optional<std::vector<KeyValue>> keyValues) { _keyValues = std::move(keyValues); }

    // v itself when it is 0 or a power of two, else the next power of two above it (v at most 2^30).
    static int32_t PowerOf2(int32_t v) {
        if ((v & (v - 1)) == 0) return v;
        if (v > kMaxLength) throw Engine::ArgumentOutOfRangeException("v");
        int32_t result = 2;
        while (result < v) result <<= 1;
        return result;
    }

private:
    friend struct DictionarySlimTestAccess;

    static constexpr int32_t kMaxLength = 1 << 30;

    static int32_t* SizeOneIntArray() noexcept {
        static int32_t sizeOne[1] = {0};
        return sizeOne;
    }
    static Entry* InitialEntries() noexcept {
        static Entry initial[1] = {};
        return initial;
    }

    bool IsSharedEmpty() const noexcept { return _entries == InitialEntries(); }

    void Allocate(int32_t length) {
        auto buckets = std::make_unique<int32_t[]>(static_cast<std::size_t>(length));
        auto entries = std::make_unique<Entry[]>(static_cast<std::size_t>(length));
        _buckets = buckets.release();
        _entries = entries.release();
        _length = length;
    }

    void Release() noexcept {
        if (IsSharedEmpty()) return;
        delete[] _buckets;
        delete[] _entries;
    }

    void Swap(DictionarySlim& other) noexcept {
        std::swap(_count, other._count);
        std::swap(_freeList, other._freeList);
        std::swap(_buckets, other._buckets);
        std::swap(_entries, other._entries);
        std::swap(_length, other._length);
        std::swap(_keyValues, other._keyValues);
    }

    static void CheckKey([[maybe_unused]] const TKey& key) {
        if constexpr (std::is_pointer_v<TKey>) {
            if (key == nullptr) ThrowHelper::ThrowKeyArgumentNullException();
        }
    }

    int32_t BucketOf(const TKey& key, int32_t length) const noexcept {
        return static_cast<int32_t>(_hash(key) & static_cast<uint32_t>(length - 1));
    }

    // Index of the key's entry, or -1.
    int32_t FindEntry(const TKey& key) const {
        CheckKey(key);
        int32_t i = _buckets[BucketOf(key, _length)] - 1;
        int32_t walked = 0;
        while (static_cast<uint32_t>(i) < static_cast<uint32_t>(_length)) {
            if (_equal(key, _entries[i].key)) return i;
            if (walked == _length) ThrowHelper::ThrowInvalidOperationException_ConcurrentOperationsNotSupported();
            ++walked;
            i = _entries[i].next;
        }
        return -1;
    }

    TValue& AddKey(const TKey& key, int32_t bucket) {
        int32_t index;
        if (_freeList != -1) {
            index = _freeList;
            _freeList = -3 - _entries[index].next;
        } else {
            if (_count == _length || _length == 1) {
                Resize();
                bucket = BucketOf(key, _length);
            }
            index = _count;
        }
        Entry& entry = _entries[index];
        entry.key = key;
        entry.next = _buckets[bucket] - 1;
        _buckets[bucket] = index + 1;
        ++_count;
        return entry.value;
    }

    void Resize() {
        if (_length >= kMaxLength) throw Engine::InvalidOperationException("");
        const int32_t newLength = _length * 2;
        auto entries = std::make_unique<Entry[]>(static_cast<std::size_t>(newLength));
        auto buckets = std::make_unique<int32_t[]>(static_cast<std::size_t>(newLength));
        std::copy(_entries, _entries + _count, entries.get());
        for (int32_t i = _count - 1; i >= 0; --i) {
            const int32_t bucket = BucketOf(entries[i].key, newLength);
            entries[i].next = buckets[bucket] - 1;
            buckets[bucket] = i + 1;
        }
        Release();
        _buckets = buckets.release();
        _entries = entries.release();
        _length = newLength;
    }

    int32_t _count = 0;
    int32_t _freeList = -1;
    int32_t* _buckets = SizeOneIntArray();
    Entry* _entries = InitialEntries();
    int32_t _length = 1;
    std::optional<std::vector<KeyValue>> _keyValues;
    [[no_unique_address]] Hash _hash{};
    [[no_unique_address]] KeyEqual _equal{};
};

template <class TKey, class TValue, class Hash, class KeyEqual>
void to_json(nlohmann::json& json, const DictionarySlim<TKey, TValue, Hash, KeyEqual>& dictionary) {
    json = nlohmann::json::object();
    if (dictionary.StoredKeyValues()) json["_keyValues"] = *dictionary.StoredKeyValues();
}

// A missing or null "_keyValues" is damaged data and fails here, before the table is touched.
template <class TKey, class TValue, class Hash, class KeyEqual>
void from_json(const nlohmann::json& json, DictionarySlim<TKey, TValue, Hash, KeyEqual>& dictionary) {
    dictionary.SetStoredKeyValues(json.at("_keyValues").template get<std::vector<KeyValue<TKey, TValue>>>());
}

} // namespace Verrin::Common
