#pragma once
// A map from 64-bit pair keys to values that allocates only when it grows: values live in a slot array
// reused through a free list, found through an open-addressing index (linear probing, deletion by
// backward shift). The contact diff inserts and erases pairs every step; a node-based map would allocate
// for each new pair. Iterators are entry pointers, valid until the next insertion.
#include <cstdint>
#include <utility>
#include <vector>

namespace Engine::Detail {

template <class V>
class PairTable {
public:
    struct Entry {
        uint64_t first = 0;
        V second{};
        bool used = false;
    };
    using iterator = Entry*;

    iterator end() noexcept { return nullptr; }
    std::size_t size() const noexcept { return _count; }

    iterator find(uint64_t key) noexcept {
        if (_index.empty()) return nullptr;
        for (std::size_t i = Home(key);; i = (i + 1) & Mask()) {
            const uint32_t slot = _index[i];
            if (slot == Empty) return nullptr;
            if (_entries[slot].first == key) return &_entries[slot];
        }
    }

    // The entry for `key`; a new one holds a default value.
    std::pair<iterator, bool> try_emplace(uint64_t key) {
        if (iterator found = find(key)) return {found, false};
        if ((_count + 1) * 4 > _index.size() * 3) Rehash(_index.empty() ? 64 : _index.size() * 2);
        uint32_t slot;
        if (_free.empty()) {
            slot = static_cast<uint32_t>(_entries.size());
            _entries.emplace_back();
        } else {
            slot = _free.back();
            _free.pop_back();
            _entries[slot].second = V{};
        }
        Entry& e = _entries[slot];
        e.first = key;
        e.used = true;
        std::size_t i = Home(key);
        while (_index[i] != Empty) i = (i + 1) & Mask();
        _index[i] = slot;
        ++_count;
        return {&e, true};
    }

    V& operator[](uint64_t key) { return try_emplace(key).first->second; }

    void erase(iterator it) {
        if (it == nullptr || !it->used) return;
        const uint32_t slot = static_cast<uint32_t>(it - _entries.data());
        std::size_t i = Home(it->first);
        while (_index[i] != slot) i = (i + 1) & Mask();
        // Backward shift: pull later entries of the probe run into the hole.
        for (std::size_t j = (i + 1) & Mask();; j = (j + 1) & Mask()) {
            const uint32_t moved = _index[j];
            if (moved == Empty) break;
            const std::size_t home = Home(_entries[moved].first);
            // Moves when its home is not in (i, j] (cyclically).
            if (((j - home) & Mask()) >= ((j - i) & Mask())) {
                _index[i] = moved;
                i = j;
            }
        }
        _index[i] = Empty;
        it->used = false;
        _free.push_back(slot);
        --_count;
    }

    template <class Pred>
    void erase_if(Pred&& pred) {
        for (Entry& e : _entries)
            if (e.used && pred(e)) erase(&e);
    }

private:
    static constexpr uint32_t Empty = 0xFFFFFFFFu;

    std::size_t Mask() const noexcept { return _index.size() - 1; }
    std::size_t Home(uint64_t key) const noexcept {
        key ^= key >> 33;
        key *= 0xff51afd7ed558ccdull;
        key ^= key >> 33;
        return static_cast<std::size_t>(key) & Mask();
    }
    void Rehash(std::size_t size) {
        _index.assign(size, Empty);
        for (uint32_t slot = 0; slot < _entries.size(); ++slot) {
            if (!_entries[slot].used) continue;
            std::size_t i = Home(_entries[slot].first);
            while (_index[i] != Empty) i = (i + 1) & Mask();
            _index[i] = slot;
        }
    }

    std::vector<Entry> _entries;
    std::vector<uint32_t> _free;
    std::vector<uint32_t> _index;
    std::size_t _count = 0;
};

} // namespace Engine::Detail
