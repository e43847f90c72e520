#pragma once
// A compact hash map from words to values, looked up by a span of UTF-16 characters without making
// a string, for the live grammar words that the classifier asks about slices of a sentence. Keys are
// added as strings (usually once at start-up); they compare ordinally, code unit by code unit, so
// look-ups are case-sensitive. Buckets are chosen with the fixed FNV-1a hash of HashHelpers and a mask.
//
// Removed entries go on a free list and are reused by the next add. An empty dictionary shares two
// one-slot arrays with every other empty dictionary of its value type and allocates nothing.
// Enumeration yields the live pairs in entry order (insertion order until a freed slot is reused);
// changes during enumeration are not detected.
//
// Not thread-safe. A chain walk that visits more entries than the array holds (only possible after
// racing writers) raises InvalidOperationException "Concurrent operations not supported." instead of
// looping; a full array whose keys all share one bucket is an ordinary chain.
#include <bit>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/base/Exceptions.h"
#include "engine/text/Unicode.h"
#include "packages/common/text/HashHelpers.h"

namespace Verrin::Intents {

template <class TValue>
class FastStringDictionary {
public:
    struct Entry {
        std::u16string key;
        TValue value{};
        int32_t next = 0;
    };

    using Pair = std::pair<const std::u16string&, TValue&>;

    class Enumerator {
    public:
        explicit Enumerator(FastStringDictionary& dictionary) noexcept : _dictionary(&dictionary) { Reset(); }
        bool MoveNext() {
            if (_count == 0) {
                _current = nullptr;
                return false;
            }
            --_count;
            while (_dictionary->_entries[_index].next < -1) ++_index;
            _current = &_dictionary->_entries[_index++];
            return true;
        }
        Pair Current() const { return {_current->key, _current->value}; }
        void Reset() noexcept {
            _index = 0;
            _count = _dictionary->_count;
            _current = nullptr;
        }
        void Dispose() noexcept {}

    private:
        FastStringDictionary* _dictionary;
        int32_t _index = 0;
        int32_t _count = 0;
        Entry* _current = nullptr;
    };

    FastStringDictionary() noexcept = default;
    // ArgumentOutOfRangeException "capacity" when negative; below 3 gives 2, otherwise the next power of two.
    explicit FastStringDictionary(int32_t capacity) {
        if (capacity < 0) throw Engine::ArgumentOutOfRangeException("capacity", "The capacity must not be negative.");
        const int32_t length = capacity < 3 ? 2 : static_cast<int32_t>(std::bit_ceil(static_cast<uint32_t>(capacity)));
        Allocate(length);
    }
    FastStringDictionary(const FastStringDictionary&) = delete;
    FastStringDictionary& operator=(const FastStringDictionary&) = delete;
    FastStringDictionary(FastStringDictionary&& other) noexcept { MoveFrom(other); }
    FastStringDictionary& operator=(FastStringDictionary&& other) noexcept {
        if (this != &other) MoveFrom(other);
        return *this;
    }

    int32_t Count() const noexcept { return _count; }
    // The length of the entry and bucket arrays (1 while the shared empty arrays are used).
    int32_t Capacity() const noexcept { return _length; }
    // Entries in use or free; never shrinks until Clear.
    int32_t UsedEntries() const noexcept { return _count + FreeCount(); }

    void Clear() noexcept {
        _count = 0;
        _freeList = -1;
        _ownedBuckets.reset();
        _ownedEntries.reset();
        _buckets = SizeOneIntArray;
        _entries = InitialEntries;
        _length = 1;
    }

    bool ContainsKey(std::u16string_view key) const { return Find(key) >= 0; }

    // value is the default value when the key is absent.
    bool TryGetValue(std::u16string_view key, TValue& value) const {
        const int32_t index = Find(key);
        if (index < 0) {
            value = TValue{};
            return false;
        }
        value = _entries[index].value;
        return true;
    }

    bool Remove(std::u16string_view key) {
        CheckKey(key);
        const int32_t bucket = Bucket(key, _length);
        int32_t index = _buckets[bucket] - 1;
        if (index < 0) return false;
        int32_t previous = -1;
        int32_t steps = 0;
        while (index >= 0 && index < _length) {
            Entry& entry = _entries[index];
            if (entry.key == key) {
                if (previous < 0) _buckets[bucket] = entry.next + 1;
                else _entries[previous].next = entry.next;
                entry = Entry{};
                entry.next = -3 - _freeList;
                _freeList = index;
                --_count;
                return true;
            }
            previous = index;
            index = entry.next;
            if (++steps > _length) ThrowConcurrent();
        }
        return false;
    }

    // The value slot of the key, adding the key with the default value when absent.
    TValue& GetOrAddValueRef(std::u16string key) {
        CheckKey(key);
        int32_t bucket = Bucket(key, _length);
        int32_t steps = 0;
        for (int32_t index = _buckets[bucket] - 1; index >= 0 && index < _length; index = _entries[index].next) {
            if (_entries[index].key == key) return _entries[index].value;
            if (++steps > _length) ThrowConcurrent();
        }
        int32_t index;
        if (_freeList == -1) {
            index = _count;
            if (_count == _length || _length == 1) {
                Resize();
                bucket = Bucket(key, _length);
            }
        } else {
            index = _freeList;
            _freeList = -3 - _entries[index].next;
        }
        Entry& entry = _entries[index];
        entry.key = std::move(key);
        entry.next = _buckets[bucket] - 1;
        _buckets[bucket] = index + 1;
        ++_count;
        return entry.value;
    }
    TValue& GetOrAddValueRef(std::string_view key) { return GetOrAddValueRef(Engine::Unicode::Utf8ToUtf16(key)); }

    // An existing key keeps its value.
    void Add(std::string_view key) { GetOrAddValueRef(key); }
    void Add(std::u16string key) { GetOrAddValueRef(std::move(key)); }
    // An existing key gets the new value.
    void Add(std::string_view key, TValue value) { GetOrAddValueRef(key) = std::move(value); }
    void Add(std::u16string key, TValue value) { GetOrAddValueRef(std::move(key)) = std::move(value); }

    Enumerator GetEnumerator() noexcept { return Enumerator(*this); }

private:
    // Shared by every empty dictionary of this value type; never written (an add grows first).
    inline static int32_t SizeOneIntArray[1] = {0};
    inline static Entry InitialEntries[1] = {};

    static void ThrowConcurrent() { throw Engine::InvalidOperationException("Concurrent operations not supported."); }
    // A view that refers to no string at all is refused; an empty view of a real string is a key.
    static void CheckKey(std::u16string_view key) {
        if (key.data() == nullptr) throw Engine::ArgumentNullException("key");
    }
    static int32_t Bucket(std::u16string_view key, int32_t length) noexcept {
        return static_cast<int32_t>(static_cast<uint32_t>(Common::HashHelpers::GetFixedHashCode(key)) &
                                    static_cast<uint32_t>(length - 1));
    }

    int32_t FreeCount() const noexcept {
        int32_t count = 0;
        for (int32_t i = _freeList; i >= 0; i = -3 - _entries[i].next) ++count;
        return count;
    }

    int32_t Find(std::u16string_view key) const {
        CheckKey(key);
        int32_t steps = 0;
        for (int32_t index = _buckets[Bucket(key, _length)] - 1; index >= 0 && index < _length; index = _entries[index].next) {
            if (_entries[index].key == key) return index;
            if (++steps > _length) ThrowConcurrent();
        }
        return -1;
    }

    void Allocate(int32_t length) {
        _ownedBuckets = std::make_unique<int32_t[]>(static_cast<std::size_t>(length));
        _ownedEntries = std::make_unique<Entry[]>(static_cast<std::size_t>(length));
        _buckets = _ownedBuckets.get();
        _entries = _ownedEntries.get();
        _length = length;
    }

    void Resize() {
        if ((_length & (1 << 30)) != 0) throw Engine::InvalidOperationException("The dictionary cannot grow beyond 2^30 entries.");
        const int32_t length = _length == 1 ? 2 : _length * 2;
        auto buckets = std::make_unique<int32_t[]>(static_cast<std::size_t>(length));
        auto entries = std::make_unique<Entry[]>(static_cast<std::size_t>(length));
        for (int32_t i = 0; i < _count; ++i) entries[i] = std::move(_entries[i]);
        for (int32_t i = _count - 1; i >= 0; --i) {
            const int32_t bucket = Bucket(entries[i].key, length);
            entries[i].next = buckets[bucket] - 1;
            buckets[bucket] = i + 1;
        }
        _ownedBuckets = std::move(buckets);
        _ownedEntries = std::move(entries);
        _buckets = _ownedBuckets.get();
        _entries = _ownedEntries.get();
        _length = length;
    }

    void MoveFrom(FastStringDictionary& other) noexcept {
        _count = other._count;
        _freeList = other._freeList;
        _length = other._length;
        _ownedBuckets = std::move(other._ownedBuckets);
        _ownedEntries = std::move(other._ownedEntries);
        _buckets = other._buckets;
        _entries = other._entries;
        other.Clear();
    }

    int32_t _count = 0;
    int32_t _freeList = -1;
    int32_t _length = 1;
    std::unique_ptr<int32_t[]> _ownedBuckets;
    std::unique_ptr<Entry[]> _ownedEntries;
    // Point at the owned arrays, or at the shared one-slot arrays while empty.
    int32_t* _buckets = SizeOneIntArray;
    Entry* _entries = InitialEntries;
};

} // namespace Verrin::Intents
